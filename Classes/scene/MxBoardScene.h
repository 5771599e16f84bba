#pragma once

#include "core/MxAiLevel.h"
#include "core/MxSaveData.h"
#include "scene/MxBoardTimeLimit.h"
#include "scene/MxComputerSearch.h"
#include "scene/MxGameScene.h"

#include "engine/base/Value.h"
#include "engine/events/Touch.h"
#include "engine/render/Layer.h"
#include "engine/ui/MenuItem.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Label;
class Sprite;
}

// What a two-player board scene tells the shared machinery about itself.
struct stBoardConfig
{
    std::string slotPrefix;      // "save_baduk_slot"
    std::string ruleFile;        // "data/baduk_rule.txt"
    std::string startTextId;     // shown when play starts
    bool hasBack = true;         // undo item
    bool hasTimeLimit = false;   // the two time toggles and clocks
    bool hasTurnTextButton = true;
    bool soundBySettings = false; // effects test SoundVolume > 0 instead of the mute flag
    // Off for a table whose per-frame update follows a physics world: it keeps running under dialogs.
    bool pauseLayerUnderDialog = true;
    // From the start of a computer side's turn to DoComputerMove.
    float computerDelay = 0.5f;
    float emblemTravel = 405.0f;  // how far right and left of the centre the emblem slides
    std::string winPicture = "win.png";
    // Sprite sheets loaded before the scene is built and released when it is left.
    std::vector<std::string> sheets;
    // Effects of the game's own, loaded and released with the shared click, tock, lock and win.
    std::vector<std::string> effects;
    // Boards that reach the screen's bottom edge: the clocks stand under the shield instead.
    bool clocksUnderShield = false;
    // Side 0 and side 1: emblem picture, turn text, save-key word; side 0's clock stands left.
    std::string emblem[2] = {"black_emblem_east.png", "white_emblem_east.png"};
    std::string turnTextId[2] = {"ID_TURN_IS_BLACK", "ID_TURN_IS_WHITE"};
    std::string sideKey[2] = {"black", "white"};
    // The settings word of the game's last choice of computer sides; empty: two people only.
    std::string computerKey;
    // Where the side toggles stand: offset of their column's centre from the visible centre.
    eng::Vec2 seatMenuOffset = eng::Vec2(-400.0f, 235.0f);
    // The text menu's centre from the visible centre, and the room between its items.
    eng::Vec2 textMenuOffset = eng::Vec2(400.0f, 100.0f);
    float textMenuSpacing = 30.0f;
    // The time-limit toggles' centre from the visible centre.
    eng::Vec2 timeMenuOffset = eng::Vec2(-400.0f, -215.0f);
    // Clocks in a column of their own instead, without caption: their centres from the visible centre.
    bool clocksInColumn = false;
    eng::Vec2 clockOffset[2] = {};
    // Height of the computer's thinking sign under the shield, from the visible centre.
    float thinkingY = -160.0f;
    // Side names on the side toggles.
    std::string sideNameId[2] = {"ID_SIDE_BLACK", "ID_SIDE_WHITE"};
    // The turn and status message: offset from the visible centre and rotation (degrees), in
    // the strip between the board and the text menu unless the board leaves no room there.
    eng::Vec2 messageOffset = eng::Vec2(320.0f, 0.0f);
    float messageRotation = 90.0f;
    // The result line stands over the shield, raised by this much where the board reaches it.
    float resultRise = 0.0f;
    // The picture buttons and their indicators, moved off a board that reaches their corner.
    eng::Vec2 pictureButtonShift = eng::Vec2(0.0f, 0.0f);
};

// The scene design every two-player board game shares, on MxGameScene: start and restart, the
// text-item menu, the picture buttons, turn text, the turn emblems and shield, the win
// announcement with fireworks, time limits, undo and the board's saved keys.
// A member scene adds its board, its input, its rules and its saved keys through the hooks.
class MxBoardScene : public MxGameScene
{
public:
    enum : int
    {
        TAG_TIME_LIMIT_TOGGLE = 27,
        TAG_COUNTDOWN_TOGGLE = 28,
        TAG_SEAT_TOGGLE = 29, // and 30: who plays side 0 and side 1
        Z_FIREWORKS = 23,
    };

    // Shared handlers, named as every member scene names them.
    void DoStart();
    void DoReStart();
    virtual void DoBack() {}
    void DoTurnText();
    void TurnChangeAction(eng::Sprite* emblem);
    void TurnChageFinish();
    // End of every move: counters, shield, emblems, turn text, countdown, last-move marker, then
    // the side to move begins (BeginTurn).
    virtual void NextTurnEvent(bool announce);
    void UpdateTimeLimit(float dt);
    // The game's own winner code (Go: 1 white, 2 black, 0 draw); a time-out calls it too.
    virtual void WinEvent(int winner);
    virtual bool IsEnableClick(int /*point*/) { return true; }

    // Touch cells of `columns` x `rows` cells of w x h centred on `centre`, row by row from the
    // lower left: the cell of (x, y) has the index x + columns * y.
    static std::vector<eng::Rect> LayOutCells(const eng::Vec2& centre, int columns, int rows, float w, float h);

    bool IsStarted() const { return m_started; }
    bool IsMoving() const { return m_moving; }
    bool IsTurnTextOff() const { return m_turnTextOff; }
    // The win picture is bright enough for fireworks (from the announcement's own timing).
    bool IsWinPictureBright() const;
    // The finished game's result ("Black wins", "Draw", with the score where the game keeps
    // one); empty while a game is on. It stays until a restart, an undo or a load.
    const std::string& GetResultText() const { return m_resultText; }

    // Who plays a side: 0 a person, 1..3 the computer at easy, medium, hard.
    int GetSeat(int side) const { return m_seat[side == 1 ? 1 : 0]; }
    bool IsComputerThinking() const { return m_search.IsRunning(); }
    // The running search has finished within its own limits (a test waits for it in real time).
    bool IsComputerSearchDone() const { return m_search.IsDone(); }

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
    // The final score for the result line: side 0's and side 1's (Go's count, Reversi's
    // discs); false for games that keep none.
    virtual bool GetResultScore(std::string& /*side0*/, std::string& /*side1*/) const { return false; }
    // The game's own modes that forbid saving and loading (Go: counting).
    virtual bool IsBoardSaveLoadAllowed() const { return true; }
    // Whether the side to move's clock may run now (besides the shared conditions).
    virtual bool IsClockAllowed() const { return true; }
    virtual void WriteSaveData(eng::ValueMap& values) const = 0;
    // The whole saved game is checked first (plain checker of the game); false, with the reason,
    // refuses it and nothing changes. Keys it does not know are left to the game's other readers.
    virtual bool CheckSaveData(const MxSaveData& /*data*/, std::string& /*error*/) const { return true; }
    // Only after the check: replaces the game in play.
    virtual void ReadSaveData(const eng::ValueMap& values) = 0;
    // Computer opponents: a side the computer plays, and its move. DoComputerMove is called
    // computerDelay after the side's turn began (BeginTurn), once no move animates and no
    // dialog is open; a restart, a load or leaving drops it.
    virtual bool IsComputerSide(int side) const { return GetSeat(side) > 0; }
    virtual void DoComputerMove();
    // The search of the side to move at `level`, on a copy of the position (the job must not
    // reach the scene); an empty job: the computer cannot move now.
    virtual MxComputerSearch::Job MakeComputerJob(MxAiLevel /*level*/, float& /*budgetSeconds*/) { return {}; }
    // The game waits for a choice of its own (chess: a promotion) before the computer may move.
    virtual bool IsComputerHeld() const { return false; }
    // The search's move, on the main thread, to be played as a touch plays it.
    virtual void PlayComputerMove(const MxComputerSearch::Move& /*move*/) {}
    // Stops a running search and a pending computer turn; its result is never played.
    void CancelComputerTurn();
    // Undo as the back item does it: `undoOne` takes back one move (false when none is left);
    // against the computer the computer's replies go back with the person's move.
    void UndoTurns(const std::function<bool()>& undoOne);

    // --- shared parts the member scenes use
    // The side to move begins: the computer's move is scheduled, or a person may act.
    void BeginTurn();
    void SetMoving(bool moving) { m_moving = moving; }
    // The lock sign over a refused point and its sound.
    void ShowLockSign(const eng::Vec2& at);
    eng::Ptr<eng::MenuItemLabel> MakeTextItem(const char* id, eng::MenuItem::Callback callback);
    eng::Ptr<eng::MenuItemToggle> MakeToggle(const std::string& name, const std::vector<std::string>& ids,
                                             eng::MenuItem::Callback callback);
    eng::MenuItemLabel* GetStartItem() const { return m_startItem; }
    eng::MenuItemLabel* GetBackItem() const { return m_backItem; }
    eng::Sprite* GetWinPicture() const;
    MxBoardTimeLimit& GetTimeLimit() { return m_timeLimit; }
    const stBoardConfig& GetConfig() const { return m_config; }
    void HideWinPicture();
    // Puts up the result line for a winner code (WinEvent does it; a member with its own
    // announcement calls it); ClearResult takes it down.
    void ShowResult(int winner);
    void ClearResult();
    // The win picture blinks (fade in 1 s, hold 1 s, fade out 1 s) until hidden.
    void BlinkWinPicture();

    // MxGameScene hooks taken here.
    // While the computer plays the side to move, the board takes no touch.
    bool OnTouchBegan(const eng::Vec2& at) override { return IsComputerTurn() || OnBoardTouchBegan(at); }
    void OnTouchMoved(const eng::Vec2& at) override
    {
        if (!IsComputerTurn())
            OnBoardTouchMoved(at);
    }
    void OnTouchEnded(const eng::Vec2& at) override
    {
        if (!IsComputerTurn())
            OnBoardTouchEnded(at);
    }
    bool IsComputerTurn() const { return m_started && GetPhase() == ePhase::PHASE_COMPUTER; }
    bool IsSaveLoadAllowed(bool save) const override;
    void OnSaveLoadOpened(bool save) override;
    void OnSaveLoadClosed() override;
    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    bool IsAutosaveAllowed() const override { return IsBoardSaveLoadAllowed(); }

private:
    // The saved computer sides, when the file names them, are known seats.
    bool CheckComputerSeats(const MxSaveData& data, std::string& error) const;
    enum class eWinShow
    {
        NONE,
        ONCE,  // fade in 1 s, hold 2 s, fade out 1 s
        BLINK, // fade in 1 s, hold 1 s, fade out 1 s, again
    };

    void InitGridOverlay(const std::vector<eng::Rect>& cells);
    void InitControl();
    void InitPictureButtons();
    void InitSharedSprites();
    void InitSharedLabels();
    void InitResultLine();
    void InitTimeRuleControl();
    void DoTimeLimitToggle(eng::MenuItem* item);
    void DoCountdownToggle(eng::MenuItem* item);
    void ApplyTimeToggles();
    void SetTimeTogglesEnabled(bool enabled);
    void RenewTimeLabels();
    void SetStartItemWaiting(bool waiting);
    void RunFireworks(float dt);
    void LaunchFirework(const eng::Vec2& at);
    void ScheduleComputerMove(int side, float seconds);
    void InitSeatControl();
    void SetSeatTogglesEnabled(bool enabled);
    void SetSeat(int side, int seat);
    void RunComputerSearch(float dt);
    void ShowThinking(bool shown);

    stBoardConfig m_config;
    bool m_started = false;
    bool m_moving = false;
    bool m_turnTextOff = false;
    float m_fireworkWait = 0.0f;
    eWinShow m_winShow = eWinShow::NONE;
    float m_winElapsed = 0.0f;
    MxBoardTimeLimit m_timeLimit;
    int m_seat[2] = {0, 0};
    MxComputerSearch m_search;

    // Children of this layer.
    eng::MenuItemLabel* m_startItem = nullptr;
    eng::MenuItemLabel* m_restartItem = nullptr;
    eng::MenuItemLabel* m_backItem = nullptr;
    eng::MenuItemToggle* m_timeToggle = nullptr;
    eng::MenuItemToggle* m_countdownToggle = nullptr;
    eng::Sprite* m_turnTextIndicator = nullptr;
    eng::Label* m_timeLabel[2] = {nullptr, nullptr};
    eng::MenuItemToggle* m_seatToggle[2] = {nullptr, nullptr};
    eng::Label* m_thinking = nullptr;
    eng::Label* m_resultLine = nullptr;
    eng::Node* m_resultBacking = nullptr; // child of m_resultLine
    std::string m_resultText;
};
