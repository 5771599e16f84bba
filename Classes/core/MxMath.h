#pragma once

#include <cstdint>

// Hexadecimal, binary and decimal text to numbers. Every reader stops at the end of the
// text, so a short text never reads past its terminator.
class MxMath
{
public:
    // The value of one hexadecimal digit; 0 for any other character.
    static uint8_t ConvertHex(char ch);
    // 2, 4 or 8 hexadecimal digits, most significant first.
    static uint8_t ConvertHex08(const char* text);
    static uint16_t ConvertHex16(const char* text);
    static uint32_t ConvertHex32(const char* text);
    // Exactly 8, 16 or 32 characters, "1" a set bit, most significant first; 0 for another length.
    static uint8_t ConvertBin08(const char* text);
    static uint16_t ConvertBin16(const char* text);
    static uint32_t ConvertBin32(const char* text);
    // Decimal (with an optional sign) or "0x" followed by hexadecimal digits, cut to the width.
    static int32_t Atoi(const char* text);
    static int16_t Atos(const char* text);
    static int8_t Atoc(const char* text);

private:
    static uint32_t ConvertHex(const char* text, int digits);
    static uint32_t ConvertBin(const char* text, int bits);
    static uint32_t ParseNumber(const char* text);
};
