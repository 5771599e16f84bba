/*
 * Runs the turn loop of a game with several seats, leaving the moves themselves to virtual hooks.
 * The start dialog's values reach OnSetPlayers, which resets the old game and calls StartGame.
 * NextTurnEvent announces a seat with a sliding flag, TurnFlagFinish then hands the turn to a
 * person or to the delayed computer move, and TurnFinish ends the game or announces the next turn.
 * m_cycle holds whose turn it is, and the flags, the phase and m_gameOverShown have to be kept in
 * step with it.
 */
#include "scene/MxPartyScene.h"

#include "scene/MxModalLayer.h"

#include "engine/actions/IntervalActions.h"
#include "core/MxSharedResources.h"

#include <algorithm>

namespace {

const char* const kClick = MxRes::kSoundClick;
const char* const kComputerKey = "computer_turn";

} // namespace

MxPartyScene::MxPartyScene(stGameSceneConfig config, stPartyConfig party)
    : MxGameScene(std::move(config)), m_party(party), m_cycle(party.seats, party.maxSkip)
{
}

void MxPartyScene::OnNewGame()
{
    OpenStartDialog();
}

void MxPartyScene::OpenStartDialog()
{
    OpenDialog(CreateStartDialog(), false);
}

// --- set-up

void MxPartyScene::OnSetPlayers(const std::vector<int>& values)
{
    // One value for each seat, followed by the options: 4 seats and 1 option need 5 values. Any
    // other count is ignored and the current game stays as it is.
    if (static_cast<int>(values.size()) != m_party.seats + m_party.options)
        return;
    // DoReStart paused the game behind the dialog; the new one must not begin with paused flags.
    if (m_gamePaused)
        SetResumeGame();
    SetGameOver(false);
    ClearRanking();
    for (eng::Node* flag : m_flags)
        if (flag)
        {
            // A slide left running would end in TurnFlagFinish and start a turn of the old game
            // inside the new one.
            flag->stopAllActions();
            flag->setOpacity(0);
        }
    // The cycle reads only the seat values at the front; StartGame gets the options as well.
    m_cycle.SetStartPlayers(values.data(), m_party.seats);
    SetPhase(ePhase::PHASE_ANNOUNCING);
    StartGame(values);
}

void MxPartyScene::OnStartCancelled()
{
    // An empty cycle means that no game was set up yet, so there is nothing to go back to.
    // Otherwise the game paused by DoReStart goes on.
    if (m_cycle.IsEmpty())
    {
        OnToMain();
        return;
    }
    SetResumeGame();
}

void MxPartyScene::DoReStart()
{
    PlayEffect(kClick);
    if (!IsRestartAllowed())
    {
        OnSaveLoadRefused();
        return;
    }
    OpenStartDialog();
    SetPauseGame();
}

void MxPartyScene::SetPauseGame()
{
    m_gamePaused = true;
    // A paused flag stops in the middle of its slide, which also holds back TurnFlagFinish until
    // the game resumes.
    for (eng::Node* flag : m_flags)
        if (flag)
            flag->pause();
    OnGamePaused(true);
}

void MxPartyScene::SetResumeGame()
{
    m_gamePaused = false;
    for (eng::Node* flag : m_flags)
        if (flag)
            flag->resume();
    OnGamePaused(false);
}

// --- turns

void MxPartyScene::NextTurnEvent(bool newTurn)
{
    // A computer move still waiting from the previous turn must not fire during this one.
    CancelDelayed(kComputerKey);
    for (eng::Node* flag : m_flags)
        if (flag)
        {
            flag->stopAllActions();
            flag->setOpacity(0);
        }
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0)
        return;
    SetPhase(ePhase::PHASE_ANNOUNCING);
    // The last action is over and the next has not begun: a settled state.
    Autosave();
    OnTurnAnnounced(seat, newTurn);
    // There may be fewer flags than seats, or empty entries; such a seat skips the slide and
    // begins its turn at once.
    eng::Node* flag = seat < static_cast<int>(m_flags.size()) ? m_flags[static_cast<size_t>(seat)] : nullptr;
    if (!flag)
    {
        TurnFlagFinish();
        return;
    }
    const eng::Vec2 c = GetVisibleCenter();
    MxTurnCycle::SlideFlag(flag, c + m_party.flagFrom, c + m_party.flagTo, m_party.flagSeconds, m_party.flagDelay,
                           [this] { TurnFlagFinish(); });
}

void MxPartyScene::TurnFlagFinish()
{
    const int seat = GetNowTurnPlayerIndex();
    // The game may have ended, or the seat been cleared, while the flag was sliding.
    if (seat < 0 || m_gameOverShown || IsGameOver())
        return;
    // A hook that returns true takes over the turn, and the phase stays at announcing.
    if (OnTurnFlagArrived(seat))
        return;
    if (m_cycle.IsComputer(seat))
    {
        ScheduleComputerTurn();
        return;
    }
    SetPhase(ePhase::PHASE_PERSON);
    OnPersonTurn(seat);
}

void MxPartyScene::ScheduleComputerTurn()
{
    SetPhase(ePhase::PHASE_COMPUTER);
    const int seat = GetNowTurnPlayerIndex();
    // A delayed call waits while a dialog or the rule text is up, and a restart or load drops it.
    ScheduleDelayed(
        m_party.computerDelay,
        [this, seat] {
            // Checked again because the turn or the kind of player may have changed during the
            // delay.
            if (GetNowTurnPlayerIndex() == seat && m_cycle.IsComputer(seat) && !m_gameOverShown)
                DoComputerTurn(seat);
        },
        kComputerKey);
}

void MxPartyScene::TurnFinish(bool extraTurn)
{
    // Tested before the extra turn, so a winning move that also earns another turn still ends the
    // game.
    if (IsGameOver())
    {
        SetGameOver(true);
        return;
    }
    if (extraTurn)
    {
        // The cycle is not advanced, so the same seat is announced again, with newTurn false.
        NextTurnEvent(false);
        return;
    }
    m_cycle.Advance([this](int seat) { return CanSeatPlay(seat); });
    NextTurnEvent(true);
}

// --- the end

void MxPartyScene::SetGameOver(bool over)
{
    m_gameOverShown = over;
    if (over)
    {
        CancelDelayed(kComputerKey);
        SetPhase(ePhase::PHASE_GAME_OVER);
        // No seat is on turn any more.
        for (eng::Node* flag : m_flags)
            if (flag)
            {
                flag->stopAllActions();
                flag->setOpacity(0);
            }
        Autosave();
    }
    if (m_gameOverMark)
    {
        // Stopped in both cases: it ends the endless blinking for a new game and keeps a repeated
        // game over from running two at once.
        m_gameOverMark->stopAllActions();
        m_gameOverMark->setOpacity(0);
        if (over)
            m_gameOverMark->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f))));
    }
    OnGameOverChanged(over);
}

int MxPartyScene::AddRanking(int seat)
{
    // A seat is ranked once: the first call for seat 2 may return place 1, a second returns 0 and
    // does not reach OnRanked.
    if (std::find(m_ranking.begin(), m_ranking.end(), seat) != m_ranking.end() ||
        static_cast<int>(m_ranking.size()) >= m_party.seats)
        return 0;
    m_ranking.push_back(seat);
    const int place = static_cast<int>(m_ranking.size());
    OnRanked(place, seat);
    return place;
}

void MxPartyScene::ClearRanking()
{
    m_ranking.clear();
}

// --- save and load

bool MxPartyScene::IsSaveLoadAllowed(bool save) const
{
    return MxGameScene::IsSaveLoadAllowed(save);
}

void MxPartyScene::OnSaveLoadRefused()
{
    // Also shown when DoReStart is refused, not only for saving and loading.
    ShowSystemMessage(Text("ID_STR_ENABLE_PLAYER_TURN"), m_party.refusalSeconds, MSG_SHOW_FADE);
}
