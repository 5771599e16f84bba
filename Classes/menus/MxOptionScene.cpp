#include "menus/MxOptionScene.h"

#include "core/MxOption.h"
#include "core/MxSceneRegistry.h"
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
const char* const kToggleFont = MxRes::kFontSchwarzwaldRegular;
const char* const kCaptionFont = MxRes::kBitmapFontBoundsTestFont;
const char* const kBackground = MxRes::kPictureOptionBack;
const char* const kTestEffect = MxRes::kSoundWin;
const char* const kMusic = MxRes::kSoundNature;
const char* const kSliderTrack = MxRes::kPictureSliderTrack;
const char* const kSliderProgress = MxRes::kPictureSliderProgress;
const char* const kSliderThumb = MxRes::kPictureSliderThumb;

const eng::Color3B kCurrentLanguage(255, 255, 0);
const eng::Color3B kCaptionColor(230, 236, 255);

// Language numbers 1..9, top to bottom.
const char* const g_LanguageNames[] = {"KOREAN", "ENGLISH", "CHINESE", "JAPANESE", "RUSSIAN",
                                       "GERMAN", "FRENCH",  "SPANISH", "TURKISH"};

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

MX_REGISTER_SCENE(MxOptionScene, &MxOptionScene::newScene)

eng::Ptr<MxOptionScene> MxOptionScene::create()
{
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
    InitBack();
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
    if (picture.width > 0.0f && picture.height > 0.0f)
        background->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
    background->setPosition(MxModalLayer::GetVisibleCenter());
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
        auto item = eng::MenuItemLabel::createWithText(g_LanguageNames[language - 1], kFont, 30.0f,
                                                       [this](eng::MenuItem* sender) { DoLanguage(sender); });
        item->setPosition(-350.0f, 240.0f - 60.0f * (language - 1));
        if (language == current)
            item->setColor(kCurrentLanguage);
        menu->addItem(item, 0, language);
    }
    m_languageMenu = menu.get();
    addChild(menu, 1);

    if (auto caption = eng::Label::createWithBMFont(kCaptionFont, "Language Select"))
    {
        caption->setScale(1.5f);
        caption->setRotation(-90.0f);
        caption->setPosition(centre + eng::Vec2(-462.0f, 0.0f));
        addChild(caption, 1);
    }
}

void MxOptionScene::InitVolumes()
{
    const eng::Vec2 centre = MxModalLayer::GetVisibleCenter();
    const MxOption* option = MxOption::GetInstance();
    struct Row
    {
        const char* caption;
        int tag;
        float value;
        float y;
        const char* playMenu;
        void (MxOptionScene::*play)();
    };
    const Row rows[] = {
        {"Sound Volume", TAG_SOUND_SLIDER, option->GetSoundVolume(), kSoundY, "SoundPlay", &MxOptionScene::DoSoundPlay},
        {"Music Volume", TAG_MUSIC_SLIDER, option->GetMusicVolume(), kMusicY, "MusicPlay", &MxOptionScene::DoMusicPlay},
    };
    for (const Row& row : rows)
    {
        auto caption = eng::Label::createWithTTF(row.caption, kFont, 20.0f);
        caption->setColor(kCaptionColor);
        caption->setPosition(centre + eng::Vec2(kCaptionX, row.y));
        addChild(caption, 1);

        auto slider = eng::Slider::create(kSliderTrack, kSliderProgress, kSliderThumb);
        slider->setName(row.caption);
        slider->setTag(row.tag);
        slider->setMinimumValue(0.0f);
        slider->setMaximumValue(1.0f);
        slider->setValue(row.value);
        slider->setCallback([this](eng::Slider* sender) { DoVolumeSlider(sender); });
        slider->setPosition(centre + eng::Vec2(kSliderX, row.y));
        addChild(slider, 1);

        auto play = row.play;
        auto menu = eng::Menu::create();
        menu->setName(row.playMenu);
        menu->setPosition(centre + eng::Vec2(kPlayX, row.y));
        menu->addItem(MxButtonItem::Create("Play", kFont, 24.0f, [this, play](eng::MenuItem*) { (this->*play)(); }));
        addChild(menu, 1);
    }
}

void MxOptionScene::InitResolution()
{
    const eng::Size frame = eng::Director::instance().getFrameSize();
    char text[64];
    std::snprintf(text, sizeof text, "resolution : %d x %d", static_cast<int>(frame.width),
                  static_cast<int>(frame.height));
    auto label = eng::Label::createWithTTF(text, kFont, 30.0f);
    label->setName("Resolution");
    label->setPosition(MxModalLayer::GetVisibleCenter() + eng::Vec2(kSliderX, kResolutionY));
    addChild(label, 1);
}

void MxOptionScene::InitToggles()
{
    const eng::Vec2 centre = MxModalLayer::GetVisibleCenter();
    const MxOption* option = MxOption::GetInstance();
    struct Row
    {
        const char* caption;
        int tag;
        bool on;
        float y;
    };
    const Row rows[] = {
        {"Grid", TAG_GRID_TOGGLE, option->IsGrid(), kGridY},
        {"Performance", TAG_PERFORMANCE_TOGGLE, option->IsPerformance(), kPerformanceY},
    };
    auto menu = eng::Menu::create();
    menu->setName("ToggleMenu");
    menu->setPosition(centre);
    for (const Row& row : rows)
    {
        auto caption = eng::Label::createWithTTF(row.caption, kToggleFont, 36.0f);
        caption->setColor(kCaptionColor);
        caption->setPosition(centre + eng::Vec2(kToggleCaptionX, row.y));
        addChild(caption, 1);

        std::vector<eng::Ptr<eng::MenuItem>> entries;
        entries.emplace_back(eng::MenuItemLabel::createWithText("Off", kToggleFont, 36.0f));
        entries.emplace_back(eng::MenuItemLabel::createWithText("On", kToggleFont, 36.0f));
        entries[1]->setColor(eng::Color3B(140, 255, 140));
        auto toggle = eng::MenuItemToggle::create(std::move(entries),
                                                  [this](eng::MenuItem* sender) { ItemToggleCallback(sender); });
        toggle->setName(row.caption);
        toggle->setSelectedIndex(row.on ? 1 : 0);
        toggle->setPosition(kToggleX, row.y);
        menu->addItem(toggle, 0, row.tag);
    }
    addChild(menu, 1);
}

void MxOptionScene::InitBack()
{
    auto menu = eng::Menu::create();
    menu->setName("BackMenu");
    menu->setPosition(MxModalLayer::GetVisibleCenter() + kBackAt);
    menu->addItem(MxButtonItem::Create("Back", kFont, 30.0f, [this](eng::MenuItem*) { DoToMain(); }));
    addChild(menu, 1);
}

void MxOptionScene::InitKeys()
{
    m_keyListener = eng::KeyListener::create();
    m_keyListener->onKeyReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back)
            DoToMain();
    };
    eng::Director::instance().getEventDispatcher().addListener(m_keyListener, this);
}

void MxOptionScene::DoLanguage(eng::MenuItem* item)
{
    if (!item || !m_languageMenu)
        return;
    MxOption* option = MxOption::GetInstance();
    if (eng::Node* current = m_languageMenu->getChildByTag(option->GetLanguage()))
        current->setColor(eng::Color3B::white());
    option->SetLanguage(item->getTag());
    item->setColor(kCurrentLanguage);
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
        audio.setEffectsVolume(option->GetSoundVolume());
    }
    else if (slider->getTag() == TAG_MUSIC_SLIDER)
    {
        option->SetMusicVolume(value);
        audio.setMusicVolume(option->GetMusicVolume());
        if (option->GetMusicVolume() == 0.0f)
            audio.stopMusic();
    }
}

void MxOptionScene::DoSoundPlay()
{
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (m_soundId != eng::AudioEngine::kInvalidEffect)
        audio.stopEffect(m_soundId);
    m_soundId = audio.playEffect(kTestEffect);
}

void MxOptionScene::DoMusicPlay()
{
    eng::AudioEngine& audio = eng::AudioEngine::instance();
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
        eng::Director::instance().setDisplayStats(on);
    }
}

void MxOptionScene::DoToMain()
{
    if (m_leaving)
        return;
    m_leaving = true;
    MxOption* option = MxOption::GetInstance();
    option->Save();
    eng::Director::instance().getEventDispatcher().removeListenersForNode(this, true);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (!audio.isMusicPlaying() && option->GetMusicVolume() > 0.0f)
        audio.playMusic(kMusic, true);
    MxSceneChange::ReplaceWithMainScene();
}

void MxOptionScene::onExit()
{
    MxSceneSound::ReleaseEffects({kTestEffect});
    eng::Layer::onExit();
}
