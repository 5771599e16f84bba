#pragma once

#include "core/MxAiLevel.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

namespace mxcomputer {
// The move a computer class hands back: its own stMove, else a point.
template <class Ai, class = void>
struct stMoveOf
{
    using type = int;
};
template <class Ai>
struct stMoveOf<Ai, std::void_t<typename Ai::stMove>>
{
    using type = typename Ai::stMove;
};
} // namespace mxcomputer

// Runs one computer side's search off the main thread. The job works on its own copy of the
// position and reads only the cancel flag it is given; the main thread polls each frame.
// Cancel stops a running search at once and drops its result; so does destruction.
class MxComputerSearch
{
public:
    // Returns the game's move as its codes (a piece's tiles, a point), empty for none.
    using Move = std::vector<int>;
    using Job = std::function<Move(const std::atomic<bool>& cancel)>;

    MxComputerSearch() = default;
    ~MxComputerSearch();
    MxComputerSearch(const MxComputerSearch&) = delete;
    MxComputerSearch& operator=(const MxComputerSearch&) = delete;

    // Starts `job`; a search still running is cancelled first. Past `budgetSeconds` of the
    // scene's time the search is told to stop and its best move so far is taken.
    void Start(Job job, float budgetSeconds);
    void Cancel();
    bool IsRunning() const { return static_cast<bool>(m_state); }
    // The search has ended by itself; its move waits for Poll.
    bool IsDone() const { return m_state && m_state->done.load(std::memory_order_acquire); }
    // Main thread, once per frame with the frame's time: true, with the move, when done.
    bool Poll(float dt, Move& move);

    // The limits a level's search is given, shortened while a test has asked for it.
    static stMxAiLimits AdjustLimits(stMxAiLimits limits);
    // Test hook: caps every search at `timeMs` and `maxDepth` (0: no cap); while capped, a
    // move is handed over when its scene-time budget has passed, not before.
    static void SetTestCap(int timeMs, int maxDepth);
    // The scene-time budget of a search with these limits.
    static float GetBudgetSeconds(const stMxAiLimits& limits);
    // A seed for the next search from the game's random numbers.
    static uint32_t NextSeed();

    // The job of a computer class with SetPosition(rule, side) and
    // Search(limits, seed, cancel, int& move): the position is copied here, on the main thread.
    template <class Ai, class Rule, class Side>
    static Job MakeJob(const Rule& rule, Side side, MxAiLevel level, float& budgetSeconds)
    {
        const stMxAiLimits limits = AdjustLimits(Ai::GetLimits(level));
        budgetSeconds = GetBudgetSeconds(limits);
        auto ai = std::make_shared<Ai>();
        ai->SetPosition(rule, side);
        const uint32_t seed = NextSeed();
        return [ai, limits, seed](const std::atomic<bool>& cancel) {
            typename mxcomputer::stMoveOf<Ai>::type move{};
            return ai->Search(limits, seed, &cancel, move) ? ToCodes(move) : Move();
        };
    }

    static Move ToCodes(int point) { return {point}; }
    template <class AiMove>
    static auto ToCodes(const AiMove& move) -> decltype(move.to, Move())
    {
        return {move.from, move.to};
    }
    // A move through several tiles: origin, then each landing.
    template <class AiMove>
    static auto ToCodes(const AiMove& move) -> decltype(move.count, Move())
    {
        return Move(move.tile, move.tile + move.count);
    }

private:
    struct stState
    {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        Move move;
    };

    void Join();

    std::shared_ptr<stState> m_state;
    std::thread m_thread;
    float m_elapsed = 0.0f;
    float m_budget = 0.0f;
};
