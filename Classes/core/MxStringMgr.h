#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <string>

// The localised string table: one row per text ID, a column per language. Looked-up texts
// point into the table's own storage and stay valid until the next FileOpen.
class MxStringMgr
{
public:
    enum : int
    {
        COLUMN_COUNT = 10, // the ID, then the nine languages
    };
    using Row = std::array<const char*, COLUMN_COUNT>;

    static MxStringMgr* GetInstance();

    // Reads the table through the file utilities; false when it is missing or empty. A damaged
    // table is named in the log (its usable rows still load, the others show "string not exist").
    bool FileOpen(const char* path);
    // Whether a table's text is whole: the header row first, the "END" row last, every row an
    // ID and nine texts. False with the first fault, by line, in `error`.
    static bool CheckText(const std::string& text, std::string& error);
    // The same from the table's text (the file's whole content).
    bool LoadFromText(std::string text);
    // Registers one line (split in place) unless it is the closing line.
    bool ParseString(char* line, bool header);
    // A backslash and the character after it become a space and a line break, in place.
    static void EnterConvert(char* text);

    // The text of the current language; "string not exist" for an unknown ID.
    const char* GetString(const char* id) const;
    const char* GetString(const std::string& id) const { return GetString(id.c_str()); }
    // The text of one language column (1..9; column 1 outside that range).
    const char* GetString(const char* id, int language) const;

    size_t GetRowCount() const { return m_rows.size(); }

    // The text with its first whole-number placeholder ("%d", "%02d") replaced by `value`;
    // done by hand, since a table text is no format string to trust.
    static std::string FillNumber(std::string text, int value);
    // The current language's text of `id` with its placeholders filled in order.
    std::string GetFilled(const char* id, std::initializer_list<int> values) const;

private:
    MxStringMgr() = default;

    std::string m_text;
    std::map<std::string, Row> m_rows;
};
