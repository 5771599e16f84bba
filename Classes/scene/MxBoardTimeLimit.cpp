#include "scene/MxBoardTimeLimit.h"

#include <cstdio>

namespace {

const float kLimitSeconds[MxBoardTimeLimit::kEntryCount] = {0.0f, 600.0f, 1800.0f, 3600.0f};

int Clamp(int entry)
{
    return entry < 0 ? 0 : (entry >= MxBoardTimeLimit::kEntryCount ? MxBoardTimeLimit::kEntryCount - 1 : entry);
}

} // namespace

void MxBoardTimeLimit::SetLimitEntry(int entry)
{
    m_limitEntry = Clamp(entry);
    for (int side = 0; side < kSides; ++side)
    {
        m_remain[side] = kLimitSeconds[m_limitEntry];
        if (m_limitEntry == 0)
            m_countdown[side] = 0.0f;
    }
    if (m_limitEntry == 0)
        m_countdownEntry = 0;
}

void MxBoardTimeLimit::SetCountdownEntry(int entry)
{
    m_countdownEntry = Clamp(entry);
    for (float& countdown : m_countdown)
        countdown = 60.0f * static_cast<float>(m_countdownEntry);
}

void MxBoardTimeLimit::ClearTimes()
{
    for (int side = 0; side < kSides; ++side)
    {
        m_remain[side] = 0.0f;
        m_countdown[side] = 0.0f;
    }
}

bool MxBoardTimeLimit::IsCountdownUsable() const
{
    return m_remain[0] > 0.0f || m_countdown[0] > 0.0f || m_remain[1] > 0.0f || m_countdown[1] > 0.0f;
}

bool MxBoardTimeLimit::Tick(int side, float dt)
{
    const int s = Side(side);
    if (m_remain[s] <= 0.0f && m_countdown[s] <= 0.0f)
        return false;
    if (m_remain[s] > 0.0f)
    {
        m_remain[s] -= dt;
        if (m_remain[s] > 0.0f)
            return false;
        m_remain[s] = 0.0f;
        // Without a countdown the main time was all there was.
        return m_countdown[s] <= 0.0f;
    }
    m_countdown[s] -= dt;
    if (m_countdown[s] > 0.0f)
        return false;
    m_countdown[s] = 0.0f;
    return true;
}

void MxBoardTimeLimit::RaiseCountdown(int side)
{
    const int s = Side(side);
    if (m_remain[s] <= 0.0f && m_countdown[s] > 0.0f)
        m_countdown[s] = static_cast<float>((static_cast<long>(m_countdown[s]) / 60 + 1) * 60);
}

std::string MxBoardTimeLimit::GetLabelText(int side) const
{
    const int s = Side(side);
    const long countdown = static_cast<long>(m_countdown[s]);
    long minutes = 0;
    long seconds = 0;
    if (m_remain[s] > 0.0f)
    {
        const long remain = static_cast<long>(m_remain[s]);
        minutes = remain / 60;
        seconds = remain % 60;
    }
    else
    {
        seconds = countdown % 60;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%02ld:%02ld (%d)", minutes, seconds, static_cast<int>(countdown / 60));
    return text;
}
