#pragma once

#include "snake_dice/MxSnakeDiceRule.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {
class Label;
class Node;
class Sprite;
}

// The drawn board of snakes and ladders: 100 tiles in serpentine rows, their numbers, the
// optional grid, and the pictures of the event tiles, snakes and ladders of a board.
class MxSnakeDiceBoardView
{
public:
    static constexpr float kCell = 60.0f;

    // Builds the tiles under `board` (a node of the scene, which owns what is added).
    MxSnakeDiceBoardView(eng::Node* board, bool grid);

    // Centre of a tile in design coordinates, and the tile whose cell holds a point (-1 off).
    static eng::Vec2 GetTilePosition(int tile);
    static int GetTileIndexFromPos(const eng::Vec2& position);
    static int GetNearTileIndexFromPos(const eng::Vec2& position, float radius);
    static eng::Ptr<eng::Label> MakeNumberLabel(const char* atlas, int width, int height, float fallbackSize);

    // Draws the board's tile pictures, snakes and ladders again.
    void Renew(const MxSnakeDiceRule& board);
    eng::Sprite* GetTile(int tile) const { return m_tile[tile < 0 ? 0 : (tile > 99 ? 99 : tile)]; }

private:
    void BuildGrid();
    void BuildTiles();

    eng::Node* m_board = nullptr;
    eng::Node* m_attrLayer = nullptr;
    eng::Sprite* m_tile[SNAKE_TILE_COUNT] = {};
};
