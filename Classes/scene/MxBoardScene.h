#pragma once

#include "scene/MxBoardTimeLimit.h"
#include "scene/MxSystemMessage.h"

#include "engine/base/Value.h"
#include "engine/events/Touch.h"
#include "engine/render/Layer.h"
#include "engine/ui/MenuItem.h"

#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class LayerColor;
class Sprite;
class TouchListener;
}

class MxRulePanel;

// What a two-player board scene tells the shared machinery about itself.
struct stBoardConfig
{
    std::string slotPrefix;      // "save_baduk_slot"
    std::string ruleFile;        // "data/baduk_rule.txt"
    std::string startTextId;     // shown when play starts
    bool hasBack = true;         // undo item
    bool hasTimeLimit = false;   // the two time toggles and clocks
    bool hasTurnTextButton = true;
    bool soundBySettings = false; // effects test SoundVolume > 0 instead of the mute indicator
    float emblemTravel = 405.0f;  // how far right and left of the centre the emblem slides
    std::string winPicture = "win.png";
    // Sprite sheets loaded before the scene is built and released when it is left.
    std::vector<std::string> sheets;
    // Boards that reach the screen's bottom edge: the clocks stand under the shield instead.
    bool clocksUnderShield = false;
    // Side 0 and side 1: emblem picture, turn text, save-key word; side 0's clock stands left.
    std::string emblem[2] = {"black_emblem_east.png", "white_emblem_east.png"};
    std::string turnTextId[2] = {"ID_TURN_IS_BLACK", "ID_TURN_IS_WHITE"};
    std::string sideKey[2] = {"black", "white"};
};

// The scene design every two-player board game shares: start and restart, the text-item menu,
// the picture buttons, rule text, to main, mute, turn text, the system-message line, the clock,
// the turn emblems and shield, the win announcement, time limits and the save/load flow.
// A member scene adds its board, its input, its rules and its saved keys through the hooks.
class MxBoardScene : public eng::Layer
{
public:
    enum : int
    {
        TAG_TIME_LIMIT_TOGGLE = 27,
        TAG_COUNTDOWN_TOGGLE = 28,
        Z_DIALOG = 10000,
        Z_FIREWORKS = 23,
    };
    // ShowSystemMessage modes.
    enum : int
    {
        MSG_SHOW_FADE = MxSystemMessage::SHOW_FADE,
        MSG_FADE_IN = MxSystemMessage::FADE_IN,
        MSG_BLINK = MxSystemMessage::BLINK,
        MSG_PULSE = MxSystemMessage::PULSE,
        MSG_HIDE = MxSystemMessage::HIDE,
    };

    ~MxBoardScene() override;

    // Shared handlers, named as every member scene names them.
    void DoStart();
    void DoReStart();
    virtual void DoBack() {}
    void DoRuleDesc();
    void DoToMain();
    void DoSave();
    void DoLoad();
    void DoMute();
    void DoTurnText();
    void DoNotification(const std::string& command);
    void ShowSystemMessage(const std::string& text, float x, int mode);
    void TurnChangeAction(eng::Sprite* emblem);
    void TurnChageFinish();
    void NextTurnEvent(bool announce);
    void UpdateTimeLimit(float dt);
    // The game's own winner code (Go: 1 white, 2 black, 0 draw).
    void WinEvent(int winner);
    virtual bool IsEnableClick(int /*point*/) { return true; }
    void ExecuteSave(const std::string& file, int slot);
    void ExecuteLoad(const std::string& file, int slot);

    // Touch cells of `columns` x `rows` cells of w x h centred on `centre`, row by row from the
    // lower left: the cell of (x, y) has the index x + columns * y.
    static std::vector<eng::Rect> LayOutCells(const eng::Vec2& centre, int columns, int rows, float w, float h);

    bool IsStarted() const { return m_started; }
    bool IsMoving() const { return m_moving; }
    bool IsDialogOpen() const { return m_dialogOpen; }
    bool IsMuted() const;
    bool IsTurnTextOff() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    explicit MxBoardScene(stBoardConfig config);
    // Builds the whole scene in the shared order; false if a part cannot be made.
    bool InitBoardScene();

    // --- hooks of the member scene
    // Board positions and touch cells; the grid overlay is drawn over the cells it returns.
    virtual std::vector<eng::Rect> InitTilePositionAndGrid() = 0;
    virtual void InitSprite() = 0;
    virtual void InitLabel() {}
    // Items added to the text menu after restart, start and back.
    virtual void InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& /*items*/) {}
    // Rule-option toggles, after the extra items; enabled until the start.
    virtual void InitRuleControl(std::vector<eng::Ptr<eng::MenuItem>>& /*items*/) {}
    virtual void SetRuleControlEnabled(bool /*enabled*/) {}
    virtual void ResetRuleControl() {}
    virtual bool OnBoardTouchBegan(const eng::Vec2& /*at*/) { return true; }
    virtual void OnBoardTouchMoved(const eng::Vec2& /*at*/) {}
    virtual void OnBoardTouchEnded(const eng::Vec2& /*at*/) {}
    // Puts up the start position after the shared part of DoStart.
    virtual void StartGame() = 0;
    // Back to an empty game for DoReStart (rule engine, history, board sprites).
    virtual void ResetGame() = 0;
    // Which side moves now: 0 or 1 (index into the config's emblems and clocks).
    virtual int GetTurnSide() const = 0;
    // The winner code WinEvent takes for a side (time-out).
    virtual int GetWinnerCode(int side) const = 0;
    // The side whose emblem a winner code shows, -1 for a draw.
    virtual int GetWinnerSide(int winner) const = 0;
    // Step 1 and step 6 of NextTurnEvent: counters, last-move marker.
    virtual void RenewTurnInfo() {}
    virtual void RenewLastMoveMarker() {}
    virtual bool IsSaveLoadAllowed() const { return true; }
    // Whether the side to move's clock may run now (besides the shared conditions).
    virtual bool IsClockAllowed() const { return true; }
    virtual void WriteSaveData(eng::ValueMap& values) const = 0;
    virtual void ReadSaveData(const eng::ValueMap& values) = 0;

    // --- shared parts the member scenes use
    void PlayEffect(const char* effect) const;
    bool IsSoundOn() const;
    void SetMoving(bool moving) { m_moving = moving; }
    // The lock sign over a refused point and its sound.
    void ShowLockSign(const eng::Vec2& at);
    static eng::Vec2 GetVisibleCenter();
    eng::Ptr<eng::MenuItemLabel> MakeTextItem(const char* id, eng::MenuItem::Callback callback);
    eng::Ptr<eng::MenuItemToggle> MakeToggle(const std::string& name, const std::vector<std::string>& ids,
                                    eng::MenuItem::Callback callback);
    eng::MenuItemLabel* GetStartItem() const { return m_startItem; }
    eng::MenuItemLabel* GetBackItem() const { return m_backItem; }
    eng::Label* GetSystemMessage() const { return m_systemMessage; }
    eng::Sprite* GetWinPicture() const;
    MxBoardTimeLimit& GetTimeLimit() { return m_timeLimit; }
    const stBoardConfig& GetConfig() const { return m_config; }
    void HideWinPicture();

private:
    void InitListeners();
    void InitGridOverlay(const std::vector<eng::Rect>& cells);
    void InitControl();
    void InitPictureButtons();
    void InitSharedSprites();
    void InitSharedLabels();
    void InitRulePanel();
    void InitTimeRuleControl();
    void DoTimeLimitToggle(eng::MenuItem* item);
    void DoCountdownToggle(eng::MenuItem* item);
    void ApplyTimeToggles();
    void SetTimeTogglesEnabled(bool enabled);
    void RenewTimeLabels();
    void SetStartItemWaiting(bool waiting);
    void RunFireworks(float dt);
    void LaunchFirework(const eng::Vec2& at);
    void OpenSaveLoadDialog(bool save);

    stBoardConfig m_config;
    bool m_started = false;
    bool m_moving = false;
    bool m_dialogOpen = false;
    bool m_observing = false;
    float m_fireworkWait = 0.0f;
    MxBoardTimeLimit m_timeLimit;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    // Children of this layer.
    eng::MenuItemLabel* m_startItem = nullptr;
    eng::MenuItemLabel* m_restartItem = nullptr;
    eng::MenuItemLabel* m_backItem = nullptr;
    eng::MenuItemToggle* m_timeToggle = nullptr;
    eng::MenuItemToggle* m_countdownToggle = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Sprite* m_turnTextIndicator = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    std::vector<std::string> m_loadedSheets;
    MxRulePanel* m_rulePanel = nullptr;
    eng::Label* m_timeLabel[2] = {nullptr, nullptr};
};
