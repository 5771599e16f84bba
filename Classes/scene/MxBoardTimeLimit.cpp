/*
 * Keeps two clocks per side, a main time and a countdown that starts to run once the main time is
 * out. The two setters fill both sides' clocks from a toggle entry, Tick takes frame time off one
 * side and reports the moment that side has nothing left, and RaiseCountdown tops up the countdown
 * after a move. Read restores the same state from a save, within bounds that follow from these
 * rules.
 */
#include "scene/MxBoardTimeLimit.h"

#include "core/MxSaveData.h"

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
    // Setting entry 0 also wipes the countdown, so the countdown entry has to be set after this
    // call, not before it.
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
    // True while at least one of the four clocks still holds time; false only when both sides are
    // out of both.
    return m_remain[0] > 0.0f || m_countdown[0] > 0.0f || m_remain[1] > 0.0f || m_countdown[1] > 0.0f;
}

bool MxBoardTimeLimit::Tick(int side, float dt)
{
    const int s = Side(side);
    // A side already at zero returns false, so running out is reported once and not on each later
    // frame.
    if (m_remain[s] <= 0.0f && m_countdown[s] <= 0.0f)
        return false;
    if (m_remain[s] > 0.0f)
    {
        m_remain[s] -= dt;
        if (m_remain[s] > 0.0f)
            return false;
        // The overshoot is dropped, not charged to the countdown: 0.3 s left with a dt of 0.5
        // leaves the countdown whole.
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
    // Whole minutes are cut off before one is added: 59.9 becomes 60, 61.5 becomes 120, and an
    // exact 180 becomes 240.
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
        // 605.9 s of main time with a countdown of 180 reads "10:05 (3)"; with the main time out
        // and 95.4 s of countdown it reads "00:35 (1)".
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

bool MxBoardTimeLimit::Read(const MxSaveData& data, const std::string (&sideKey)[kSides], std::string& error)
{
    MxSaveReader reader(data);
    // Filled on the side and copied over at the end, so a refused save leaves the current clocks
    // as they were.
    MxBoardTimeLimit loaded;
    loaded.m_limitEntry = static_cast<int>(reader.Int("limit_control_remain", 0, kEntryCount - 1, 0));
    loaded.m_countdownEntry = static_cast<int>(reader.Int("limit_control_countdown", 0, kEntryCount - 1, 0));
    if (reader.Ok() && loaded.m_limitEntry == 0 && loaded.m_countdownEntry != 0)
        reader.Fail("limit_control_countdown: a countdown without a time limit");
    // A move ending in the countdown raises it to the next whole minute.
    const double countdownMax = loaded.m_countdownEntry == 0 ? 0.0 : 60.0 * (loaded.m_countdownEntry + 1);
    for (int side = 0; side < kSides; ++side)
    {
        const std::string prefix = "limit_" + sideKey[side];
        loaded.m_remain[side] =
            static_cast<float>(reader.Real((prefix + "_remain").c_str(), 0.0, kLimitSeconds[loaded.m_limitEntry], 0.0));
        loaded.m_countdown[side] = static_cast<float>(reader.Real((prefix + "_countdown").c_str(), 0.0, countdownMax, 0.0));
    }
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
