#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/render/Layer.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class MenuItemLabel;
class Menu;
class MenuItem;
class Scene;
class Slider;
}

// The settings screen: language, both volumes with a test button each, the touch-grid overlay,
// the statistics display and the screen resolution. Changes apply at once; leaving saves them
// and returns to a new main menu.
class MxOptionScene : public eng::Layer
{
public:
    enum : int
    {
        TAG_SOUND_SLIDER = 1000,
        TAG_MUSIC_SLIDER = 1001,
        TAG_LANGUAGE_MENU = 1002,
        TAG_GRID_TOGGLE = 0x20000000,
        TAG_PERFORMANCE_TOGGLE = 0x20000001,
    };

    static eng::Ptr<MxOptionScene> create();
    // A scene holding a new options layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxOptionScene"; }

    void DoLanguage(eng::MenuItem* item);
    void DoVolumeSlider(eng::Slider* slider);
    void DoSoundPlay();
    void DoMusicPlay();
    void ItemToggleCallback(eng::MenuItem* toggle);
    void DoToMain();

    void onExit() override;

private:
    MxOptionScene() = default;
    void Init();
    void InitBackground();
    void InitLanguage();
    void InitVolumes();
    void InitResolution();
    void InitToggles();
    void InitKeys();
    void InitButtons();
    // Every text of the scene again, in the language chosen last.
    void RenewTexts();
    eng::Label* AddCaption(const char* textId, const eng::Vec2& at);

    eng::Menu* m_languageMenu = nullptr; // child
    std::vector<std::pair<eng::Label*, std::string>> m_captions;        // children, with their text IDs
    std::vector<std::pair<eng::MenuItemLabel*, std::string>> m_choices; // toggle entries, with their IDs
    std::vector<eng::Node*> m_buttonMenus;                              // children, rebuilt with the texts
    eng::Label* m_resolution = nullptr;                                 // child
    eng::Ptr<eng::KeyListener> m_keyListener;
    eng::AudioEngine::EffectId m_soundId = eng::AudioEngine::kInvalidEffect;
    bool m_leaving = false;
};
