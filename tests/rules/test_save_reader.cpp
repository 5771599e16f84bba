/*
 * Checks how typed reads from saved data treat good, odd and damaged values. Each test fills an
 * MxSaveData, hands it to an MxSaveReader and reads keys with a range or size limit. A refused
 * read still returns a usable value, while the reader remembers that something failed, so tests
 * look at both the returned value and Ok(). Because that failure sticks, a case that must start
 * clean builds its own reader.
 */
#include "core/MxSaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct IntCase
{
    const char* name;
    MxSaveValue stored;
    bool ok;
    long long expected;
};

TEST(SaveReaderTest, IntAcceptsWhatTheProgramWroteAndRefusesTheRest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Read below with the range -5 to 10. Refused rows expect -5 because a failed read returns the
    // low end of the range, so 11 gives -5 and is not clamped to 10.
    const IntCase cases[] = {
        {"integer", MxSaveValue(7LL), true, 7},
        {"whole real", MxSaveValue(7.0), true, 7},
        {"text integer", MxSaveValue("-3"), true, -3},
        {"lower bound", MxSaveValue(-5LL), true, -5},
        {"upper bound", MxSaveValue(10LL), true, 10},
        {"below range", MxSaveValue(-6LL), false, -5},
        {"above range", MxSaveValue(11LL), false, -5},
        {"fraction", MxSaveValue(2.5), false, -5},
        {"nan", MxSaveValue(nan), false, -5},
        {"infinity", MxSaveValue(std::numeric_limits<double>::infinity()), false, -5},
        {"huge real", MxSaveValue(1e300), false, -5},
        {"text with space", MxSaveValue(" 3"), false, -5},
        {"text with tail", MxSaveValue("3x"), false, -5},
        {"empty text", MxSaveValue(""), false, -5},
        {"overflowing text", MxSaveValue("99999999999999999999"), false, -5},
        {"bool", MxSaveValue(true), false, -5},
        {"list", MxSaveValue(MxSaveValue::List{MxSaveValue(1LL)}), false, -5},
    };
    for (const IntCase& c : cases)
    {
        MxSaveData data;
        data.Set("n", c.stored);
        // A new reader for each row, since one refused value would leave Ok() false for the rows
        // after it.
        MxSaveReader reader(data);
        EXPECT_EQ(reader.Int("n", -5, 10), c.expected) << c.name;
        EXPECT_EQ(reader.Ok(), c.ok) << c.name;
        if (!c.ok)
        {
            // The error must name the key in quotes, so that a damaged entry can be found.
            EXPECT_NE(reader.GetError().find("\"n\""), std::string::npos) << c.name << ": " << reader.GetError();
        }
    }
}

TEST(SaveReaderTest, MissingKeysGiveTheFallbackOnlyWhenOptional)
{
    MxSaveData data;
    MxSaveReader reader(data);
    // The fourth argument is the fallback: 4 comes back for the absent key and the reader stays
    // Ok.
    EXPECT_EQ(reader.Int("a", 0, 9, 4), 4);
    EXPECT_DOUBLE_EQ(reader.Real("b", 0.0, 1.0, 0.5), 0.5);
    EXPECT_TRUE(reader.Bool("c", true));
    EXPECT_EQ(reader.Text("d", 8, "x"), "x");
    EXPECT_TRUE(reader.IntList("e", 0, 3, 0, 9).empty());
    EXPECT_TRUE(reader.Ok());
    // Without a fallback the key is required. Its absence is a failure, and the low bound 2 is
    // returned.
    EXPECT_EQ(reader.Int("f", 2, 9), 2);
    EXPECT_FALSE(reader.Ok());
    EXPECT_NE(reader.GetError().find("missing"), std::string::npos);
}

TEST(SaveReaderTest, TheFirstFailureIsKeptAndLaterReadsStaySafe)
{
    MxSaveData data;
    data.SetInt("bad", 99);
    data.SetReal("worse", std::nan(""));
    data.SetInt("good", 3);
    MxSaveReader reader(data);
    reader.Int("bad", 0, 9);
    // A NaN lies in no range, so the low bound 0.0 comes back even though the reader has already
    // failed.
    EXPECT_DOUBLE_EQ(reader.Real("worse", 0.0, 1.0), 0.0);
    // An earlier failure does not blank later reads: the stored 3 still arrives.
    EXPECT_EQ(reader.Int("good", 0, 9), 3);
    EXPECT_FALSE(reader.Ok());
    EXPECT_NE(reader.GetError().find("\"bad\""), std::string::npos);
}

TEST(SaveReaderTest, ListsAreBoundedAndEveryEntryChecked)
{
    MxSaveData data;
    data.SetIntList("tiles", {1, 2, 3});
    data.SetTextList("names", {"a", "bb"});
    data.SetText("notalist", "1,2");
    {
        MxSaveReader reader(data);
        // The arguments are the least and greatest entry count, then the least and greatest entry
        // value.
        EXPECT_EQ(reader.IntList("tiles", 3, 3, 0, 9), (std::vector<long long>{1, 2, 3}));
        EXPECT_EQ(reader.TextList("names", 1, 2, 2), (std::vector<std::string>{"a", "bb"}));
        EXPECT_TRUE(reader.Ok());
    }
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // returns true when the list is not empty, which is the wrong outcome.
        bool (*read)(MxSaveReader&);
    };
    const Case refused[] = {
        {"too short", [](MxSaveReader& r) { return !r.IntList("tiles", 4, 9, 0, 9).empty(); }},
        {"too long", [](MxSaveReader& r) { return !r.IntList("tiles", 0, 2, 0, 9).empty(); }},
        {"entry out of range", [](MxSaveReader& r) { return !r.IntList("tiles", 0, 9, 2, 9).empty(); }},
        {"text too long", [](MxSaveReader& r) { return !r.TextList("names", 0, 9, 1).empty(); }},
        {"not a list", [](MxSaveReader& r) { return !r.IntList("notalist", 0, 9, 0, 9).empty(); }},
        {"required list missing", [](MxSaveReader& r) { return !r.IntList("nothing", 1, 9, 0, 9).empty(); }},
    };
    for (const Case& c : refused)
    {
        MxSaveReader reader(data);
        EXPECT_FALSE(c.read(reader)) << c.name << ": a refused list comes back empty";
        EXPECT_FALSE(reader.Ok()) << c.name;
    }
}

TEST(SaveReaderTest, FieldsTakeExactlyTheGivenCount)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"3,4,-1", true}, {"3,4", false},   {"3,4,-1,5", false}, {"3,,4", false}, {"", false},
        {"3,4,x", false}, {"3,4,10", false}, {" 3,4,1", false},  {"3,4,1,", false},
    };
    for (const Case& c : cases)
    {
        MxSaveData data;
        MxSaveReader reader(data);
        const std::vector<long long> fields = reader.Fields(c.text, 3, -1, 9, "unit");
        // Three entries come back even for refused text such as "3,4", so a caller may index the
        // result before it looks at Ok().
        EXPECT_EQ(fields.size(), 3u) << c.text;
        EXPECT_EQ(reader.Ok(), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(fields, (std::vector<long long>{3, 4, -1}));
        }
    }
}

TEST(SaveReaderTest, RealsAndBoolsRefuseDamage)
{
    MxSaveData data;
    data.SetText("text", "0.25");
    data.SetText("nantext", "nan");
    data.SetInt("one", 1);
    data.SetInt("two", 2);
    MxSaveReader reader(data);
    EXPECT_DOUBLE_EQ(reader.Real("text", 0.0, 1.0), 0.25);
    EXPECT_TRUE(reader.Bool("one"));
    EXPECT_TRUE(reader.Ok());
    reader.Real("nantext", 0.0, 1.0);
    EXPECT_FALSE(reader.Ok());
    // The first reader has already failed on "nantext", so the value 2 needs a fresh one to show
    // that it is refused by itself.
    MxSaveReader second(data);
    second.Bool("two");
    EXPECT_FALSE(second.Ok());
}

} // namespace
