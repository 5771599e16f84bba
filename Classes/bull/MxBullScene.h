#pragma once

#include "bull/MxBullGame.h"
#include "bull/MxBullMarks.h"
#include "bull/MxBullRule.h"
#include "bull/MxBullSticks.h"

#include "engine/base/Types.h"
#include "engine/render/Layer.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class Model;
class ProgressTimer;
class Scene;
class Sprite;
class TouchListener;
}

class MxRulePanel;

// Yut for two to four seats: thrown sticks, pieces along the board's routes, stacking,
// captures and extra throws.
class MxBullScene : public eng::Layer
{
public:
    enum : int
    {
        SEAT_COUNT = 4,
        Z_DIALOG = 10000,
    };

    // The pictures of one piece; where it stands is the game's.
    struct MxChar
    {
        eng::Sprite* sprite = nullptr;
        eng::Sprite* cpu = nullptr;
        eng::Sprite* active = nullptr;
    };

    static eng::Ptr<MxBullScene> create();
    static eng::Ptr<eng::Scene> newScene();
    ~MxBullScene() override;
    const char* typeName() const override { return "MxBullScene"; }

    void DoNotification(const std::string& text);
    void SetStartPlayers(const int* states);
    void NextTurnEvent(bool newTurn);
    void TurnFlagFinish();
    void ForceNextTurnEvent();
    void PlayAI();
    void StickThrowBegin(const eng::Vec2& position);
    void StickThrowEnd(float);
    void SetMarkEffect(int result);
    void SetMarkOneMoreTime();
    void SetMarkArrived();
    void SetMarkComplete();
    void SetMarkGameOver(bool show);
    void RenewJockBoSign(const std::vector<int>& results);
    bool UnitSelectEffect(const eng::Vec2& position);
    bool SelMovePoint(const eng::Vec2& position);
    void SetActiveUnit();
    void ClearEffect();
    void MovedUnit(eng::Node* node);
    void ShowStick(bool show);
    void ExecuteSave(const std::string& fileName, int slot);
    void ExecuteLoad(const std::string& fileName, int slot);
    void DoSave();
    void DoLoad();
    void DoReStart();
    void DoToMain();
    void DoRuleDesc();
    void DoMute();

    // Read-only state for the screen's tests.
    const MxBullGame& GetGame() const { return m_game; }
    int GetNowTurnPlayerIndex() const { return m_game.GetTurnSeat(); }
    const MxChar& GetChar(int seat, int index) const { return m_char[seat][index]; }
    const std::vector<int>& GetPending() const { return m_game.GetPending(); }
    const std::vector<int>& GetRanking() const { return m_game.GetRanking(); }
    bool IsBusy() const { return m_busy; }
    bool IsUnitMoveTime() const { return m_moveTime; }
    bool IsGameOver() const { return m_game.IsGameOver(); }
    bool IsMuted() const { return m_muted; }
    static eng::Vec2 PointPosition(int point);
    static eng::Vec2 SeatPlace(int seat);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    MxBullScene() = default;
    bool Init();
    void InitListeners();
    void InitSprites();
    void InitPieces();
    void InitButtons();
    void InitLabels();
    void ClearView();
    void RenewPieces();
    void RenewRanks();
    void OpenStartDialog();
    void OpenSaveLoadDialog(bool save);
    void PlayEffect(const char* effect) const;
    void WaitThrow();
    void StartMovePhase();
    void AfterMove();
    void StepNext();
    bool ApplyMove(int index, int target);
    void FinishGame();
    void ShowSystemMessage(const std::string& text);
    void OnTouchBegan(const eng::Vec2& at);
    void OnTouchEnded(const eng::Vec2& at);
    eng::Vec2 PlaceOf(int seat, int index) const;
    eng::Vec2 HomeOf(int seat, int index) const;

    MxBullRule m_rule;
    MxBullGame m_game;
    MxChar m_char[SEAT_COUNT][BULL_PIECE_COUNT];
    // The move being animated and how far it has got.
    stBullMoveEvent m_move;
    std::vector<int> m_moving;
    int m_moveFrom = BULL_POINT_HOME;
    size_t m_step = 0;
    stBullThrowEvent m_throw;
    std::vector<int> m_shownPending; // the counters while the sticks fly
    int m_selected = -1; // index in the seat on turn of the piece picked up
    bool m_busy = false;
    bool m_moveTime = false;
    bool m_gaugeRunning = false;
    bool m_muted = false;
    bool m_paused = true;
    bool m_shown = false;
    bool m_observing = false;
    bool m_sheet = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    MxBullSticks m_sticks;
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_target[BULL_POINT_COUNT] = {};
    MxBullMarks m_marks;
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Label* m_rankMark[SEAT_COUNT] = {};
    eng::Sprite* m_ring = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_collision = nullptr;
    eng::Sprite* m_gameOver = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
