#pragma once

#include "runman/MxRunmanRule.h"
#include "runman/MxRunmanWallMgr.h"

#include "engine/base/Types.h"

#include <memory>
#include <vector>

namespace eng {
class Node;
class Sprite;
}

class MxRunmanWallLayer;

// The wall race's board on screen: the ground cells, the grid tint, the castle, the wall
// pictures drawn from the board's marks and the markers of the offered steps.
class MxRunmanBoardView
{
public:
    static constexpr float kCell = 60.0f;

    explicit MxRunmanBoardView(eng::Node* board);
    ~MxRunmanBoardView();

    // The centre of a cell in design coordinates.
    static eng::Vec2 GetTilePosition(int i);
    // The cell under a design point, -1 off the board.
    static int GetTileIndex(const eng::Vec2& point);
    // The lower-left corner of the 600 x 600 board.
    static eng::Vec2 GetOrigin();

    // Ground, grid tint (with the grid option), castle, wall pictures and step markers.
    void Build(bool grid);
    // Every cell's wall picture drawn anew from the marks.
    void ShowWalls(const MxRunmanRule& rule);
    // The wall pictures of the given cells drawn anew.
    void RenewWalls(const MxRunmanRule& rule, const std::vector<int>& cells);
    void ShowStepMarkers(const std::vector<int>& cells);
    void HideStepMarkers();

private:
    void RenewWall(const MxRunmanRule& rule, int cell);

    eng::Node* m_board;
    std::unique_ptr<MxRunmanWallLayer> m_wallLayer;
    MxRunmanWallMgr m_wallMgr;
    // Nodes of the tree, owned by it.
    eng::Sprite* m_wall[MxRunmanRule::TILE_COUNT] = {};
    eng::Sprite* m_stepMarker[4] = {};
};
