#pragma once

#include "puzzle/MxPuzzleRule.h"

#include "engine/base/Types.h"

#include <vector>

namespace eng {
class Node;
class Sprite;
}

class MxPuzzleGame;

// The shape puzzle's board on screen: backdrop and pattern, the 400 squares with the grid
// tint, walls, placed squares in the seats' colours, the attach hints of the seat on turn,
// the out marks and the hint markers. Everything it shows comes from the game.
class MxPuzzleBoardView
{
public:
    static constexpr float kCell = 30.0f;

    // `visibleCentre` is the visible screen's centre in the board's coordinates.
    MxPuzzleBoardView(eng::Node* board, const eng::Vec2& visibleCentre);

    // The centre of square i in design coordinates.
    static eng::Vec2 GetTilePosition(int i);
    // The square under a design point, -1 off the board.
    static int GetTileIndex(const eng::Vec2& point);
    static eng::Color3B GetSeatColor(int seat);
    // The seat's square picture.
    static const char* GetTilePicture(int seat);

    void Build(bool grid);
    // Walls and coloured squares as the board holds them, without animation.
    void ShowBoard(const MxPuzzleRule& rule);
    // A new coloured square; `grow` lets it pop in.
    void AddTile(int i, int seat, bool grow);
    // The attach hints of the seat on turn and the out marks over the squares of seats out.
    void ShowMarks(const MxPuzzleGame& game);
    void ShowHint(const std::vector<int>& squares);
    void HideHint();

private:
    void ClearTiles();

    eng::Node* m_board;
    eng::Vec2 m_visibleCentre;
    // Nodes of the tree, owned by it.
    eng::Sprite* m_wall[MxPuzzleRule::TILE_COUNT] = {};
    eng::Sprite* m_attach[MxPuzzleRule::TILE_COUNT] = {};
    eng::Sprite* m_outMark[MxPuzzleRule::TILE_COUNT] = {};
    eng::Sprite* m_placed[MxPuzzleRule::TILE_COUNT] = {};
    eng::Sprite* m_hint[MxPuzzleRule::BOX_SQUARES] = {};
};
