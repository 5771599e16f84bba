#pragma once

#include "scene/MxGameScene.h"
#include "scene/MxTurnCycle.h"

#include <string>
#include <vector>

// The turn cycle of a party game: seats, the flag slide and when the computer acts.
struct stPartyConfig
{
    int seats = 4;        // seat rows of the set-up dialog
    int maxSkip = 4;      // seats one advance may step over (5 in snakes and ladders)
    int options = 0;      // values after the seats in "set_player: ..." (Marble Land 1, shape puzzle 2)
    // The turn flag slides from `flagFrom` to `flagTo` (offsets from the visible centre) in
    // `flagSeconds`, then waits `flagDelay` before the turn begins.
    eng::Vec2 flagFrom = eng::Vec2(400.0f, 0.0f);
    eng::Vec2 flagTo = eng::Vec2(-400.0f, 0.0f);
    float flagSeconds = 0.5f;
    float flagDelay = 0.5f;
    // From the flag's arrival to DoComputerTurn on a computer seat (yut waits 0.5 s).
    float computerDelay = 0.0f;
    // How long the "ID_STR_ENABLE_PLAYER_TURN" refusal of save, load or restart is held.
    float refusalSeconds = 2.0f;
};

// The base of yut, snakes and ladders, Marble Land, the wall race and the shape puzzle.
//
// It owns the MxTurnCycle (seat table, turn counter, computer flags), the turn flags and their
// slide, the one place a computer turn is scheduled, the set-up dialog's opening (on entering,
// and by DoReStart), pause and resume, the ranking and the game-over mark.
//
// Adopting it (a member scene):
//  - construct with its stGameSceneConfig and stPartyConfig; in Init call InitGameScene(), build
//    the board, then SetTurnFlags(one node per seat), SetGameOverMark(node) and the shared parts
//    of MxGameScene (AddMuteIndicator, AddSystemMessage, AddClock, AddRulePanel); wire its
//    buttons to DoRuleDesc, DoToMain, DoSave, DoLoad, DoMute and DoReStart.
//  - override CreateStartDialog (its MxPlayerStartDlg member), StartGame, IsGameOver and
//    DoComputerTurn; the other hooks as the game needs.
//  - flow: "set_player" -> the cycle is rebuilt from the seat values -> StartGame(values) ->
//    the member calls NextTurnEvent(true) (or places the flag and calls TurnFlagFinish) ->
//    flag slide -> OnTurnFlagArrived -> DoComputerTurn (computer, when no dialog is open) or
//    OnPersonTurn (person) -> ... the member calls TurnFinish(extraTurn) when the action is over
//    -> game over mark, or the next turn. Phases: NextTurnEvent sets PHASE_ANNOUNCING, the
//    arrival PHASE_COMPUTER or PHASE_PERSON; the member sets PHASE_ANIMATING while a throw or
//    move runs (SetPhase); SetGameOver(true) sets PHASE_GAME_OVER. Touches test CanPersonAct().
//  - anything timed that moves the game on goes through ScheduleDelayed, so it waits under
//    dialogs and is dropped on restart, load and exit.
//  - saved games: override ExecuteSave/ExecuteLoad; a load rebuilds the cycle through
//    EditCycle() (Clear, AddPlayer, SetTurn), then calls NextTurnEvent(true) or SetGameOver(true).
class MxPartyScene : public MxGameScene
{
public:
    const MxTurnCycle& GetCycle() const { return m_cycle; }
    int GetNowTurnPlayerIndex() const { return m_cycle.GetNowTurnPlayerIndex(); }
    bool IsComputerSeat(int seat) const { return m_cycle.IsComputer(seat); }
    // Seats in the order they finished (first place first).
    const std::vector<int>& GetRanking() const { return m_ranking; }
    bool IsGamePaused() const { return m_gamePaused; }
    bool IsGameOverShown() const { return m_gameOverShown; }
    // The game's own end test.
    virtual bool IsGameOver() const = 0;

    // Restart button: refused (message) while IsRestartAllowed is false, else the set-up dialog
    // opens over the paused game.
    void DoReStart();
    // Pieces, flags and the member's moving parts stop (OnGamePaused) or go on.
    void SetPauseGame();
    void SetResumeGame();

protected:
    MxPartyScene(stGameSceneConfig config, stPartyConfig party);

    // --- shared operations
    // Announces the seat on turn: every flag hidden, OnTurnAnnounced, the seat's flag slides,
    // then TurnFlagFinish. newTurn is false for an extra throw in the same turn.
    void NextTurnEvent(bool newTurn);
    // End of the flag slide (or called at once by a member that places the flag itself).
    void TurnFlagFinish();
    // The current action is over: game over, the same seat again, or the next seat that may play.
    void TurnFinish(bool extraTurn);
    void SetGameOver(bool over);
    // Enters a seat into the ranking once; its place (1-based), or 0 when it was already ranked.
    int AddRanking(int seat);
    void ClearRanking();
    void OpenStartDialog();
    void SetTurnFlags(std::vector<eng::Node*> flags) { m_flags = std::move(flags); }
    void SetGameOverMark(eng::Node* mark) { m_gameOverMark = mark; }
    MxTurnCycle& EditCycle() { return m_cycle; }
    const stPartyConfig& GetPartyConfig() const { return m_party; }

    // --- hooks
    // A new set-up dialog (owner: this scene), not yet added.
    virtual eng::Ptr<MxModalLayer> CreateStartDialog() = 0;
    // A game begins with the dialog's values (seats first, then options); the cycle is already
    // rebuilt from the seats, the ranking cleared and the game-over mark hidden.
    virtual void StartGame(const std::vector<int>& values) = 0;
    // The seat on turn acts for the computer (called when no dialog is open).
    virtual void DoComputerTurn(int /*seat*/) {}
    // Before the flag slides: turn text, tints, markers.
    virtual void OnTurnAnnounced(int /*seat*/, bool /*newTurn*/) {}
    // The flag has arrived: true when the member takes this turn itself (an injured seat loses
    // it, a pending trip); false lets the computer act or the person play.
    virtual bool OnTurnFlagArrived(int /*seat*/) { return false; }
    // A person's turn begins.
    virtual void OnPersonTurn(int /*seat*/) {}
    // Whether the seat on turn may play; others are stepped over by TurnFinish.
    virtual bool CanSeatPlay(int /*seat*/) const { return true; }
    virtual bool IsRestartAllowed() const { return true; }
    // A seat entered the ranking: show its mark.
    virtual void OnRanked(int /*place*/, int /*seat*/) {}
    // The game-over mark was shown (true) or hidden.
    virtual void OnGameOverChanged(bool /*over*/) {}
    // SetPauseGame / SetResumeGame: the member's pieces and throwing objects.
    virtual void OnGamePaused(bool /*paused*/) {}

    // MxGameScene hooks taken here.
    bool IsSaveLoadAllowed(bool save) const override;
    void OnSaveLoadRefused() override;
    void OnSetPlayers(const std::vector<int>& values) override;
    void OnStartCancelled() override;
    // Opening with no game to continue, or "new game" chosen: the set-up dialog.
    void OnNewGame() override;

private:
    void ScheduleComputerTurn();

    stPartyConfig m_party;
    MxTurnCycle m_cycle;
    std::vector<int> m_ranking;
    std::vector<eng::Node*> m_flags; // children
    eng::Node* m_gameOverMark = nullptr;
    bool m_gamePaused = false;
    bool m_gameOverShown = false;
};
