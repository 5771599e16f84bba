#pragma once

#include "core/MxAiLevel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The Zobrist key of one code on one cell: a fixed pseudo-random 64-bit value, so every game's
// hash is the XOR of the keys of its occupied cells (plus whatever else decides the position).
inline uint64_t MxZobristKey(uint32_t cell, uint32_t code)
{
    uint64_t z = (static_cast<uint64_t>(cell) << 16 | code) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Iterative-deepening negamax alpha-beta over a copyable position type P, with a transposition
// table, move ordering (table move, killers, the position's own hint), an optional capture
// search at the horizon, a time budget, a node limit and a cancel flag read from another
// thread. P provides:
//   using Move = ...;                                  (default-constructible, operator==)
//   void GenerateMoves(std::vector<Move>& out) const;  legal moves of the side to move
//   void Play(const Move& move);                       makes the move, hands the turn on
//   bool IsTerminal(int& outcome) const;               game over; outcome +1 / 0 / -1 for the side to move
//   int Evaluate() const;                              side to move's view, well inside +-WIN_SCORE / 2
//   uint64_t GetHash() const;
//   int GetOrderScore(const Move& move) const;         larger is tried first
//   bool IsNoisy(const Move& move) const;              searched past the horizon (captures); may be always false
template <class P>
class MxAlphaBeta
{
public:
    using Move = typename P::Move;
    static constexpr int WIN_SCORE = 1000000;
    static constexpr int INFINITE_SCORE = WIN_SCORE + 1000;

    explicit MxAlphaBeta(int tableBits = 17) : m_table(size_t(1) << tableBits), m_tableMask((size_t(1) << tableBits) - 1) {}

    // Chooses a move for the side to move of `root`. False when it has none (or the game is over).
    bool Search(const P& root, const stMxAiLimits& limits, uint32_t seed, const std::atomic<bool>* cancel,
                Move& best)
    {
        const auto start = std::chrono::steady_clock::now();
        m_result = stMxAiResult();
        m_limits = limits;
        m_cancel = cancel;
        m_stop = false;
        m_nodes = 0;
        m_deadline = start + std::chrono::milliseconds(limits.timeMs);
        std::fill(m_table.begin(), m_table.end(), stEntry());
        m_killers.assign(kMaxPly, {Move(), Move()});
        std::mt19937 random(seed);

        std::vector<Move> moves;
        int outcome = 0;
        if (root.IsTerminal(outcome))
            return false;
        root.GenerateMoves(moves);
        if (moves.empty())
            return false;
        // Shuffled before the stable ordering, so moves of equal merit vary with the seed.
        std::shuffle(moves.begin(), moves.end(), random);
        std::stable_sort(moves.begin(), moves.end(), [&root](const Move& a, const Move& b) {
            return root.GetOrderScore(a) > root.GetOrderScore(b);
        });

        Move chosen = moves.front();
        int chosenScore = 0;
        const int maxDepth = std::max(1, std::min(limits.maxDepth, kMaxPly - 8));
        for (int depth = 1; depth <= maxDepth && !m_stop; ++depth)
        {
            int alpha = -INFINITE_SCORE;
            size_t bestIndex = 0;
            bool complete = true;
            for (size_t i = 0; i < moves.size(); ++i)
            {
                P child = root;
                child.Play(moves[i]);
                int score;
                if (i == 0)
                    score = -Negamax(child, depth - 1, -INFINITE_SCORE, -alpha, 1);
                else
                {
                    score = -Negamax(child, depth - 1, -alpha - 1, -alpha, 1);
                    if (score > alpha && !m_stop)
                        score = -Negamax(child, depth - 1, -INFINITE_SCORE, -alpha, 1);
                }
                if (m_stop)
                {
                    complete = false;
                    break;
                }
                if (score > alpha)
                {
                    alpha = score;
                    bestIndex = i;
                }
            }
            // A depth cut short still counts when its first (previous best) move was searched
            // and something at least as good was found.
            if (!complete && bestIndex == 0)
                break;
            std::rotate(moves.begin(), moves.begin() + bestIndex, moves.begin() + bestIndex + 1);
            chosen = moves.front();
            chosenScore = alpha;
            if (complete)
                m_result.depth = depth;
            if (alpha >= WIN_SCORE - kMaxPly || alpha <= -WIN_SCORE + kMaxPly)
                break; // the outcome is forced either way
        }

        m_result.weakened = false;
        if (moves.size() > 1 && limits.weakPercent > 0 &&
            static_cast<int>(random() % 100) < limits.weakPercent)
        {
            chosen = moves[1 + random() % (moves.size() - 1)];
            m_result.weakened = true;
        }
        best = chosen;
        m_result.found = true;
        m_result.score = chosenScore;
        m_result.nodes = m_nodes;
        m_result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return true;
    }

    const stMxAiResult& GetResult() const { return m_result; }

private:
    static constexpr int kMaxPly = 96;
    static constexpr int kNoisyDepth = 6;
    enum : uint8_t
    {
        BOUND_NONE = 0,
        BOUND_EXACT = 1,
        BOUND_LOWER = 2,
        BOUND_UPPER = 3
    };
    struct stEntry
    {
        uint64_t key = 0;
        Move move = Move();
        int score = 0;
        int16_t depth = -1;
        uint8_t bound = BOUND_NONE;
    };

    bool IsOutOfBudget()
    {
        if ((m_nodes & 255) != 0)
            return m_stop;
        if ((m_cancel && m_cancel->load(std::memory_order_relaxed)) ||
            (m_limits.nodeLimit > 0 && m_nodes >= m_limits.nodeLimit) ||
            (m_limits.timeMs > 0 && std::chrono::steady_clock::now() >= m_deadline))
            m_stop = true;
        return m_stop;
    }

    // Win scores are stored relative to the node so they mean the same at any ply.
    static int ToTable(int score, int ply)
    {
        return score >= WIN_SCORE - kMaxPly ? score + ply : score <= -WIN_SCORE + kMaxPly ? score - ply : score;
    }
    static int FromTable(int score, int ply)
    {
        return score >= WIN_SCORE - kMaxPly ? score - ply : score <= -WIN_SCORE + kMaxPly ? score + ply : score;
    }

    void Order(const P& pos, std::vector<Move>& moves, const Move* tableMove, int ply) const
    {
        std::vector<std::pair<int, size_t>> keyed(moves.size());
        for (size_t i = 0; i < moves.size(); ++i)
        {
            int key = pos.GetOrderScore(moves[i]);
            if (tableMove && moves[i] == *tableMove)
                key = INFINITE_SCORE;
            else if (moves[i] == m_killers[ply].first)
                key += 1000;
            else if (moves[i] == m_killers[ply].second)
                key += 999;
            keyed[i] = {key, i};
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const std::pair<int, size_t>& a, const std::pair<int, size_t>& b) { return a.first > b.first; });
        std::vector<Move> sorted;
        sorted.reserve(moves.size());
        for (const auto& k : keyed)
            sorted.push_back(moves[k.second]);
        moves.swap(sorted);
    }

    int Negamax(const P& pos, int depth, int alpha, int beta, int ply)
    {
        ++m_nodes;
        if (IsOutOfBudget())
            return 0;
        int outcome = 0;
        if (pos.IsTerminal(outcome))
            return outcome > 0 ? WIN_SCORE - ply : outcome < 0 ? -WIN_SCORE + ply : 0;
        if (depth <= 0 || ply >= kMaxPly - 1)
            return Noisy(pos, alpha, beta, ply, kNoisyDepth);

        const uint64_t hash = pos.GetHash();
        stEntry& entry = m_table[hash & m_tableMask];
        const Move* tableMove = nullptr;
        if (entry.key == hash && entry.bound != BOUND_NONE)
        {
            tableMove = &entry.move;
            if (entry.depth >= depth)
            {
                const int stored = FromTable(entry.score, ply);
                if (entry.bound == BOUND_EXACT || (entry.bound == BOUND_LOWER && stored >= beta) ||
                    (entry.bound == BOUND_UPPER && stored <= alpha))
                    return stored;
            }
        }

        std::vector<Move> moves;
        pos.GenerateMoves(moves);
        if (moves.empty())
            return pos.Evaluate(); // the game's own pass rule is not ours to invent
        Move tableCopy = tableMove ? *tableMove : Move();
        Order(pos, moves, tableMove ? &tableCopy : nullptr, ply);

        const int alphaStart = alpha;
        int bestScore = -INFINITE_SCORE;
        Move bestMove = moves.front();
        for (size_t i = 0; i < moves.size(); ++i)
        {
            P child = pos;
            child.Play(moves[i]);
            int score;
            if (i == 0)
                score = -Negamax(child, depth - 1, -beta, -alpha, ply + 1);
            else
            {
                score = -Negamax(child, depth - 1, -alpha - 1, -alpha, ply + 1);
                if (score > alpha && score < beta && !m_stop)
                    score = -Negamax(child, depth - 1, -beta, -alpha, ply + 1);
            }
            if (m_stop)
                return 0;
            if (score > bestScore)
            {
                bestScore = score;
                bestMove = moves[i];
            }
            if (score > alpha)
                alpha = score;
            if (alpha >= beta)
            {
                if (!pos.IsNoisy(moves[i]) && !(m_killers[ply].first == moves[i]))
                {
                    m_killers[ply].second = m_killers[ply].first;
                    m_killers[ply].first = moves[i];
                }
                break;
            }
        }

        if (entry.depth <= depth || entry.key != hash)
        {
            entry.key = hash;
            entry.move = bestMove;
            entry.depth = static_cast<int16_t>(depth);
            entry.score = ToTable(bestScore, ply);
            entry.bound = bestScore <= alphaStart ? BOUND_UPPER : bestScore >= beta ? BOUND_LOWER : BOUND_EXACT;
        }
        return bestScore;
    }

    // Past the horizon only noisy moves are followed, with the standing evaluation as a floor.
    int Noisy(const P& pos, int alpha, int beta, int ply, int left)
    {
        const int standing = pos.Evaluate();
        if (left <= 0 || standing >= beta)
            return standing;
        if (standing > alpha)
            alpha = standing;
        std::vector<Move> moves;
        pos.GenerateMoves(moves);
        moves.erase(std::remove_if(moves.begin(), moves.end(), [&pos](const Move& m) { return !pos.IsNoisy(m); }),
                    moves.end());
        if (moves.empty())
            return standing;
        Order(pos, moves, nullptr, ply);
        for (const Move& move : moves)
        {
            ++m_nodes;
            if (IsOutOfBudget())
                return 0;
            P child = pos;
            child.Play(move);
            int outcome = 0;
            int score;
            if (child.IsTerminal(outcome))
                score = outcome > 0 ? -WIN_SCORE + ply + 1 : outcome < 0 ? WIN_SCORE - ply - 1 : 0;
            else
                score = -Noisy(child, -beta, -alpha, ply + 1, left - 1);
            if (m_stop)
                return 0;
            if (score > alpha)
                alpha = score;
            if (alpha >= beta)
                break;
        }
        return alpha;
    }

    std::vector<stEntry> m_table;
    size_t m_tableMask;
    std::vector<std::pair<Move, Move>> m_killers;
    stMxAiLimits m_limits;
    stMxAiResult m_result;
    const std::atomic<bool>* m_cancel = nullptr;
    std::chrono::steady_clock::time_point m_deadline;
    uint64_t m_nodes = 0;
    bool m_stop = false;
};
