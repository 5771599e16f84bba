// The options scene as a player uses it: languages, both volumes and their test buttons,
// the two toggles, and leaving by Back or the back key. Also the rule every scene follows
// when built: the engine volumes come from the settings, even at 0.

#include "test_options_dialogs_fixture.h"

#include "core/MxSceneRegistry.h"
#include "core/MxXml.h"
#include "menus/MxOptionScene.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneSound.h"

#include "engine/ui/MenuItem.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace mxtest {
namespace {

// Node names in the order of the language numbers: the item at index i carries tag i + 1, so
// JAPANESE at index 3 has tag 4. The order must stay in step with the constants of MxOption.
const char* const kLanguages[] = {"KOREAN", "ENGLISH", "CHINESE", "JAPANESE", "RUSSIAN",
                                  "GERMAN", "FRENCH",  "SPANISH", "TURKISH"};
// Yellow marks the language in use, white the others.
const eng::Color3B kYellow(255, 255, 0);
const eng::Color3B kWhite(255, 255, 255);

class OptionSceneTest : public MenuSceneTest
{
protected:
    // Settings a test wants to see in the scene must be set before this, as the controls take
    // their state when the scene is built.
    void Open()
    {
        Driver().runScene(MxOptionScene::newScene());
        ASSERT_NE(Driver().find("MxOptionScene"), nullptr);
    }

    // Null both when no node has the name and when the node is not a slider.
    eng::Slider* SliderNamed(const char* name) const { return dynamic_cast<eng::Slider*>(m_driver->find(name)); }

    // Presses on the slider at `fraction` of its track, drags to `to` and lets go there.
    void Drag(const char* name, float fraction, float to)
    {
        eng::Slider* slider = SliderNamed(name);
        ASSERT_NE(slider, nullptr);
        // Fractions are of the slider's own width: on one 200 wide, 0.6 is x = 120. The press must
        // land on the track, but the end may lie outside it, which is how the tests reach past the
        // left end.
        const float width = slider->getContentSize().width;
        const float y = slider->getContentSize().height / 2;
        auto at = [&](float f) { return slider->convertToWorldSpace(eng::Vec2(width * f, y)); };
        Driver().press(at(fraction));
        // A frame runs after each step, so the press, the move and the release are handled one
        // after the other, as with a real hand.
        Driver().frames(1);
        Driver().move(at(to));
        Driver().frames(1);
        Driver().release(at(to));
        Driver().frames(1);
    }

    // Leaves through Back (or the back key) and waits out the transition.
    void Leave(bool byKey)
    {
        if (byKey)
            Driver().key(eng::KeyCode::Back);
        else
            ASSERT_TRUE(Driver().tapNode("Back"));
        // Longer than the transition, so the options scene is gone and the next one is running
        // when this returns.
        Driver().advance(1.2f);
    }

    // The three Saved helpers read the settings file and not MxOption, whose values change before
    // anything is written. The reader is shared, so the file is named again before each read.
    static bool SavedBool(const char* key)
    {
        MxXml* xml = MxXml::GetInstance();
        xml->setFileName("user_setting.xml", false);
        return xml->getBoolForKey(key);
    }
    static float SavedFloat(const char* key)
    {
        MxXml* xml = MxXml::GetInstance();
        xml->setFileName("user_setting.xml", false);
        // No volume is ever -1, so a missing key cannot be taken for a saved 0.
        return xml->getFloatForKey(key, -1.0f);
    }
    static int SavedInt(const char* key)
    {
        MxXml* xml = MxXml::GetInstance();
        xml->setFileName("user_setting.xml", false);
        return xml->getIntegerForKey(key, -1);
    }
    // Used both ways: the file must be absent while the options scene is open and present once it
    // has been left.
    bool SettingsWritten() const
    {
        return eng::FileUtils::instance().isFileExist(m_driver->getWritablePath() + "user_setting.xml");
    }
};

TEST_F(OptionSceneTest, OpensByItsClassName)
{
    // The scene is made from the text of its name alone, and the type name of the node found then
    // has to match it.
    auto scene = MxSceneRegistry::GetInstance()->Create("MxOptionScene");
    ASSERT_TRUE(scene);
    Driver().runScene(scene);
    EXPECT_STREQ(Driver().find("MxOptionScene")->typeName(), "MxOptionScene");
}

TEST_F(OptionSceneTest, ShowsEveryControlWithTheCurrentSettings)
{
    MxOption* option = MxOption::GetInstance();
    // Values chosen to tell the controls apart: the two volumes differ, so sliders that were
    // swapped would show up.
    option->SetLanguage(MxOption::LANGUAGE_JAPANESE);
    option->SetSoundVolume(0.25f);
    option->SetMusicVolume(0.75f);
    option->SetGrid(true);
    Open();
    for (int i = 0; i < 9; ++i)
    {
        eng::Node* item = Driver().findVisible(kLanguages[i]);
        ASSERT_NE(item, nullptr) << kLanguages[i];
        EXPECT_EQ(item->getTag(), i + 1);
        // The list index is one less than the language number, so just the fourth item is yellow
        // here.
        EXPECT_EQ(item->getColor(), i + 1 == MxOption::LANGUAGE_JAPANESE ? kYellow : kWhite) << kLanguages[i];
        EXPECT_NEAR(eng::worldCentre(item).x, 512.0f - 350.0f, 0.5f);
        // One column, 55 units from item to item: the first at y = 510 and the ninth at 510 - 55 *
        // 8 = 70.
        EXPECT_NEAR(eng::worldCentre(item).y, 300.0f + 210.0f - 55.0f * i, 0.5f);
    }
    // The menu must be reachable by its tag as well as by its name, and both must lead to the same
    // node.
    EXPECT_EQ(Driver().findByTag(MxOptionScene::TAG_LANGUAGE_MENU), Driver().find("LanguageMenu"));
    EXPECT_FLOAT_EQ(SliderNamed("Sound Volume")->getValue(), 0.25f);
    EXPECT_FLOAT_EQ(SliderNamed("Music Volume")->getValue(), 0.75f);
    EXPECT_EQ(SliderNamed("Sound Volume")->getTag(), MxOptionScene::TAG_SOUND_SLIDER);
    EXPECT_EQ(SliderNamed("Music Volume")->getTag(), MxOptionScene::TAG_MUSIC_SLIDER);
    // In the language chosen: Japanese.
    EXPECT_EQ(Driver().textOf("Grid"), "オン");
    EXPECT_EQ(Driver().textOf("Performance"), "オフ");
    EXPECT_EQ(Driver().find("Grid")->getTag(), MxOptionScene::TAG_GRID_TOGGLE);
    EXPECT_EQ(Driver().find("Performance")->getTag(), MxOptionScene::TAG_PERFORMANCE_TOGGLE);
    EXPECT_EQ(Driver().textOf("Resolution"), "解像度：1024 x 600");
    EXPECT_EQ(Driver().textOf("JAPANESE"), "日本語");
    // Each language is written in its own script, whatever language is in use: this item reads in
    // Russian while the scene is in Japanese.
    EXPECT_EQ(Driver().textOf("RUSSIAN"), "Русский");
    // Both test buttons are called Play, so the name of the node above is needed to tell them
    // apart.
    EXPECT_NE(Driver().findVisible("MxOptionScene/SoundPlay/Play"), nullptr);
    EXPECT_NE(Driver().findVisible("MxOptionScene/MusicPlay/Play"), nullptr);
    EXPECT_NE(Driver().findVisible("Back"), nullptr);
}

TEST_F(OptionSceneTest, LanguageChoiceIsSeenByTheNextSceneAndSavedOnLeaving)
{
    Open();
    ASSERT_TRUE(Driver().tapNode("GERMAN"));
    EXPECT_EQ(MxOption::GetInstance()->GetLanguage(), MxOption::LANGUAGE_GERMAN);
    EXPECT_EQ(Driver().find("GERMAN")->getColor(), kYellow);
    // One item is lit at a time, so choosing German must leave English white.
    EXPECT_EQ(Driver().find("ENGLISH")->getColor(), kWhite);
    ASSERT_TRUE(Driver().tapNode("GERMAN")); // again: stays chosen
    EXPECT_EQ(Driver().find("GERMAN")->getColor(), kYellow);
    EXPECT_EQ(MxOption::GetInstance()->GetLanguage(), MxOption::LANGUAGE_GERMAN);
    EXPECT_FALSE(SettingsWritten()) << "nothing is written before leaving";

    Leave(false);
    EXPECT_EQ(Driver().find("MxOptionScene"), nullptr);
    EXPECT_FALSE(Driver().getScene()->isTransition());
    EXPECT_EQ(SavedInt("Language"), MxOption::LANGUAGE_GERMAN);

    // The next scene's texts come in German.
    auto dialog = MxSaveLoadDlg::create(nullptr, true, "save_baduk_slot");
    // The dialog is built after the options scene has gone, so its German title shows that the
    // choice lives on in MxOption and not in the scene.
    Driver().getScene()->addChild(dialog, MxSaveLoadDlg::Z_ORDER);
    Driver().frames(1);
    EXPECT_EQ(Driver().textOf("SaveLoadTitle"), "Speichern");
}

TEST_F(OptionSceneTest, MusicSliderAtZeroStopsTheMusicAndLeavingRestartsIt)
{
    MxOption::GetInstance()->SetMusicVolume(0.5f);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.playMusic("sound/nature.mp3", true); // as the start-up leaves it
    Open();
    // Opening the scene has already passed the stored volume on to the engine, before a slider is
    // touched.
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5f);

    // Lets go left of the track, at -0.2 of its width. The value must stop at 0 exactly, and it is
    // reaching 0 that stops the music.
    Drag("Music Volume", 0.5f, -0.2f);
    EXPECT_FLOAT_EQ(MxOption::GetInstance()->GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.0f);
    EXPECT_FALSE(Driver().isMusicPlaying());

    Drag("Music Volume", 0.0f, 0.6f);
    // A drag goes through screen positions, so the value may be off by a little; at the end of the
    // track it is exact.
    EXPECT_NEAR(MxOption::GetInstance()->GetMusicVolume(), 0.6f, 0.01f);
    EXPECT_NEAR(audio.getMusicVolume(), 0.6f, 0.01f);
    EXPECT_FALSE(Driver().isMusicPlaying()) << "raising the volume alone does not restart the music";

    Leave(false);
    // Leaving with the volume above 0 starts the same piece again. The next test leaves at 0,
    // where it must stay silent.
    EXPECT_TRUE(Driver().isMusicPlaying());
    EXPECT_EQ(audio.getMusicPath(), "sound/nature.mp3");
    EXPECT_NEAR(SavedFloat("MusicVolume"), 0.6f, 0.01f);
}

TEST_F(OptionSceneTest, MusicPlayStartsTheMusicAndLeavingAtZeroKeepsItStopped)
{
    Open();
    ASSERT_TRUE(Driver().tapNode("MxOptionScene/MusicPlay/Play"));
    EXPECT_TRUE(Driver().isMusicPlaying());
    // Starts on the track at 0.3 and ends exactly at its left end, the smallest drag that still
    // has to stop the music.
    Drag("Music Volume", 0.3f, 0.0f);
    EXPECT_FALSE(Driver().isMusicPlaying());
    Leave(true);
    EXPECT_FALSE(Driver().isMusicPlaying());
    // Read with a default of -1, so this also proves that the 0 was really written.
    EXPECT_FLOAT_EQ(SavedFloat("MusicVolume"), 0.0f);
}

TEST_F(OptionSceneTest, SoundSliderSetsTheEffectsVolumeAtOnce)
{
    Open();
    Drag("Sound Volume", 0.5f, 0.8f);
    EXPECT_NEAR(MxOption::GetInstance()->GetSoundVolume(), 0.8f, 0.01f);
    EXPECT_NEAR(eng::AudioEngine::instance().getEffectsVolume(), 0.8f, 0.01f);
    // A whole track width past the left end still gives 0 and no negative volume.
    Drag("Sound Volume", 0.8f, -1.0f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
    Leave(false);
    EXPECT_FLOAT_EQ(SavedFloat("SoundVolume"), 0.0f);
}

TEST_F(OptionSceneTest, SoundTestPlaysOneFanfareAtATime)
{
    std::vector<eng::AudioEngine::Event> events;
    eng::AudioEngine::instance().setRecorder([&events](const eng::AudioEngine::Event& e) { events.push_back(e); });
    Open();
    // Drops what was recorded while the scene was being built, so the list holds the two taps
    // alone.
    events.clear();
    ASSERT_TRUE(Driver().tapNode("MxOptionScene/SoundPlay/Play"));
    ASSERT_TRUE(Driver().tapNode("MxOptionScene/SoundPlay/Play"));
    using Kind = eng::AudioEngine::Event::Kind;
    std::vector<Kind> kinds;
    // Other kinds of event may come in between; just the order of starts and stops matters here.
    for (const auto& e : events)
        if (e.kind == Kind::PlayEffect || e.kind == Kind::StopEffect)
            kinds.push_back(e.kind);
    // Both taps ask for the sound even without a device, so this is checked before the test may be
    // skipped.
    EXPECT_EQ(Driver().getPlayedEffects(), (std::vector<std::string>{"sound/win.mp3", "sound/win.mp3"}));
    if (!eng::AudioEngine::instance().isDeviceOpen())
        GTEST_SKIP() << "no audio device: effects get no id to stop";
    // The stop in the middle is the point: the second tap ends the first fanfare before it starts
    // its own.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlayEffect, Kind::StopEffect, Kind::PlayEffect}));
}

TEST_F(OptionSceneTest, TogglesApplyAtOnceAndAreSavedOnLeaving)
{
    Open();
    ASSERT_TRUE(Driver().tapNode("Grid"));
    EXPECT_EQ(Driver().textOf("Grid"), "On");
    EXPECT_TRUE(MxOption::GetInstance()->IsGrid());

    ASSERT_TRUE(Driver().tapNode("Performance"));
    EXPECT_EQ(Driver().textOf("Performance"), "On");
    EXPECT_TRUE(MxOption::GetInstance()->IsPerformance());
    EXPECT_TRUE(eng::Director::instance().isDisplayStats());
    // Two more taps, off and on again: the display must follow the toggle in both directions and
    // end up on.
    ASSERT_TRUE(Driver().tapNode("Performance"));
    ASSERT_TRUE(Driver().tapNode("Performance"));
    EXPECT_TRUE(eng::Director::instance().isDisplayStats());
    EXPECT_FALSE(SettingsWritten());

    Leave(false);
    EXPECT_TRUE(SavedBool("Grid"));
    EXPECT_TRUE(SavedBool("Performance"));

    // And back off again in a new options scene.
    Open();
    // The new scene must show the toggles as on, taken from the settings, for one tap to turn each
    // of them off. This time the scene is left by the key, so both ways out are seen to save.
    ASSERT_TRUE(Driver().tapNode("Grid"));
    ASSERT_TRUE(Driver().tapNode("Performance"));
    EXPECT_FALSE(eng::Director::instance().isDisplayStats());
    Leave(true);
    EXPECT_FALSE(SavedBool("Grid"));
    EXPECT_FALSE(SavedBool("Performance"));
}

TEST_F(OptionSceneTest, BackKeyLeavesOnceWithTheShrinkAndGrowTransition)
{
    Open();
    eng::Scene* options = Driver().getScene();
    Driver().key(eng::KeyCode::Back);
    // One frame is enough for the transition to become the running scene, but not for it to end.
    Driver().frames(1);
    ASSERT_TRUE(Driver().getScene()->isTransition());
    EXPECT_STREQ(Driver().getScene()->typeName(), "TransitionShrinkGrow");
    Driver().key(eng::KeyCode::Back); // heard by nothing now
    Driver().advance(1.2f);
    eng::Scene* menu = Driver().getScene();
    EXPECT_NE(menu, options);
    EXPECT_FALSE(menu->isTransition());
    EXPECT_EQ(Driver().find("MxOptionScene"), nullptr);
    // Time for a second transition to start and finish, had the extra key press asked for one.
    Driver().advance(1.2f);
    EXPECT_EQ(Driver().getScene(), menu) << "a second back press must not leave twice";
    EXPECT_TRUE(SettingsWritten());
}

TEST_F(OptionSceneTest, BuildingSetsBothVolumesFromTheSettings)
{
    // The 0 is the case that matters: it has to be passed on like any other volume, not taken to
    // mean that nothing was set.
    MxOption::GetInstance()->SetSoundVolume(0.0f);
    MxOption::GetInstance()->SetMusicVolume(0.4f);
    Open();
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getMusicVolume(), 0.4f);
}

// A board scene's layer as the games build it: effects prepared from the settings.
class BoardLikeLayer : public eng::Layer
{
public:
    // Prepares the effects while the layer is being built, before its scene runs, which is when
    // the volumes have to be taken from the settings.
    static eng::Ptr<BoardLikeLayer> create()
    {
        eng::Ptr<BoardLikeLayer> layer(new BoardLikeLayer());
        MxSceneSound::PrepareEffects({"sound/tock.wav", "sound/click.wav", "sound/lock.wav", "sound/win.mp3"});
        return layer;
    }
    void onExit() override
    {
        // The same four files as in create, so that what was prepared is released when the layer
        // leaves the screen.
        MxSceneSound::ReleaseEffects({"sound/tock.wav", "sound/click.wav", "sound/lock.wav", "sound/win.mp3"});
        eng::Layer::onExit();
    }

private:
    BoardLikeLayer() = default;
};

TEST_F(OptionSceneTest, ASceneBuiltWithTheSoundOffStaysSilent)
{
    struct Case
    {
        float sound, music;
    };
    // Both off, then each one off alone. The engine is set to 1 before each case, so a 0 that was
    // not passed on would be seen as 1.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.0f, 0.3f}, Case{0.7f, 0.0f}})
    {
        SCOPED_TRACE(c.sound);
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        audio.setEffectsVolume(1.0f); // left loud by the scene before
        audio.setMusicVolume(1.0f);
        MxOption::GetInstance()->SetSoundVolume(c.sound);
        MxOption::GetInstance()->SetMusicVolume(c.music);
        auto scene = eng::Scene::create();
        scene->addChild(BoardLikeLayer::create());
        // Replaces the scene of the case before, whose layer then releases its effects.
        Driver().runScene(scene);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.sound);
        EXPECT_FLOAT_EQ(audio.getMusicVolume(), c.music);
    }
}

TEST_F(OptionSceneTest, Screenshot)
{
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    MxOption::GetInstance()->SetMusicVolume(0.35f);
    Open();
    // A choice other than the usual one and a toggle switched on, so the picture shows the yellow
    // item, French texts and both toggle states.
    ASSERT_TRUE(Driver().tapNode("FRENCH"));
    ASSERT_TRUE(Driver().tapNode("Grid"));
    EXPECT_FALSE(Screenshot("mx_options.png").empty());
}

} // namespace
} // namespace mxtest
