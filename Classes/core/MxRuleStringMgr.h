#pragma once

#include <string>

// The rule description of the game shown last, read whole from its text file.
class MxRuleStringMgr
{
public:
    static MxRuleStringMgr* GetInstance();

    // False (and no text) when the file is missing or empty.
    bool FileOpen(const char* path);
    // A game's rule text in `language` (1..9): its language file, or the English file when
    // that one is missing or empty. False (and no text) when neither has text.
    bool FileOpenForLanguage(const std::string& englishFile, int language);
    // Where a game's rule text in `language` lives: "data/baduk_rule.txt" in Korean is
    // "data/baduk_rule_ko.txt"; English (or a language outside 1..9) is the English file itself.
    static std::string GetLanguageFile(const std::string& englishFile, int language);
    // Valid until the next FileOpen.
    const char* GetString() const { return m_text.c_str(); }
    // A backslash and the character after it become a space and a line break, in place.
    static void EnterConvert(char* text);
    static void EnterConvert(std::string& text);

private:
    MxRuleStringMgr() = default;

    std::string m_text;
};
