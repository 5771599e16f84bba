#pragma once

#include <cstdint>

// Direction bits of the square boards: each tile holds the bits of its on-board neighbours.
enum : uint8_t
{
    MX_DIR_LEFT = 1,        // x - 1
    MX_DIR_RIGHT = 2,       // x + 1
    MX_DIR_UP = 4,          // y + 1
    MX_DIR_DOWN = 8,        // y - 1
    MX_DIR_UP_LEFT = 16,    // x - 1, y + 1
    MX_DIR_UP_RIGHT = 32,   // x + 1, y + 1
    MX_DIR_DOWN_LEFT = 64,  // x - 1, y - 1
    MX_DIR_DOWN_RIGHT = 128 // x + 1, y - 1
};

// Step of each direction bit, in bit order 1, 2, 4 ... 128.
extern const int g_DirStepX[8];
extern const int g_DirStepY[8];

// The 8 x 8 move table shared by chess, Reversi and checkers (tile = x + 8 * y).
extern const uint8_t g_MoveTable8x8[64];
