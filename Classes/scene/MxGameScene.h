#pragma once

#include "scene/MxSystemMessage.h"

#include "engine/base/Types.h"
#include "engine/events/Touch.h"
#include "engine/render/Layer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class Sprite;
class TouchListener;
}

class MxModalLayer;
class MxRulePanel;
class MxSaveData;

// What a game scene tells the shared machinery about itself.
struct stGameSceneConfig
{
    std::string slotPrefix;               // "save_bull_slot"; empty: no saved games
    std::string autosaveName;             // the autosave file; empty: the one beside the slots
    std::string ruleFile;                 // "data/bull_rule.txt"
    std::vector<std::string> sheets;      // loaded when built, taken again on entering, released on leaving
    std::vector<std::string> effects;     // preloaded while SoundVolume > 0, released on leaving
    bool swallowTouches = false;          // the scene's touch listener swallows what it takes
    bool soundBySettings = false;         // effects test SoundVolume > 0 instead of the mute flag
    float slotMessageSeconds = 3.0f;      // how long "saved" and "loaded" are held
    bool toMainReportsNo = false;         // the to-main box posts "goto_main_no" on "No"
    // While a modal dialog is open the layer's own timers and actions stop as well as the
    // delayed calls (off for scenes whose per-frame update steps a physics world).
    bool pauseLayerUnderDialog = true;
    // Where the system message stands: offset from the visible centre, rotation in degrees.
    eng::Vec2 messageOffset = eng::Vec2(0.0f, 0.0f);
    float messageRotation = 0.0f;
    // Above 0: the message is wrapped to this width and its lines centred.
    float messageWidth = 0.0f;
};

// The base of every game scene: sheets and effects, the touch and back-key listeners, the rule
// panel, the mute flag, the to-main question, the system message, the clock, the dialogs'
// commands parsed once and handed to hooks, the save/load dialog behind one refusal rule, the
// turn phase and delayed calls that stop under dialogs and end on restart, load and exit.
//
// Building: the member's create() calls InitGameScene() first (sheets, listeners, observer,
// effects), then builds its board and adds the shared parts it shows (AddMuteIndicator,
// AddSystemMessage, AddClock, AddRulePanel) where its layout wants them.
class MxGameScene : public eng::Layer
{
public:
    enum : int
    {
        Z_DIALOG = 10000,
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
    // Where the turn stands. PHASE_DIALOG: no game yet (set-up pending); GetPhase() also gives it
    // while a modal dialog is open, whatever the member set.
    enum class ePhase
    {
        PHASE_DIALOG,
        PHASE_ANNOUNCING, // the turn is being announced (flag slide, emblem)
        PHASE_ANIMATING,  // a throw or a move is under way
        PHASE_COMPUTER,   // a computer seat is thinking or acting
        PHASE_PERSON,     // waiting for a person's input
        PHASE_GAME_OVER,
    };

    ~MxGameScene() override;

    // --- shared button handlers
    void DoRuleDesc();
    void DoToMain();
    void DoSave();
    void DoLoad();
    void DoMute();
    // Every "notification" command, parsed here once and handed to the hooks below.
    void DoNotification(const std::string& command);

    bool IsMuted() const { return m_muted; }
    bool IsSoundOn() const;
    void PlayEffect(const char* effect) const;
    // A modal dialog (message box, save/load, set-up) opened through OpenDialog is up.
    bool IsDialogOpen() const { return m_openDialogs > 0; }
    bool IsRuleShown() const;
    ePhase GetPhase() const { return IsDialogOpen() ? ePhase::PHASE_DIALOG : m_phase; }
    // The one test of whether a person's touch may act on the game now.
    bool CanPersonAct() const { return GetPhase() == ePhase::PHASE_PERSON; }
    // Delayed calls and computer turns wait: a dialog or the rule panel is up.
    bool IsPlayPaused() const { return IsDialogOpen() || IsRuleShown(); }
    int GetPendingDelayedCount() const;
    const std::string& GetClockText() const;
    const stGameSceneConfig& GetGameConfig() const { return m_gameConfig; }

    // The game's autosave file in the writable folder; empty when it keeps no saved games.
    const std::string& GetAutosaveFile() const { return m_autosaveFile; }
    // Leaving, closing, termination and the platform's pause: the game in play goes to the
    // autosave when it stands where a person could save it (else the last settled autosave
    // stays); a finished game's autosave is removed.
    void AutosaveNow();
    // The game scene on screen (entered and not yet left), or null.
    static MxGameScene* GetShown();

    // Centre of the visible area, where scenes lay out.
    static eng::Vec2 GetVisibleCenter();
    // A text of the string table.
    static const char* Text(const char* id);
    // A slot message ("ID_SAVE_SLOT") with the slot number put in.
    static std::string SlotText(const char* id, int slot);
    // The message after a save: saved only when the file was written, else the failure text.
    static std::string SaveResultText(bool written, int slot);

    void onEnter() override;
    void onExit() override;

protected:
    explicit MxGameScene(stGameSceneConfig config);
    bool InitGameScene();

    // --- shared parts the member places
    eng::Sprite* AddMuteIndicator(const eng::Vec2& at, int z);
    eng::Label* AddSystemMessage(int z, float fontSize = 32.0f);
    eng::Label* AddClock(const eng::Vec2& at, float fontSize, int z);
    // The rule text, drawn over everything of the scene but its dialogs.
    MxRulePanel* AddRulePanel();
    eng::Label* GetSystemMessage() const { return m_systemMessage; }
    eng::Label* GetClock() const { return m_clock; }
    void ShowSystemMessage(const std::string& text, float x, int mode);

    // --- the game in play as saved keys: slots and the autosave use the same three
    // The game as it stands; false when there is nothing to write.
    virtual bool WriteGame(MxSaveData& /*data*/) const { return false; }
    // Checks a whole saved game without touching the game in play; false with the reason.
    virtual bool CheckGame(const MxSaveData& data, std::string& error) const;
    // Checks a whole saved game, then replaces the game in play with it (board, turn, seats,
    // clocks, options) and lets play go on; false with the reason, and nothing changed.
    virtual bool LoadGame(const MxSaveData& data, std::string& error);
    // A settled state (a move or turn has completed, nothing animates): the game in play goes
    // to the autosave, or a finished game's autosave is removed. Nothing before a game exists.
    void Autosave();
    // Whether a settled call may write the game as it stands (yut: no throw results pending).
    virtual bool IsAutosaveAllowed() const { return true; }
    // Opening with no autosave to continue, or "new game" chosen: party games open their set-up.
    virtual void OnNewGame() {}
    // The opening's continue question came up (true) or was answered.
    virtual void OnContinueQuestion(bool /*shown*/) {}
    // Writes the slot and shows on the system message how it went; true only when the file
    // is on disk. A failed write leaves the slot's old file as it was.
    bool SaveSlot(const std::string& file, int slot, const MxSaveData& data, float seconds = 3.0f);
    // The same message for a write already done (`written`: its result); returns `written`.
    bool ShowSaveResult(bool written, int slot, float seconds = 3.0f);

    // Adds a modal dialog over the scene (on the scene's parent when `onParent`, else as a
    // child) and tracks it: while any is open the phase reads PHASE_DIALOG and play pauses.
    bool OpenDialog(const eng::Ptr<MxModalLayer>& dialog, bool onParent);
    void SetPhase(ePhase phase) { m_phase = phase; }

    // Runs `call` once after `seconds` of unpaused play; a non-empty key replaces the pending
    // call of that key. Paused under dialogs and the rule panel, cancelled on restart, load and exit.
    void ScheduleDelayed(float seconds, std::function<void()> call, const std::string& key = std::string());
    void CancelDelayed(const std::string& key);
    void CancelAllDelayed();
    bool IsDelayedPending(const std::string& key) const;

    // --- hooks
    virtual bool OnTouchBegan(const eng::Vec2& /*at*/) { return true; }
    virtual void OnTouchMoved(const eng::Vec2& /*at*/) {}
    virtual void OnTouchEnded(const eng::Vec2& /*at*/) {}
    // Back key: to main. Members add keys of their own and call this.
    virtual void OnKeyReleased(eng::KeyCode key);
    // Save and load buttons: whether the dialog may open now (save: true for saving). The one
    // busy rule: allowed only while a person may act or the game is over.
    virtual bool IsSaveLoadAllowed(bool save) const;
    // A save or load press refused by IsSaveLoadAllowed.
    virtual void OnSaveLoadRefused() {}
    // The save/load dialog has just been opened (after the refusal test).
    virtual void OnSaveLoadOpened(bool /*save*/) {}
    virtual void OnSaveLoadClosed() {}
    // "execute_save:%d" / "execute_load:%d": the slot's file name and number. Delayed calls
    // are cancelled just before a load of an existing file. The game goes through WriteGame and
    // LoadGame; a damaged file is refused with "ID_LOAD_REFUSED", the game in play kept.
    virtual void ExecuteSave(const std::string& file, int slot);
    virtual void ExecuteLoad(const std::string& file, int slot);
    // "goto_main_ok": leaves for the main menu.
    virtual void OnToMain();
    // "goto_main_no" (only with toMainReportsNo).
    virtual void OnToMainCancelled() {}
    // The to-main question is about to open.
    virtual void OnToMainAsked() {}
    // "set_player: a,b,..." with every value; delayed calls are cancelled before.
    virtual void OnSetPlayers(const std::vector<int>& /*values*/) {}
    // "set_config: a,b,..." (the calculation puzzle's set-up).
    virtual void OnSetConfig(const std::vector<int>& /*values*/) {}
    virtual void OnStartCancelled() {}
    // "used_free_ok,%d,%s" / "used_free_no,%d,%s": Marble Land's free-pass answer.
    virtual void OnFreePassAnswer(bool /*use*/, int /*seat*/, const std::string& /*nation*/) {}
    // Any other command.
    virtual void OnOtherCommand(const std::string& /*command*/) {}
    // Play pauses (a dialog or the rule panel came up) or goes on again.
    virtual void OnPlayPaused(bool /*paused*/) {}
    // After the mute flag changed.
    virtual void OnMuteChanged(bool /*muted*/) {}

private:
    void InitListeners();
    void LoadSheets();
    void ReleaseSheets();
    void ApplyPause();
    // Every node of the scene but the dialogs, the wall clock and the delayed calls stops
    // (its timers and actions) or goes on; nodes the member had paused itself are left alone.
    void SetSceneNodesPaused(bool paused);
    void PauseSubtree(eng::Node* node);
    void OnDialogClosed();
    void RenewClock();
    void OpenSaveLoadDialog(bool save);
    // Opening: asks whether to continue a valid autosave; false when nothing was asked.
    bool OfferContinue();
    void ContinueAutosave();
    // Reads the autosave whole and checks it; false (logged) when missing or damaged.
    bool ReadAutosave(MxSaveData& data, bool load);

    stGameSceneConfig m_gameConfig;
    ePhase m_phase = ePhase::PHASE_DIALOG;
    bool m_muted = false;
    bool m_observing = false;
    bool m_sheetsHeld = false;
    bool m_paused = false;
    bool m_nodesPaused = false;
    int m_openDialogs = 0;
    // What SetSceneNodesPaused stopped, to go on again (this layer itself is not held).
    std::vector<eng::Ptr<eng::Node>> m_pausedNodes;
    // Whether the game could be saved when the first of the open dialogs came up.
    bool m_settledUnderDialog = false;
    bool m_opened = false;
    std::string m_autosaveFile;
    unsigned m_delayedSerial = 0;
    // Pending delayed calls: their own timer key -> the caller's key (may be empty).
    std::map<std::string, std::string> m_pendingDelayed;
    // Lets a dialog's close hook find out whether this scene still exists.
    std::shared_ptr<MxGameScene*> m_self;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    // Children of this layer.
    eng::Node* m_delayed = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    // How far the clock was moved in from a screen edge (a member may still place it itself).
    float m_clockShift = 0.0f;
    MxRulePanel* m_rulePanel = nullptr;
};
