#pragma once

#include "bull/MxBullGame.h"
#include "bull/MxBullMarks.h"
#include "bull/MxBullRule.h"
#include "bull/MxBullSticks.h"
#include "scene/MxPartyScene.h"

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace eng {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
}

// Yut for two to four seats: thrown sticks, pieces along the board's routes, stacking,
// captures and extra throws. The game itself is MxBullGame; the scene shows and animates it.
class MxBullScene : public MxPartyScene
{
public:
    enum : int
    {
        SEAT_COUNT = MxBullGame::SEAT_COUNT,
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

    void ForceNextTurnEvent();
    void PlayAI();
    void StickThrowBegin(const eng::Vec2& position);
    void StickThrowEnd(float);
    void SetMarkEffect(int result);
    void SetMarkOneMoreTime();
    void SetMarkArrived();
    void SetMarkComplete();
    void RenewJockBoSign(const std::vector<int>& results);
    bool UnitSelectEffect(const eng::Vec2& position);
    bool SelMovePoint(const eng::Vec2& position);
    void SetActiveUnit();
    void ClearEffect();
    void MovedUnit(eng::Node* node);
    void ShowStick(bool show);
    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    // Throw results are not stored: only a turn with none pending is kept.
    bool IsAutosaveAllowed() const override { return m_game.GetPending().empty(); }
    void ExecuteSave(const std::string& fileName, int slot) override;
    void ExecuteLoad(const std::string& fileName, int slot) override;

    // Read-only state for the screen's tests.
    const MxBullGame& GetGame() const { return m_game; }
    const MxChar& GetChar(int seat, int index) const { return m_char[seat][index]; }
    const std::vector<int>& GetPending() const { return m_game.GetPending(); }
    // A throw, a move, an announcement or the computer is under way.
    bool IsBusy() const;
    bool IsUnitMoveTime() const { return m_moveTime; }
    bool IsGameOver() const override { return m_game.IsGameOver(); }
    static eng::Vec2 PointPosition(int point);
    static eng::Vec2 SeatPlace(int seat);

protected:
    eng::Ptr<MxModalLayer> CreateStartDialog() override;
    void StartGame(const std::vector<int>& values) override;
    void DoComputerTurn(int seat) override;
    void OnTurnAnnounced(int seat, bool newTurn) override;
    bool CanSeatPlay(int seat) const override;
    bool IsRestartAllowed() const override;
    bool IsSaveLoadAllowed(bool save) const override;
    void OnRanked(int place, int seat) override;
    void OnGameOverChanged(bool over) override;
    void OnStartCancelled() override;
    void OnSaveLoadOpened(bool save) override;
    void OnSaveLoadClosed() override;
    void OnToMainAsked() override;
    void OnToMainCancelled() override;
    bool OnTouchBegan(const eng::Vec2& world) override;
    void OnTouchEnded(const eng::Vec2& world) override;
    void OnKeyReleased(eng::KeyCode key) override;

private:
    MxBullScene();
    bool Init();
    void InitSprites();
    void InitPieces();
    void InitButtons();
    void InitLabels();
    void ClearView();
    void RenewPieces();
    void SyncCycle(bool seats);
    void WaitThrow();
    void StartMovePhase();
    void AfterMove();
    void StepNext();
    bool ApplyMove(int index, int target);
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
    int m_selected = -1;             // index in the seat on turn of the piece picked up
    bool m_moveTime = false;
    bool m_gaugeRunning = false;

    MxBullSticks m_sticks;
    MxBullMarks m_marks;
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_target[BULL_POINT_COUNT] = {};
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Label* m_rankMark[SEAT_COUNT] = {};
    eng::Sprite* m_ring = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_collision = nullptr;
    eng::Sprite* m_gameOver = nullptr;
};
