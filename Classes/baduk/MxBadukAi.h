#pragma once

#include "baduk/MxBadukBoard.h"

#include <atomic>
#include <cstdint>
#include <vector>

class MxBadukRule;

// What the computer needs to know of a Go position.
struct stBadukAiPosition
{
    uint8_t board[MxBadukBoard::POINT_COUNT] = {};
    int koPoint = -1;
    uint8_t toMove = MxBadukBoard::BLACK;
    // Stones each side has lost so far, as the capture counters show them.
    int lostWhite = 0;
    int lostBlack = 0;
    // Added to white's score.
    double komi = 6.5;
    bool opponentPassed = false;
    // False when the other side has just refused to end the game: the computer must play.
    bool mayPass = true;
    // Moves played so far; late in a game the computer passes instead of filling settled areas.
    int moveNumber = 0;
};

struct stBadukAiMove
{
    int point = -1; // -1 with pass or resign
    bool pass = false;
    bool resign = false;
    // A deliberately weaker move (easy level) instead of the best one found.
    bool weakened = false;
    bool cancelled = false;
    double winRate = 0.5; // of the side to move, for the move chosen by the search
    int playouts = 0;
};

// The Go opponent: a Monte-Carlo tree search with all-moves-as-first values and simple knowledge
// (captures, escapes, no self-atari, no first-line moves in empty areas). Playouts follow the
// game's rules (self-capture allowed, its ko) and never fill their own eyes; a game is counted
// by area corrected by the stones each side placed, which is what the territory count gives when
// both sides play in turn. One search at a time per object; Search may run on a worker thread and
// stops at once when the flag it is given turns true. The same seed, level and position give the
// same move as long as the playout limit, not the time budget, ends the search.
class MxBadukAi
{
public:
    enum Level : int
    {
        LEVEL_EASY = 0,
        LEVEL_MEDIUM = 1,
        LEVEL_HARD = 2,
    };

    struct stLimits
    {
        int playouts;
        int timeMs;
        // Share of moves replaced by a random reasonable move.
        double weakShare;
        // Resigns when the best move wins less often than this (after enough moves).
        double resignBelow;
    };

    explicit MxBadukAi(int level = LEVEL_MEDIUM, uint32_t seed = 1u);

    int GetLevel() const { return m_level; }
    const stLimits& GetLimits() const { return m_limits; }
    void SetLimits(const stLimits& limits) { m_limits = limits; }
    static stLimits GetLevelLimits(int level);

    stBadukAiMove Search(const stBadukAiPosition& position, const std::atomic<bool>* cancel = nullptr);

    // The position of the game in `rule` after `turnCount` history entries under rule setting
    // `ruleSetting` (komi only for setting 0); the side to move follows the history's parity.
    static stBadukAiPosition MakePosition(const MxBadukRule& rule, int turnCount, int ruleSetting,
                                          bool opponentPassed = false);
    // Stones that playouts from the position mostly lose: the computer's proposal for counting.
    // A cancel flag turning true ends the playouts early; the guess then rests on those played.
    static std::vector<int> GuessDeadStones(const stBadukAiPosition& position, int playouts, uint32_t seed,
                                            const std::atomic<bool>* cancel = nullptr);

private:
    struct stNode
    {
        float wins;
        float raveWins;
        int32_t visits;
        int32_t raveVisits;
        int32_t firstChild;
        int16_t childCount;
        int16_t move;
    };

    uint32_t NextRandom();
    void Expand(int node, const MxBadukBoard& board, uint8_t colour, int lastMove);
    int SelectChild(int node) const;
    // Plays to the end from `board`; returns 1 when black wins, 0 when white does, 0.5 for a tie.
    float Playout(MxBadukBoard& board, uint8_t colour, int lastMove, int plies);
    int ChoosePlayoutMove(const MxBadukBoard& board, uint8_t colour, int lastMove);
    bool IsReasonable(const MxBadukBoard& board, int point, uint8_t colour) const;
    void RecordPlay(int point, uint8_t colour);

    int m_level;
    stLimits m_limits;
    uint64_t m_seed;
    uint64_t m_random;
    std::vector<stNode> m_nodes;
    double m_scoreOffset = 0.0; // black area minus white area must beat this to win
    // First colour to play each point in the current simulation and at which ply.
    uint8_t m_firstColour[MxBadukBoard::POINT_COUNT] = {};
    int16_t m_firstPly[MxBadukBoard::POINT_COUNT] = {};
    int m_ply = 0;
    // Points owned by black at the end of playouts, for counting and the pass decision.
    int m_blackOwns[MxBadukBoard::POINT_COUNT] = {};
    int m_ownerSamples = 0;
};
