#pragma once

#include "engine/base/Types.h"
#include "engine/render/Layer.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class KeyListener;
class Menu;
class Model;
class ProgressTimer;
class Scene;
class Sprite;
class TouchListener;
enum class KeyCode;
}

// The hub of the collection: an entry for every registered game, the option and info menus, the
// screen-fit switch, the developer box, the close question and a toy of up to five 3D dice
// that are thrown by pressing and releasing a finger in the dice area.
class MxFocusFrame;

class MxMainScene : public eng::Layer
{
public:
    enum : int
    {
        DICE_MAX = 5,
        Z_MESSAGE_BOX = 10000,
    };

    static eng::Ptr<MxMainScene> create();
    // A scene holding a new main menu; what every game returns to.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxMainScene"; }

    // The commands of "notification": "dice_hide", "dice_show", "app_close".
    void DoNotification(const std::string& command);
    void DoButton(eng::Button* button);
    void DoGame(int index);
    void DoOption();
    void DoScreenRate(bool fitWidth);
    void DoDeveloper();
    void DoApp();
    void DoCafe();
    void DoExit();
    void DoAskClose();
    void DoKey(eng::KeyCode key);
    // 1..5; the current count or a count out of range changes nothing.
    void SelectDiceCount(int count);
    // The online test request (key 2) to the configured endpoint.
    void SendOnlineTest();

    bool IsThrowing() const { return m_throwing; }
    // The keyboard focus over the game list (Tab and the arrows move it, Enter opens the game).
    MxFocusFrame* GetGameFocus() const { return m_gameFocus; }
    // The face (0 for one pip .. 5 for six) die `index` shows after its last throw; -1 before.
    int GetDieFace(int index) const { return index >= 0 && index < DICE_MAX ? m_faces[index] : -1; }
    // The "session_key" of the last answer to the online test; empty until one arrived.
    const std::string& GetSessionKey() const;
    // Seconds the scene has been shown.
    float GetElapsedTime() const { return m_elapsed; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    ~MxMainScene() override;

private:
    struct stOnlineState;

    MxMainScene();
    void Init();
    void InitLayout();
    // The layout's captions and the title in the player's language.
    void InitCaptions();
    void InitTitle();
    void InitButtons();
    void InitDice();
    void InitMenus();
    void InitSound();
    void InitListeners();

    eng::Menu* InitSubMenu(const char* name, eng::Node* besideButton, const eng::Vec2& fallback);
    void ShowMenu(eng::Menu* menu, bool shown);
    void ToggleMenu(eng::Menu* menu, const char* caption);
    void SetCaptionColor(const char* caption, bool active);
    eng::Node* FindLayoutNode(const char* name) const;

    void ArrangeDice();
    void SetDiceOpacity(uint8_t opacity);
    void SetCountButtonsEnabled(bool enabled);
    void MoveCheckMark(int count);
    eng::Vec2 GetParkedPosition() const;

    bool OnTouchBegan(const eng::Vec2& world);
    void OnTouchEnded(const eng::Vec2& world);
    void PressDice(const eng::Vec2& at);
    void ReleaseDice();
    void CancelDicePress();
    // Die `index` tumbles, then follows its path across the tray and lands.
    void ThrowDie(int index, float percentage, const std::vector<eng::Vec2>& path);
    void LandDie();
    void EndThrow();

    bool StartScene(const std::string& className, bool pageTurn);
    void PlayEffect(const char* effect) const;

    eng::Node* m_root = nullptr; // child: the loaded layout
    eng::Menu* m_gameMenu = nullptr;
    eng::Menu* m_optionMenu = nullptr;
    eng::Menu* m_infoMenu = nullptr;
    eng::Button* m_countButtons[DICE_MAX] = {};
    eng::Sprite* m_checkMark = nullptr;
    eng::Model* m_dice[DICE_MAX] = {};
    int m_faces[DICE_MAX] = {-1, -1, -1, -1, -1};
    MxFocusFrame* m_gameFocus = nullptr; // child
    eng::Sprite* m_shadows[DICE_MAX] = {};
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Node* m_diceArea = nullptr;
    eng::Rect m_diceRect; // in the layout's space

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    std::shared_ptr<stOnlineState> m_online;

    bool m_throwing = false;
    bool m_pressing = false; // a press began in the dice area and has not been thrown
    int m_diceInFlight = 0;
    bool m_leaving = false;
    float m_elapsed = 0.0f;
};
