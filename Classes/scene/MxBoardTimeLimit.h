#pragma once

#include <string>

class MxSaveData;

// The clocks of the two sides of a board game: a main time and a countdown each, chosen by
// the time-limit and countdown toggles, run down for the side to move.
class MxBoardTimeLimit
{
public:
    static constexpr int kSides = 2;
    static constexpr int kEntryCount = 4;

    // Toggle entries: 0 no limit, 1 10 min, 2 30 min, 3 60 min.
    void SetLimitEntry(int entry);
    // Countdown entries: 0 none, 1..3 that many minutes.
    void SetCountdownEntry(int entry);
    int GetLimitEntry() const { return m_limitEntry; }
    int GetCountdownEntry() const { return m_countdownEntry; }
    bool IsLimited() const { return m_limitEntry > 0; }

    float GetRemain(int side) const { return m_remain[Side(side)]; }
    float GetCountdown(int side) const { return m_countdown[Side(side)]; }
    void SetRemain(int side, float seconds) { m_remain[Side(side)] = seconds > 0.0f ? seconds : 0.0f; }
    void SetCountdown(int side, float seconds) { m_countdown[Side(side)] = seconds > 0.0f ? seconds : 0.0f; }
    void ClearTimes();
    // Both clocks are out: the countdown toggle has nothing to offer.
    bool IsCountdownUsable() const;

    // Runs the side's clock down by dt; true when its countdown has just run out.
    bool Tick(int side, float dt);
    // After a move in the countdown: raised to the next whole minute.
    void RaiseCountdown(int side);
    // "%02ld:%02ld (%d)": minutes and seconds of the main time, or 0 and the countdown's
    // seconds once the main time is out; then the countdown's whole minutes.
    std::string GetLabelText(int side) const;

    // The clocks of a saved game: entries only those the toggles offer, times finite and within
    // what the entries give. Missing keys read as no limit; false, with the reason, for any other.
    bool Read(const MxSaveData& data, const std::string (&sideKey)[kSides], std::string& error);

private:
    static int Side(int side) { return side == 1 ? 1 : 0; }

    int m_limitEntry = 0;
    int m_countdownEntry = 0;
    float m_remain[kSides] = {0.0f, 0.0f};
    float m_countdown[kSides] = {0.0f, 0.0f};
};
