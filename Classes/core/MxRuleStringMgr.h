#pragma once

#include <string>

// The rule description of the game shown last, read whole from its text file.
class MxRuleStringMgr
{
public:
    static MxRuleStringMgr* GetInstance();

    // False (and no text) when the file is missing or empty.
    bool FileOpen(const char* path);
    // Valid until the next FileOpen.
    const char* GetString() const { return m_text.c_str(); }
    // A backslash and the character after it become a space and a line break, in place.
    static void EnterConvert(char* text);
    static void EnterConvert(std::string& text);

private:
    MxRuleStringMgr() = default;

    std::string m_text;
};
