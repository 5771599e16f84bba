#pragma once

#include <cstdint>

// The strength a computer side plays at.
enum class MxAiLevel : uint8_t
{
    EASY = 0,
    MEDIUM = 1,
    HARD = 2
};

// What one search may spend. A zero time or node limit means none; `weakPercent` is the share
// of moves (0..100) in which the search deliberately plays a worse root move than its best.
struct stMxAiLimits
{
    int maxDepth = 64;
    int timeMs = 0;
    uint64_t nodeLimit = 0;
    int weakPercent = 0;
};

// What the last search did.
struct stMxAiResult
{
    bool found = false;   // a move was chosen
    bool weakened = false; // the chosen move is a deliberately weaker one
    int score = 0;        // of the best move, side to move's view, at the last finished depth
    int depth = 0;        // last depth searched to the end
    uint64_t nodes = 0;
    double seconds = 0.0;
};
