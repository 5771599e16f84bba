/*
 * Builds the option screen: language list, volume sliders, sound and music test buttons, a
 * resolution line and two switches. Init builds the controls from the values held by MxOption;
 * after that each control's callback writes its change straight back into MxOption and, for
 * volumes and statistics, into the running engine as well. Captions are stored with their text
 * ids, so that a language change can rewrite the screen in place through RenewTexts. Both the back
 * button and the Back key leave through DoToMain, which saves the options before it changes the
 * scene.
 */
#include "menus/MxOptionScene.h"

#include "core/MxOption.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxButtonItem.h"
#include "scene/MxModalLayer.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneSound.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Slider.h"
#include "core/MxSharedResources.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char kFont[] = "Arial";
const char* const kToggleFont = kFont;
const char* const kBackground = MxRes::kPictureOptionBack;
// Prepared in Init and released in onExit; both must name the same effect that DoSoundPlay plays.
const char* const kTestEffect = MxRes::kSoundWin;
// Looped by the music test button and also started by DoToMain when the player leaves with no
// music running.
const char* const kMusic = MxRes::kSoundNature;
const char* const kSliderTrack = MxRes::kPictureSliderTrack;
const char* const kSliderProgress = MxRes::kPictureSliderProgress;
const char* const kSliderThumb = MxRes::kPictureSliderThumb;

// Marks the chosen language; DoLanguage puts the previous choice back to white.
const eng::Color3B kCurrentLanguage(255, 255, 0);
const eng::Color3B kCaptionColor(230, 236, 255);

// Language numbers 1..9, top to bottom: each language's name in that language, drawn with
// its own glyph forms; the item names stay the same whatever the language.
struct stLanguageName
{
    const char* item;
    const char* own;
    eng::CjkStyle glyphs;
};
// The row for language n is at index n - 1, and n is what gets stored as the option, so reordering
// rows changes what a saved number means. The loop in InitLanguage has its own limit of 9, which
// must match the number of rows.
const stLanguageName g_LanguageNames[] = {
    {"KOREAN", "한국어", eng::CjkStyle::Korean},          {"ENGLISH", "English", eng::CjkStyle::SimplifiedChinese},
    {"CHINESE", "中文", eng::CjkStyle::SimplifiedChinese}, {"JAPANESE", "日本語", eng::CjkStyle::Japanese},
    {"RUSSIAN", "Русский", eng::CjkStyle::SimplifiedChinese}, {"GERMAN", "Deutsch", eng::CjkStyle::SimplifiedChinese},
    {"FRENCH", "Français", eng::CjkStyle::SimplifiedChinese}, {"SPANISH", "Español", eng::CjkStyle::SimplifiedChinese},
    {"TURKISH", "Türkçe", eng::CjkStyle::SimplifiedChinese},
};
const float kLanguageTop = 210.0f;
// With nine rows the list runs from 210 down to 210 - 55 * 8 = -230, relative to the visible
// centre.
const float kLanguageGap = 55.0f;
const float kLanguageCaptionY = 262.0f;

// Layout of the right-hand panel, relative to the visible centre.
const float kCaptionX = -110.0f;
const float kSliderX = 120.0f;
const float kPlayX = 335.0f;
const float kSoundY = 200.0f;
const float kMusicY = 120.0f;
const float kResolutionY = 30.0f;
const float kToggleCaptionX = -60.0f;
const float kToggleX = 200.0f;
const float kGridY = -70.0f;
const float kPerformanceY = -150.0f;
const eng::Vec2 kBackAt(335.0f, -235.0f);

} // namespace

// Hands newScene to the scene registry under the class name.
MX_REGISTER_SCENE(MxOptionScene, &MxOptionScene::newScene)

eng::Ptr<MxOptionScene> MxOptionScene::create()
{
    // Init runs as a second step because it adds children and passes this to callbacks and to the
    // event dispatcher, which needs a fully constructed layer.
    eng::Ptr<MxOptionScene> layer(new MxOptionScene());
    layer->Init();
    return layer;
}

eng::Ptr<eng::Scene> MxOptionScene::newScene()
{
    auto scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

void MxOptionScene::Init()
{
    setName("MxOptionScene");
    InitBackground();
    InitLanguage();
    InitVolumes();
    InitResolution();
    InitToggles();
    InitButtons();
    InitKeys();
    MxSceneSound::PrepareEffects({kTestEffect});
}

void MxOptionScene::InitBackground()
{
    auto background = eng::Sprite::create(kBackground);
    if (!background)
        return;
    // Covers the visible area whatever the screen's aspect ratio.
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    const eng::Size picture = background->getContentSize();
    // The larger ratio fills both directions and lets the other one overflow. A 1000x500 picture
    // on a 1200x800 area gives 1.2 and 1.6; scaling by 1.6 makes it 1600x800, while 1.2 would
    // leave bars above and below. The size test avoids a division by zero.
    if (picture.width > 0.0f && picture.height > 0.0f)
        background->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
    background->setPosition(MxModalLayer::GetVisibleCenter());
    // The controls are added at z 1, so the picture stays behind them whatever order the Init
    // steps run in.
    addChild(background, -1);
}

void MxOptionScene::InitLanguage()
{
    const eng::Vec2 centre = MxModalLayer::GetVisibleCenter();
    const int current = MxOption::GetInstance()->GetLanguage();

    auto menu = eng::Menu::create();
    menu->setName("LanguageMenu");
    menu->setTag(TAG_LANGUAGE_MENU);
    menu->setPosition(centre);
    for (int language = 1; language <= 9; ++language)
    {
        const stLanguageName& name = g_LanguageNames[language - 1];
        auto item = eng::MenuItemLabel::createWithText(name.own, kFont, 30.0f,
                                                       [this](eng::MenuItem* sender) { DoLanguage(sender); });
        item->setName(name.item);
        if (item->getLabel())
            item->getLabel()->setCjkStyle(name.glyphs);
        // Language 4, for example, uses row 3 (JAPANESE) and sits at 210 - 55 * 3 = 45.
        item->setPosition(-350.0f, kLanguageTop - kLanguageGap * (language - 1));
        if (language == current)
            item->setColor(kCurrentLanguage);
        // The tag is the language number itself. DoLanguage relies on this twice: to find the old
        // item by the stored language and to read the new language from the pressed item.
        menu->addItem(item, 0, language);
    }
    m_languageMenu = menu.get();
    addChild(menu, 1);

    AddCaption("ID_OPT_LANGUAGE", centre + eng::Vec2(-350.0f, kLanguageCaptionY));
}

void MxOptionScene::InitVolumes()
{
    const eng::Vec2 centre = MxModalLayer::GetVisibleCenter();
    const MxOption* option = MxOption::GetInstance();
    struct Row
    {
        const char* caption; // the slider's name
        const char* textId;
        // Tells DoVolumeSlider which of the two volumes has moved, as both sliders share that
        // callback.
        int tag;
        float value;
        float y;
    };
    const Row rows[] = {
        {"Sound Volume", "ID_OPT_SOUND_VOLUME", TAG_SOUND_SLIDER, option->GetSoundVolume(), kSoundY},
        {"Music Volume", "ID_OPT_MUSIC_VOLUME", TAG_MUSIC_SLIDER, option->GetMusicVolume(), kMusicY},
    };
    for (const Row& row : rows)
    {
        AddCaption(row.textId, centre + eng::Vec2(kCaptionX, row.y))->setFontSize(20.0f);

        auto slider = eng::Slider::create(kSliderTrack, kSliderProgress, kSliderThumb);
        slider->setName(row.caption);
        slider->setTag(row.tag);
        slider->setMinimumValue(0.0f);
        slider->setMaximumValue(1.0f);
        slider->setValue(row.value);
        // Attached after the stored value is set, so filling in the slider while building cannot
        // reach DoVolumeSlider.
        slider->setCallback([this](eng::Slider* sender) { DoVolumeSlider(sender); });
        slider->setPosition(centre + eng::Vec2(kSliderX, row.y));
        addChild(slider, 1);

    }
}

// Runs once from Init and again on each language change. It removes the menus of the previous run
// and builds new ones with the current texts, so it must not be called from one of these buttons'
// own handlers, whose menu would be removed while it is still running.
void MxOptionScene::InitButtons()
{
    const eng::Vec2 centre = MxModalLayer::GetVisibleCenter();
    MxStringMgr* strings = MxStringMgr::GetInstance();
    struct Button
    {
        const char* menu;
        const char* textId;
        float size;
        eng::Vec2 at;
        void (MxOptionScene::*handler)();
    };
    const Button buttons[] = {
        {"SoundPlay", "ID_OPT_PLAY", 24.0f, eng::Vec2(kPlayX, kSoundY), &MxOptionScene::DoSoundPlay},
        {"MusicPlay", "ID_OPT_PLAY", 24.0f, eng::Vec2(kPlayX, kMusicY), &MxOptionScene::DoMusicPlay},
        {"BackMenu", "ID_CTRL_BACK_TO_MENU", 30.0f, kBackAt, &MxOptionScene::DoToMain},
    };
    for (eng::Node* old : m_buttonMenus)
        old->removeFromParent();
    // The list holds plain pointers to children that have just been removed, so it is emptied
    // before the new menus are recorded.
    m_buttonMenus.clear();
    for (const Button& button : buttons)
    {
        // Copied out of the row because the lambda outlives the local array; capturing the row by
        // reference would dangle.
        auto handler = button.handler;
        auto item = MxButtonItem::Create(strings->GetString(button.textId), kFont, button.size,
                                         [this, handler](eng::MenuItem*) { (this->*handler)(); });
        // The std::string makes this a comparison of characters; two const char pointers would
        // compare addresses.
        item->setName(button.menu == std::string("BackMenu") ? "Back" : "Play");
        auto menu = eng::Menu::create();
        menu->setName(button.menu);
        menu->setPosition(centre + button.at);
        menu->addItem(item);
        addChild(menu, 1);
        m_buttonMenus.push_back(menu.get());
    }
}

// Creates a caption and records it with its text id, which is how RenewTexts finds it later. The
// returned pointer is owned by the layer; callers use it only to change the default size of 30.
eng::Label* MxOptionScene::AddCaption(const char* textId, const eng::Vec2& at)
{
    auto caption = eng::Label::createWithTTF(MxStringMgr::GetInstance()->GetString(textId), kFont, 30.0f);
    caption->setName(textId);
    caption->setColor(kCaptionColor);
    caption->setPosition(at);
    addChild(caption, 1);
    m_captions.emplace_back(caption.get(), textId);
    return caption.get();
}

// Rewrites the screen after the stored language has changed. Captions and switch texts are changed
// in place, while the buttons are rebuilt. The language names are left alone because each is
// written in its own language.
void MxOptionScene::RenewTexts()
{
    MxStringMgr* strings = MxStringMgr::GetInstance();
    for (auto& caption : m_captions)
        caption.first->setString(strings->GetString(caption.second));
    for (auto& choice : m_choices)
        choice.first->setString(strings->GetString(choice.second));
    if (m_resolution)
    {
        const eng::Size frame = eng::Director::instance().getFrameSize();
        // Needs the frame size filled into the text, which is why this label is kept apart from
        // the plain id list in m_captions.
        m_resolution->setString(strings->GetFilled("ID_OPT_RESOLUTION", {static_cast<int>(frame.width),
                                                                          static_cast<int>(frame.height)}));
    }
    InitButtons();
}

void MxOptionScene::InitResolution()
{
    const eng::Size frame = eng::Director::instance().getFrameSize();
    auto label = eng::Label::createWithTTF(
        MxStringMgr::GetInstance()->GetFilled("ID_OPT_RESOLUTION", {static_cast<int>(frame.width), static_cast<int>(frame.height)}),
        kFont, 30.0f);
    label->setName("Resolution");
    // Kept so that RenewTexts can fill the text again in the new language.
    m_resolution = label.get();
    label->setPosition(MxModalLayer::GetVisibleCenter() + eng::Vec2(kSliderX, kResolutionY));
    addChild(label, 1);
}

void MxOptionScene::InitToggles()
{
    const eng::Vec2 centre = MxModalLayer::GetVisibleCenter();
    const MxOption* option = MxOption::GetInstance();
    struct Row
    {
        const char* caption; // the toggle's name
        const char* textId;
        int tag;
        bool on;
        float y;
    };
    const Row rows[] = {
        {"Grid", "ID_OPT_GRID", TAG_GRID_TOGGLE, option->IsGrid(), kGridY},
        {"Performance", "ID_OPT_PERFORMANCE", TAG_PERFORMANCE_TOGGLE, option->IsPerformance(), kPerformanceY},
    };
    MxStringMgr* strings = MxStringMgr::GetInstance();
    auto menu = eng::Menu::create();
    menu->setName("ToggleMenu");
    menu->setPosition(centre);
    for (const Row& row : rows)
    {
        AddCaption(row.textId, centre + eng::Vec2(kToggleCaptionX, row.y))->setFontSize(32.0f);

        auto off = eng::MenuItemLabel::createWithText(strings->GetString("ID_OPT_OFF"), kToggleFont, 32.0f);
        auto on = eng::MenuItemLabel::createWithText(strings->GetString("ID_OPT_ON"), kToggleFont, 32.0f);
        on->setColor(eng::Color3B(140, 255, 140));
        // Both texts are recorded, including the one not currently shown, so a switch flipped
        // after a language change shows the right language too.
        m_choices.emplace_back(off.get(), "ID_OPT_OFF");
        m_choices.emplace_back(on.get(), "ID_OPT_ON");
        // The order fixes the meaning of the index: 0 is off and 1 is on, both for
        // setSelectedIndex below and in ItemToggleCallback.
        std::vector<eng::Ptr<eng::MenuItem>> entries = {off, on};
        auto toggle = eng::MenuItemToggle::create(std::move(entries),
                                                  [this](eng::MenuItem* sender) { ItemToggleCallback(sender); });
        toggle->setName(row.caption);
        toggle->setSelectedIndex(row.on ? 1 : 0);
        toggle->setPosition(kToggleX, row.y);
        menu->addItem(toggle, 0, row.tag);
    }
    addChild(menu, 1);
}

void MxOptionScene::InitKeys()
{
    m_keyListener = eng::KeyListener::create();
    m_keyListener->onKeyReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back)
            DoToMain();
    };
    // Registered for this layer, which lets DoToMain remove it together with the layer's other
    // listeners.
    eng::Director::instance().getEventDispatcher().addListener(m_keyListener, this);
}

void MxOptionScene::DoLanguage(eng::MenuItem* item)
{
    if (!item || !m_languageMenu)
        return;
    MxOption* option = MxOption::GetInstance();
    // Has to come before SetLanguage, while the option still gives the old number. Choosing the
    // current language again turns it white here and back to yellow below.
    if (eng::Node* current = m_languageMenu->getChildByTag(option->GetLanguage()))
        current->setColor(eng::Color3B::white());
    option->SetLanguage(item->getTag());
    item->setColor(kCurrentLanguage);
    // Comes after SetLanguage, since the texts are fetched anew from the string manager.
    RenewTexts();
}

void MxOptionScene::DoVolumeSlider(eng::Slider* slider)
{
    if (!slider)
        return;
    MxOption* option = MxOption::GetInstance();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    const float value = slider->getValue();
    if (slider->getTag() == TAG_SOUND_SLIDER)
    {
        option->SetSoundVolume(value);
        // Reads the volume back from the option, so the engine gets the value that was actually
        // stored.
        audio.setEffectsVolume(option->GetSoundVolume());
    }
    else if (slider->getTag() == TAG_MUSIC_SLIDER)
    {
        option->SetMusicVolume(value);
        audio.setMusicVolume(option->GetMusicVolume());
        // At zero the music is stopped, not just muted. Raising the slider again does not restart
        // it; that happens through DoMusicPlay or on leaving in DoToMain.
        if (option->GetMusicVolume() == 0.0f)
            audio.stopMusic();
    }
}

void MxOptionScene::DoSoundPlay()
{
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Ends the previous test sound, so quick repeated presses do not pile up.
    if (m_soundId != eng::AudioEngine::kInvalidEffect)
        audio.stopEffect(m_soundId);
    m_soundId = audio.playEffect(kTestEffect);
}

void MxOptionScene::DoMusicPlay()
{
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Stopping first makes each press start the piece from the beginning.
    audio.stopMusic();
    audio.playMusic(kMusic, true);
}

void MxOptionScene::ItemToggleCallback(eng::MenuItem* sender)
{
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    if (!toggle)
        return;
    const bool on = toggle->getSelectedIndex() != 0;
    MxOption* option = MxOption::GetInstance();
    if (toggle->getTag() == TAG_GRID_TOGGLE)
        option->SetGrid(on);
    else if (toggle->getTag() == TAG_PERFORMANCE_TOGGLE)
    {
        option->SetPerformance(on);
        // Shows or hides the statistics at once, whereas the grid switch only changes its option
        // here.
        eng::Director::instance().setDisplayStats(on);
    }
}

void MxOptionScene::DoToMain()
{
    // Leaving can be asked for twice, for example by the button and then the Back key; only the
    // first request saves and changes the scene.
    if (m_leaving)
        return;
    m_leaving = true;
    MxOption* option = MxOption::GetInstance();
    option->Save();
    eng::Director::instance().getEventDispatcher().removeListenersForNode(this, true);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Covers a player who pulled the music slider to zero, which stopped the music, and then
    // raised it: the music resumes here. With the volume still at zero it stays off.
    if (!audio.isMusicPlaying() && option->GetMusicVolume() > 0.0f)
        audio.playMusic(kMusic, true);
    MxSceneChange::ReplaceWithMainScene();
}

void MxOptionScene::onExit()
{
    // Counterpart of PrepareEffects in Init.
    MxSceneSound::ReleaseEffects({kTestEffect});
    eng::Layer::onExit();
}
