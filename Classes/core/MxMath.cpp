/*
 * Turns hexadecimal, binary and decimal text into integers without reporting errors: malformed
 * input gives zero or a partial value. The sized variants share 32-bit routines and narrow the
 * result, which drops the high bits.
 */
#include "core/MxMath.h"

#include <cstring>

uint8_t MxMath::ConvertHex(char ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<uint8_t>(ch - '0');
    if (ch >= 'A' && ch <= 'F')
        return static_cast<uint8_t>(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f')
        return static_cast<uint8_t>(ch - 'a' + 10);
    // A character that is no hex digit counts as zero and does not stop the text overload, so "1G"
    // read as two digits gives 16.
    return 0;
}

uint32_t MxMath::ConvertHex(const char* text, int digits)
{
    uint32_t value = 0;
    // Short text is not padded: "A" with two digits allowed gives 10, not 160.
    for (int i = 0; text && i < digits && text[i]; ++i)
        value = (value << 4) | ConvertHex(text[i]);
    return value;
}

uint8_t MxMath::ConvertHex08(const char* text)
{
    return static_cast<uint8_t>(ConvertHex(text, 2));
}

uint16_t MxMath::ConvertHex16(const char* text)
{
    return static_cast<uint16_t>(ConvertHex(text, 4));
}

uint32_t MxMath::ConvertHex32(const char* text)
{
    return ConvertHex(text, 8);
}

uint32_t MxMath::ConvertBin(const char* text, int bits)
{
    // The length must match exactly, so seven characters given to the 8-bit variant yield 0.
    if (!text || std::strlen(text) != static_cast<size_t>(bits))
        return 0;
    uint32_t value = 0;
    for (int i = 0; i < bits; ++i)
        value = (value << 1) | (text[i] == '1' ? 1u : 0u);
    return value;
}

uint8_t MxMath::ConvertBin08(const char* text)
{
    return static_cast<uint8_t>(ConvertBin(text, 8));
}

uint16_t MxMath::ConvertBin16(const char* text)
{
    return static_cast<uint16_t>(ConvertBin(text, 16));
}

uint32_t MxMath::ConvertBin32(const char* text)
{
    return ConvertBin(text, 32);
}

uint32_t MxMath::ParseNumber(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    // The prefix is tested before the sign, so "-0x10" takes the decimal path, stops at the x and
    // gives 0.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        uint32_t value = 0;
        // The test for the terminator is needed because strchr also matches the closing null of
        // its string.
        for (const char* p = text + 2; *p && std::strchr("0123456789abcdefABCDEF", *p); ++p)
            value = (value << 4) | ConvertHex(*p);
        return value;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Unsigned arithmetic wraps where an overlong number would overflow.
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    // Negation wraps too: "-5" becomes 0xFFFFFFFB, which the signed cast in Atoi turns back into
    // -5.
    return negative ? 0u - value : value;
}

int32_t MxMath::Atoi(const char* text)
{
    return static_cast<int32_t>(ParseNumber(text));
}

int16_t MxMath::Atos(const char* text)
{
    // Only the low 16 bits survive, so "70000" gives 4464.
    return static_cast<int16_t>(ParseNumber(text));
}

int8_t MxMath::Atoc(const char* text)
{
    return static_cast<int8_t>(ParseNumber(text));
}
