#include "scene/MxComputerSearch.h"

#include "core/MxRandomMgr.h"

#include <algorithm>

namespace {

int g_TestCapMs = 0;
int g_TestCapDepth = 0;

} // namespace

MxComputerSearch::~MxComputerSearch()
{
    Cancel();
}

void MxComputerSearch::Start(Job job, float budgetSeconds)
{
    Cancel();
    auto state = std::make_shared<stState>();
    m_state = state;
    m_elapsed = 0.0f;
    m_budget = budgetSeconds;
    m_thread = std::thread([state, job = std::move(job)] {
        state->move = job(state->cancel);
        state->done.store(true, std::memory_order_release);
    });
}

void MxComputerSearch::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void MxComputerSearch::Cancel()
{
    if (!m_state)
        return;
    m_state->cancel.store(true);
    Join();
    m_state.reset();
}

bool MxComputerSearch::Poll(float dt, Move& move)
{
    if (!m_state)
        return false;
    m_elapsed += dt;
    // Under a test cap the move comes at the budget exactly, so scripts know when it lands.
    if (g_TestCapMs > 0 && m_elapsed < m_budget)
        return false;
    if (!m_state->done.load(std::memory_order_acquire))
    {
        if (m_elapsed < m_budget)
            return false;
        // Out of time: the search keeps the best move it has found so far.
        m_state->cancel.store(true);
    }
    Join();
    move = std::move(m_state->move);
    m_state.reset();
    return true;
}

stMxAiLimits MxComputerSearch::AdjustLimits(stMxAiLimits limits)
{
    if (g_TestCapMs > 0)
        limits.timeMs = limits.timeMs > 0 ? std::min(limits.timeMs, g_TestCapMs) : g_TestCapMs;
    if (g_TestCapDepth > 0)
        limits.maxDepth = std::min(limits.maxDepth, g_TestCapDepth);
    return limits;
}

void MxComputerSearch::SetTestCap(int timeMs, int maxDepth)
{
    g_TestCapMs = timeMs;
    g_TestCapDepth = maxDepth;
}

float MxComputerSearch::GetBudgetSeconds(const stMxAiLimits& limits)
{
    // A little over the search's own limit, so it normally stops by itself.
    const int ms = limits.timeMs > 0 ? limits.timeMs : 2000;
    return static_cast<float>(ms) / 1000.0f * 1.2f + 0.05f;
}

uint32_t MxComputerSearch::NextSeed()
{
    return static_cast<uint32_t>(MxRandomMgr::GetInstance()->GetValue(0, 1 << 30));
}
