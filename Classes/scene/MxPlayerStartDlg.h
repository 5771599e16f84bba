#pragma once

#include "scene/MxStartDlgBase.h"

#include <string>
#include <vector>

// The seat dialogs of the party games: seat rows cycling "NONE", "PLAY" (and "CPU" where the
// computer may play), then option rows. Start checks the seats and posts
// "set_player: " followed by every row's value in row order.
class MxPlayerStartDlg : public MxStartDlgBase
{
public:
    enum : int
    {
        SEAT_NONE = 0,
        SEAT_PLAY = 1,
        SEAT_CPU = 2,
    };

    struct stOption
    {
        std::string caption;
        std::vector<std::string> entries;
    };

    struct stSetup
    {
        std::vector<eng::Color3B> seatColors; // one per seat row
        std::vector<int> seatValues;          // the state each seat row starts on
        bool computer = true;                 // seats may be given to the computer
        bool leastTwo = true;                 // at least two active seats
        std::vector<stOption> options;        // captions drawn in black
    };

    int GetSeatCount() const { return m_seatCount; }

protected:
    MxPlayerStartDlg() = default;
    bool InitPlayerDlg(eng::Node* owner, const stSetup& setup);
    std::string MakeStartCommand() override;

private:
    int m_seatCount = 0;
    bool m_leastTwo = true;
};
