#pragma once

#include "diamond/MxDiamondHistory.h"
#include "diamond/MxDiamondRule.h"
#include "scene/MxBoardScene.h"

#include <cstdint>
#include <vector>

namespace eng {
class Scene;
class Sprite;
}

// The diamond game for two players on one device: the rhombus of hexagonal cells, the marks of
// every cell the selected piece can reach, moves animated hop by hop along their route, the
// turn emblem with its twinkling stars, the winner, undo and saved games. The shared
// board-scene machinery does the rest.
class MxDiamondScene : public MxBoardScene
{
public:
    static constexpr int kCells = MX_DIAMOND_CELLS;
    static constexpr float kTouchRadius = 35.0f;

    static eng::Ptr<MxDiamondScene> create();
    // A scene holding a new diamond game layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxDiamondScene"; }

    void DoBack() override;
    bool IsEnableClick(int cell) override;
    void NextTurnEvent(bool announce) override;
    // 32 black, 16 white.
    void WinEvent(int nation) override;
    void UnitSelctEffect(int cell);
    void MovedUnit();
    void RenewGameSprite(bool reset, bool sprites, bool turn);


protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override;
    void InitSprite() override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override {}
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    int GetWinnerSide(int winner) const override;
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    void PlayComputerMove(const MxComputerSearch::Move& codes) override;

private:
    // Takes back the last move; false when there is none or it does not match the board.
    bool UndoOne();
    MxDiamondScene();
    bool Init();
    void InitBoard();
    void InitPieces();
    void InitMarks();
    void InitStars();
    // The first cell whose centre is within the touch radius, else MX_DIAMOND_NO_CELL.
    int FindCell(const eng::Vec2& at) const;
    eng::Sprite* GetPieceSprite(uint8_t code) const;
    void MakeMove(int destination, std::vector<uint8_t> route);
    // One hop of the running move: the last cell of the route.
    void RunHop();
    void ClearSelection();
    void RenewMarks();
    void RenewMarker();
    void TwinkleStars();

    MxDiamondRule m_rule;
    MxDiamondHistory m_history;
    int m_selected = MX_DIAMOND_NO_CELL;
    // Cells still to hop through, destination first; empty when no move is running.
    std::vector<uint8_t> m_route;
    uint8_t m_movingUnit = 0;
    int m_hopCell = MX_DIAMOND_NO_CELL;

    eng::Vec2 m_cellCentre[kCells];
    // Children of this layer.
    eng::Sprite* m_piece[2][MX_DIAMOND_PIECES] = {}; // [0] white, [1] black
    eng::Sprite* m_mark[kCells] = {};
    eng::Sprite* m_stars[10] = {};
    eng::Sprite* m_lastMark = nullptr;
    eng::Sprite* m_selectRing = nullptr;
    eng::Sprite* m_smoke = nullptr;
};
