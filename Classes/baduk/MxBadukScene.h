#pragma once

#include "baduk/MxBadukHistory.h"
#include "baduk/MxBadukRule.h"
#include "scene/MxBoardScene.h"
#include "scene/MxLineBoard.h"

namespace eng {
class Label;
class Scene;
class Sprite;
}

// Go for two players on one device, or against the computer: the 19 x 19 board, handicap, ko,
// self-capture, undo, the magnifier under the finger, counting with dead stones and territory,
// time limits and saved games. The shared board-scene machinery does the rest.
class MxBadukScene : public MxBoardScene
{
public:
    // Taken from the rule class, so the sprite arrays below have one slot for each point the rules
    // know.
    static constexpr int kPoints = MxBadukRule::POINT_COUNT;
    static constexpr int kBoardLine = MxBadukRule::BOARD_SIZE;
    static constexpr float kCell = 30.0f;
    // The middle of the points 0..360: row 9, column 9 counted from 0, which is 9 * 19 + 9.
    static constexpr int kCentrePoint = 180;
    // Row 3, column 3 on the same count, 3 * 19 + 3.
    static constexpr int kHandicapMovePoint = 60;

    static eng::Ptr<MxBadukScene> create();
    // A scene holding a new Go layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxBadukScene"; }

    void DoBack() override;
    void DoAccounts();
    void DoAccountsNo();
    void MovedUnit();
    void RenewMiniMap(int point);
    void RenewHouse();
    void RenewDieCount();
    void RenewGameSprite();

    bool IsCounting() const { return m_counting; }

protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override;
    void InitSprite() override;
    void InitLabel() override;
    void InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& items) override;
    void InitRuleControl(std::vector<eng::Ptr<eng::MenuItem>>& items) override;
    void SetRuleControlEnabled(bool enabled) override;
    void ResetRuleControl() override;
    bool OnBoardTouchBegan(const eng::Vec2& at) override;
    void OnBoardTouchMoved(const eng::Vec2& at) override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override;
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    int GetWinnerSide(int winner) const override;
    void RenewTurnInfo() override { RenewDieCount(); }
    void RenewLastMoveMarker() override;
    bool IsBoardSaveLoadAllowed() const override { return !m_counting; }
    bool GetResultScore(std::string& black, std::string& white) const override;
    bool IsComputerHeld() const override { return m_counting; }
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    void PlayComputerMove(const MxComputerSearch::Move& codes) override;
    bool IsClockAllowed() const override { return !m_counting; }
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;

private:
    std::string CountText(int turns) const;
    MxBadukScene();
    bool Init();
    void InitDieCounter(int row, const char* stone, eng::Label*& counter);
    void PlaceStone(int point);
    void TapDeadStone(int point);
    void ShowKoMessage();
    void LeaveCounting();
    void SetAccountItems(bool counting);
    void HideStone(int point);
    bool UndoOne();
    // The computer would end the game: counting begins with the stones it holds dead marked.
    void ProposeCount(const std::vector<int>& dead);
    void Resign(uint8_t colour);

    MxBadukRule m_rule;
    MxBadukHistory m_history;
    int m_ruleSetting = 0;
    int m_koPoint = -1;
    bool m_counting = false;
    // The history length at which counting was left on the computer's turn: it must play on.
    int m_countRefusedAt = -1;
    MxLineBoard m_lineBoard;

    // Children of this layer.
    eng::Sprite* m_white[kPoints] = {};
    // White and black have separate slots, indexed by point and null until filled.
    eng::Sprite* m_black[kPoints] = {};
    eng::Sprite* m_house[kPoints] = {};
    eng::Sprite* m_lastMark = nullptr;
    eng::Label* m_lostBlack = nullptr;
    eng::Label* m_lostWhite = nullptr;
    eng::MenuItemLabel* m_accountsItem = nullptr;
    eng::MenuItemLabel* m_accountsNoItem = nullptr;
    eng::MenuItemToggle* m_ruleToggle = nullptr;
};
