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

// The budgets every alpha-beta game shares: 0.1 s, 0.3 s and 0.7 s a move; only the depths and
// easy's share of weaker moves differ from game to game.
inline stMxAiLimits MxAiLimitsFor(MxAiLevel level, int easyDepth, int mediumDepth, int hardDepth,
                                  int easyWeakPercent)
{
    stMxAiLimits limits;
    switch (level)
    {
    case MxAiLevel::EASY:
        limits.maxDepth = easyDepth;
        limits.timeMs = 100;
        limits.weakPercent = easyWeakPercent;
        break;
    case MxAiLevel::MEDIUM:
        limits.maxDepth = mediumDepth;
        limits.timeMs = 300;
        break;
    case MxAiLevel::HARD:
        limits.maxDepth = hardDepth;
        limits.timeMs = 700;
        break;
    }
    return limits;
}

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
