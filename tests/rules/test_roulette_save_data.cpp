// The roulette's round as saved keys on its own: written and read back whole, and every
// damaged file refused whole with `round` untouched.

#include "core/MxSaveData.h"
#include "roulette/MxRouletteSaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace {

// A round whose lists are filled as well, so that writing and reading cover more than a default
// round does.
stRouletteRound StarsRound()
{
    stRouletteRound round;
    round.mode = 2;
    round.tab = 3;
    // 123.25 has an exact binary form, so the test may compare it with plain equality.
    round.rotation = 123.25;
    round.resultShown = true;
    round.starPlace.resize(MxRouletteSaveData::kStarCount);
    // Filling from the back gives the last star place 0 and the first kStarCount - 1. Each place
    // occurs once, as a valid list needs, but in an order that an untouched or freshly counted
    // list would not have.
    std::iota(round.starPlace.rbegin(), round.starPlace.rend(), 0);
    // Deliberately out of order: the list has to come back in the sequence it was written, not
    // sorted.
    round.openStars = {4, 0, 35};
    return round;
}

TEST(RouletteSaveData, ARoundComesBackAsItWasWritten)
{
    for (const stRouletteRound& written : {stRouletteRound(), StarsRound()})
    {
        MxSaveData data;
        MxRouletteSaveData::Write(written, data);
        stRouletteRound read;
        // Differs from the 3 in StarsRound, so a match there shows that Read really set the field.
        read.tab = 4;
        std::string error;
        ASSERT_TRUE(MxRouletteSaveData::Read(data, read, error)) << error;
        EXPECT_EQ(read.mode, written.mode);
        EXPECT_EQ(read.tab, written.tab);
        EXPECT_EQ(read.rotation, written.rotation);
        EXPECT_EQ(read.resultShown, written.resultShown);
        EXPECT_EQ(read.starPlace, written.starPlace);
        EXPECT_EQ(read.openStars, written.openStars);
    }
}

TEST(RouletteSaveData, ADamagedRoundIsRefusedWhole)
{
    using Edit = std::function<void(MxSaveData&)>;
    std::vector<long long> twice(MxRouletteSaveData::kStarCount);
    std::iota(twice.begin(), twice.end(), 0);
    // Place 6 now occurs twice and place 5 is gone, while the length and the range of the values
    // stay right.
    twice[5] = 6;
    // Each edit spoils one key of an otherwise sound round. The values sit next to the limits:
    // mode 2 is good and 3 is not, and a rotation has to stay below 360. NaN needs its own case
    // because comparisons such as < and >= are false for it, so a pair of "too small" and "too
    // large" tests would let it through.
    const std::pair<const char*, Edit> cases[] = {
        {"mode 3", [](MxSaveData& d) { d.SetInt("mode", 3); }},
        {"no mode", [](MxSaveData& d) { d.Set("mode", MxSaveValue()); }},
        {"tab 5", [](MxSaveData& d) { d.SetInt("tab", 5); }},
        {"tab as text", [](MxSaveData& d) { d.SetText("tab", "one"); }},
        {"rotation 360", [](MxSaveData& d) { d.SetReal("rotation", 360.0); }},
        {"rotation -1", [](MxSaveData& d) { d.SetReal("rotation", -1.0); }},
        {"rotation nan", [](MxSaveData& d) { d.SetReal("rotation", std::nan("")); }},
        {"rotation inf", [](MxSaveData& d) { d.SetReal("rotation", std::numeric_limits<double>::infinity()); }},
        {"result as a number", [](MxSaveData& d) { d.SetText("result", "maybe"); }},
        {"ten star places", [](MxSaveData& d) { d.SetIntList("star_place", std::vector<long long>(10, 0)); }},
        {"a place twice", [twice](MxSaveData& d) { d.SetIntList("star_place", twice); }},
        {"place 36", [](MxSaveData& d) { d.SetIntList("star_place", std::vector<long long>(36, 36)); }},
        {"a star opened twice", [](MxSaveData& d) { d.SetIntList("star_open", {1, 1}); }},
        {"star 40 open", [](MxSaveData& d) { d.SetIntList("star_open", {40}); }},
        {"37 open stars", [](MxSaveData& d) { d.SetIntList("star_open", std::vector<long long>(37, 0)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        MxSaveData data;
        MxRouletteSaveData::Write(StarsRound(), data);
        c.second(data);
        stRouletteRound read;
        // A mark that must survive the refusal. The sound round holds tab 3 and a filled
        // starPlace, so either one showing up in read would mean a partial load.
        read.tab = 4;
        std::string error;
        EXPECT_FALSE(MxRouletteSaveData::Read(data, read, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read.tab, 4) << "nothing read in part";
        EXPECT_TRUE(read.starPlace.empty());
    }
}

} // namespace
