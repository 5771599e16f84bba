#pragma once

#include "bull/MxBullRule.h"
#include "scene/MxTurnCycle.h"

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

    // One piece with its pictures.
    struct MxChar
    {
        eng::Sprite* sprite = nullptr;
        eng::Sprite* cpu = nullptr;
        eng::Sprite* active = nullptr;
        int seat = 0;
        int index = 0;
        int point = BULL_POINT_HOME;
        int settled = BULL_POINT_HOME;
        bool arrived = false;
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
    void SetMarkEffect(eng::Sprite* sprite);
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
    MxChar* GetCharFromSprite(eng::Node* sprite);
    void ExecuteSave(const std::string& fileName, int slot);
    void ExecuteLoad(const std::string& fileName, int slot);
    void DoSave();
    void DoLoad();
    void DoReStart();
    void DoToMain();
    void DoRuleDesc();
    void DoMute();

    // Read-only state for the screen's tests.
    const MxTurnCycle& GetCycle() const { return m_cycle; }
    int GetNowTurnPlayerIndex() const { return m_cycle.GetNowTurnPlayerIndex(); }
    const MxChar& GetChar(int seat, int index) const { return m_char[seat][index]; }
    const std::vector<int>& GetPending() const { return m_pending; }
    const std::vector<int>& GetRanking() const { return m_rank; }
    bool IsBusy() const { return m_busy; }
    bool IsUnitMoveTime() const { return m_moveTime; }
    bool IsGameOver() const;
    static eng::Vec2 PointPosition(int point);
    static eng::Vec2 SeatPlace(int seat);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    MxBullScene() = default;
    bool Init();
    void InitSprites();
    void InitButtons();
    void InitLabels();
    void ClearGame();
    void OpenStartDialog();
    void OpenSaveLoadDialog(bool save);
    void PlayEffect(const char* effect) const;
    bool IsMuted() const;
    std::vector<MxBullRule::stUnit> Snapshot() const;
    MxChar* FromSnapshot(const std::vector<MxBullRule::stUnit>& units, int position);
    void WaitThrow();
    void StartMovePhase();
    void AfterMove();
    void StepNext();
    void SendHome(MxChar& piece);
    void ShowRank(int seat);
    void FinishGame();
    void ShowSystemMessage(const std::string& text);
    eng::Vec2 HomeOf(const MxChar& piece) const;

    MxBullRule m_rule;
    MxTurnCycle m_cycle{SEAT_COUNT, SEAT_COUNT};
    MxChar m_char[SEAT_COUNT][BULL_PIECE_COUNT];
    std::vector<int> m_pending;
    std::vector<int> m_rank;
    std::vector<int> m_path;
    std::vector<MxChar*> m_moving;
    MxChar* m_selected = nullptr;
    int m_throwsLeft = 0;
    int m_lastResult = -1;
    bool m_captured = false;
    bool m_busy = false;
    bool m_moveTime = false;
    bool m_paused = true;
    bool m_shown = false;
    bool m_observing = false;
    bool m_sheet = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    eng::Model* m_stick[4] = {};
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_target[BULL_POINT_COUNT] = {};
    eng::Sprite* m_resultMark[BULL_RESULT_COUNT] = {};
    eng::Sprite* m_signOn[BULL_RESULT_COUNT] = {};
    eng::Label* m_signCount[BULL_RESULT_COUNT] = {};
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Label* m_rankMark[SEAT_COUNT] = {};
    eng::Sprite* m_oneMore = nullptr;
    eng::Sprite* m_arrivedMark = nullptr;
    eng::Sprite* m_completeMark = nullptr;
    eng::Sprite* m_ring = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_collision = nullptr;
    eng::Sprite* m_gameOver = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
