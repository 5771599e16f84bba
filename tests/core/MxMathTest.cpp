/*
 * Checks the conversions from hexadecimal, binary and decimal text to integers. They report no
 * errors: bad digits, null pointers and wrong lengths give zero or the part read so far, so a
 * caller cannot tell such input from a real zero.
 */
#include "core/MxMath.h"

#include <gtest/gtest.h>

namespace {

TEST(MxMathTest, HexadecimalDigitsAndWords)
{
    EXPECT_EQ(MxMath::ConvertHex('0'), 0);
    EXPECT_EQ(MxMath::ConvertHex('9'), 9);
    EXPECT_EQ(MxMath::ConvertHex('a'), 10);
    EXPECT_EQ(MxMath::ConvertHex('F'), 15);
    EXPECT_EQ(MxMath::ConvertHex('g'), 0);
    EXPECT_EQ(MxMath::ConvertHex08("fF"), 0xFF);
    EXPECT_EQ(MxMath::ConvertHex08("1234"), 0x12) << "only two digits are read";
    EXPECT_EQ(MxMath::ConvertHex16("BeeF"), 0xBEEF);
    EXPECT_EQ(MxMath::ConvertHex32("DEADbeef"), 0xDEADBEEFu);
    EXPECT_EQ(MxMath::ConvertHex32("12"), 0x12u) << "a short text ends at its terminator";
    EXPECT_EQ(MxMath::ConvertHex16(nullptr), 0);
}

TEST(MxMathTest, BinaryNeedsTheExactLength)
{
    EXPECT_EQ(MxMath::ConvertBin08("10000001"), 0x81);
    // The "x" stands at bit 6, which is already clear in 0x81, so the mask changes nothing and the
    // expected value is 0x81.
    EXPECT_EQ(MxMath::ConvertBin08("1x000001"), 0x81 & ~0x40) << "any other character is a clear bit";
    EXPECT_EQ(MxMath::ConvertBin08("1000000"), 0);
    EXPECT_EQ(MxMath::ConvertBin08("100000011"), 0);
    EXPECT_EQ(MxMath::ConvertBin16("1000000000000001"), 0x8001);
    EXPECT_EQ(MxMath::ConvertBin32("10000000000000000000000000000011"), 0x80000003u);
    EXPECT_EQ(MxMath::ConvertBin32(nullptr), 0u);
}

TEST(MxMathTest, DecimalAndPrefixedHexadecimalNumbers)
{
    EXPECT_EQ(MxMath::Atoi("12345"), 12345);
    EXPECT_EQ(MxMath::Atoi("-17"), -17);
    EXPECT_EQ(MxMath::Atoi("0x7fffFFFF"), 0x7FFFFFFF);
    // The 32 bits are taken as a signed number, so eight F digits give -1 instead of stopping at
    // the largest int.
    EXPECT_EQ(MxMath::Atoi("0XFFFFFFFF"), -1);
    EXPECT_EQ(MxMath::Atoi("12abc"), 12);
    EXPECT_EQ(MxMath::Atoi(""), 0);
    EXPECT_EQ(MxMath::Atoi(nullptr), 0);
    // The narrow versions keep the low bits: 0x12345 becomes 0x2345 in 16 bits, and 0x1ff becomes
    // 0xff in 8 bits, which is -1 when signed.
    EXPECT_EQ(MxMath::Atos("0x12345"), 0x2345);
    EXPECT_EQ(MxMath::Atos("40000"), static_cast<int16_t>(40000));
    EXPECT_EQ(MxMath::Atoc("0x1ff"), -1);
    EXPECT_EQ(MxMath::Atoc("200"), static_cast<int8_t>(200));
}

} // namespace
