/*
 * Checks how MxBoardTimeLimit::Read takes the clock settings of a saved game. Saved builds the six
 * keys from plain numbers, and the tests hand the result to Read together with the side names.
 * Good saves must show up in the getters. A refused save must give an error text and leave the
 * clocks of the previous successful read as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/MxSaveData.h"
#include "scene/MxBoardTimeLimit.h"

namespace
{

// Index 0 is black and 1 is white, the same index GetRemain takes; the names also appear inside
// keys such as limit_black_remain.
const std::string g_Sides[2] = {"black", "white"};

MxSaveData Saved(long long limit, long long countdown, double blackRemain, double whiteRemain, double blackCountdown = 0.0,
                 double whiteCountdown = 0.0)
{
    MxSaveData data;
    data.SetInt("limit_control_remain", limit);
    data.SetInt("limit_control_countdown", countdown);
    data.SetReal("limit_black_remain", blackRemain);
    data.SetReal("limit_white_remain", whiteRemain);
    data.SetReal("limit_black_countdown", blackCountdown);
    data.SetReal("limit_white_countdown", whiteCountdown);
    return data;
}

} // namespace

TEST(BoardTimeSaveTest, ClocksAsTheSceneWritesThemLoad)
{
    MxBoardTimeLimit clocks;
    std::string error;
    ASSERT_TRUE(clocks.Read(Saved(0, 0, 0.0, 0.0), g_Sides, error)) << error;
    EXPECT_FALSE(clocks.IsLimited());
    ASSERT_TRUE(clocks.Read(Saved(1, 2, 512.5, 600.0, 120.0, 120.0), g_Sides, error)) << error;
    EXPECT_EQ(clocks.GetLimitEntry(), 1);
    EXPECT_EQ(clocks.GetCountdownEntry(), 2);
    EXPECT_FLOAT_EQ(clocks.GetRemain(0), 512.5f);
    // 512.5 seconds are 8 minutes and 32.5 seconds, and the label drops the half second.
    EXPECT_EQ(clocks.GetLabelText(0), "08:32 (2)");
    // In the countdown, raised to the next minute after a move.
    ASSERT_TRUE(clocks.Read(Saved(3, 3, 0.0, 3600.0, 240.0, 180.0), g_Sides, error)) << error;
    // Files from before time limits have none of the keys.
    ASSERT_TRUE(clocks.Read(MxSaveData(), g_Sides, error)) << error;
    // The read before this one set a limit on the same object, so absent keys have to switch the
    // limit off, not leave the old one standing.
    EXPECT_FALSE(clocks.IsLimited());
}

TEST(BoardTimeSaveTest, DamagedClocksAreRefusedAndTheClocksKept)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct stCase
    {
        const char* what;
        MxSaveData data;
    };
    MxSaveData limitText = Saved(1, 0, 600.0, 600.0);
    limitText.SetText("limit_control_remain", "ten");
    MxSaveData remainText = Saved(1, 0, 600.0, 600.0);
    remainText.SetText("limit_white_remain", "lots");
    // Limit entry 1 allows 600 seconds, so 601 is already too much. Countdown entry 1 stands for
    // 60 seconds, and 500 is far beyond the extra minute a move may add. NaN needs its own cases
    // because every ordered comparison with it is false, so a check that only asks whether a value
    // is too large or too small lets it through.
    const std::vector<stCase> cases = {
        {"time-limit entry 7", Saved(7, 0, 600.0, 600.0)},
        {"time-limit entry -1", Saved(-1, 0, 0.0, 0.0)},
        {"countdown entry 7", Saved(1, 7, 600.0, 600.0)},
        {"countdown entry -1", Saved(1, -1, 600.0, 600.0)},
        {"countdown without a limit", Saved(0, 2, 0.0, 0.0, 120.0, 120.0)},
        {"huge remaining time", Saved(1, 0, 1e18, 600.0)},
        {"remaining time over the limit", Saved(1, 0, 601.0, 600.0)},
        {"infinite remaining time", Saved(3, 0, 3600.0, inf)},
        {"NaN remaining time", Saved(3, 0, std::nan(""), 3600.0)},
        {"negative remaining time", Saved(2, 0, -5.0, 1800.0)},
        {"remaining time without a limit", Saved(0, 0, 30.0, 0.0)},
        {"countdown over its entry", Saved(1, 1, 0.0, 600.0, 500.0, 60.0)},
        {"countdown without its entry", Saved(1, 0, 0.0, 600.0, 60.0, 0.0)},
        {"NaN countdown", Saved(1, 1, 0.0, 600.0, std::nan(""), 60.0)},
        {"limit as text", limitText},
        {"remaining time as text", remainText},
    };
    for (const stCase& c : cases)
    {
        MxBoardTimeLimit clocks;
        // Declared inside the loop so that the text of an earlier case cannot satisfy the check
        // for a non-empty error.
        std::string error;
        // No case holds both limit entry 2 and 1200 seconds for white, so the two getters below
        // reveal a read that was applied in part.
        ASSERT_TRUE(clocks.Read(Saved(2, 1, 1000.0, 1200.0), g_Sides, error));
        EXPECT_FALSE(clocks.Read(c.data, g_Sides, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(clocks.GetLimitEntry(), 2) << c.what;
        EXPECT_FLOAT_EQ(clocks.GetRemain(1), 1200.0f) << c.what;
    }
}
