#pragma once

#include "five/MxFiveHistory.h"
#include "five/MxFiveRule.h"
#include "scene/MxBoardScene.h"
#include "scene/MxLineBoard.h"

namespace eng {
class Scene;
class Sprite;
}

// Five in a row for two players on one device: the 15 x 15 board, the per-colour double-three
// and six-in-a-row options (changeable during play), undo, the magnifier under the finger and
// saved games. The shared board-scene machinery does the rest.
class MxFiveScene : public MxBoardScene
{
public:
    static constexpr int kPoints = MxFiveRule::POINT_COUNT;
    static constexpr int kBoardLine = MxFiveRule::BOARD_SIZE;
    static constexpr float kCell = 40.0f;
    static constexpr int kCentrePoint = 112;
    static constexpr int kMaxWinLine = 6;

    // The option toggles, in caption order.
    enum : int
    {
        TAG_BLACK_3X3 = 24,
        TAG_BLACK_6ARRANGE = 25,
        TAG_WHITE_3X3 = 26,
        TAG_WHITE_6ARRANGE = 27,
    };

    static eng::Ptr<MxFiveScene> create();
    // A scene holding a new five-in-a-row layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxFiveScene"; }

    void DoBack() override;
    void MovedUnit();
    void RenewMiniMap(int point);
    void RenewGameSprite();

protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override;
    void InitSprite() override;
    void InitRuleControl(std::vector<eng::Ptr<eng::MenuItem>>& items) override;
    // The options stay usable during play: a change counts from the next check on.
    void SetRuleControlEnabled(bool /*enabled*/) override {}
    void ResetRuleControl() override;
    bool OnBoardTouchBegan(const eng::Vec2& at) override;
    void OnBoardTouchMoved(const eng::Vec2& at) override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override;
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    int GetWinnerSide(int winner) const override;
    void RenewLastMoveMarker() override;
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    void PlayComputerMove(const MxComputerSearch::Move& codes) override;

private:
    MxFiveScene();
    bool Init();
    void PlaceStone(int point);
    // Takes back the last stone; false when there is none.
    bool UndoOne();
    void Show3x3Message();
    void ShowWinLine();
    void HideWinLine();
    int GetOption(int tag) const;
    void SetOption(int tag, int value);

    MxFiveRule m_rule;
    MxFiveHistory m_history;
    MxLineBoard m_lineBoard;

    // Children of this layer.
    eng::Sprite* m_white[kPoints] = {};
    eng::Sprite* m_black[kPoints] = {};
    eng::Sprite* m_winMark[kMaxWinLine] = {};
    eng::Sprite* m_lastMark = nullptr;
    eng::MenuItemToggle* m_optionToggle[4] = {};
};
