/*
 * Loads a tab-separated text table and answers lookups by ID and language column. FileOpen reads
 * the file, has CheckText name a fault for the log, and passes the text on to LoadFromText
 * whatever the check said. LoadFromText keeps the text in m_text, cuts it up with zero bytes and
 * has ParseString store pointers to the pieces in m_rows, so these two members must change
 * together. GetString reads m_rows, and GetFilled puts numbers into the result through FillNumber.
 */
#include "core/MxStringMgr.h"

#include "core/MxOption.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <algorithm>

#include <cstring>
#include <vector>

namespace {

const char kStringNotExist[] = "string not exist";

// Cuts the next run of non-tab characters out of `cursor`, skipping leading tabs.
char* NextColumn(char*& cursor)
{
    // A run of tabs acts as one separator, so an empty cell yields no column of its own: with two
    // tabs between A and B, B is the column right after A.
    while (*cursor == '\t')
        ++cursor;
    if (!*cursor)
        return nullptr;
    char* column = cursor;
    while (*cursor && *cursor != '\t')
        ++cursor;
    if (*cursor)
        *cursor++ = '\0';
    return column;
}

} // namespace

MxStringMgr* MxStringMgr::GetInstance()
{
    static MxStringMgr g_MxStringMgr;
    return &g_MxStringMgr;
}

bool MxStringMgr::FileOpen(const char* path)
{
    std::string text = path ? eng::FileUtils::instance().getStringFromFile(path) : std::string();
    std::string error;
    if (!CheckText(text, error))
        eng::Log::error("string table", "%s is damaged: %s", path ? path : "(no name)", error.c_str());
    return LoadFromText(std::move(text));
}

bool MxStringMgr::CheckText(const std::string& text, std::string& error)
{
    if (text.empty())
    {
        error = "missing or empty";
        return false;
    }
    size_t start = 0;
    size_t line = 0;
    std::string first, last;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++line;
        const std::string row = text.substr(start, end - start);
        // When the text ends in "END" and one line break, start now equals the size and the row
        // counts as closing. A further empty line leaves start short of the size, and then a bare
        // "END" fails the column count.
        start = end + 1;
        if (row.empty())
            continue;
        const size_t columns = static_cast<size_t>(std::count(row.begin(), row.end(), '\t')) + 1;
        // The closing row may stand alone.
        const bool closing = start >= text.size() && row == "END";
        if ((columns != COLUMN_COUNT && !closing) || row.front() == '\t')
        {
            error = "line " + std::to_string(line) + " holds " + std::to_string(columns) +
                    (columns == 1 ? " column" : " columns") + ", not an ID and nine texts";
            return false;
        }
        const std::string id = row.substr(0, row.find('\t'));
        if (first.empty())
            first = id;
        last = id;
    }
    if (first != "ID" || last != "END")
    {
        error = first != "ID" ? "the first row is not the header \"ID\"" : "the last row is not \"END\"";
        return false;
    }
    return true;
}

bool MxStringMgr::LoadFromText(std::string text)
{
    // The rows point into m_text, so they go before that text is replaced.
    m_rows.clear();
    m_text = std::move(text);
    if (m_text.empty())
        return false;

    // Lines in file order, cut in place; empty lines vanish.
    std::vector<char*> lines;
    char* cursor = m_text.data();
    char* const end = cursor + m_text.size();
    while (cursor < end)
    {
        char* lineEnd = static_cast<char*>(std::memchr(cursor, '\n', static_cast<size_t>(end - cursor)));
        if (!lineEnd)
            lineEnd = end;
        *lineEnd = '\0'; // at `end` this is the string's own terminator
        if (lineEnd > cursor)
            lines.push_back(cursor);
        cursor = lineEnd + 1;
    }
    if (lines.empty())
        return false;

    // From the last line to the first, so that of two rows with one ID the later one wins;
    // the last line closes the table.
    for (size_t i = lines.size(); i-- > 0;)
        ParseString(lines[i], i == lines.size() - 1);
    return true;
}

bool MxStringMgr::ParseString(char* line, bool header)
{
    if (!line)
        return false;
    // The flag is set for the last line, not the first: the closing line is accepted without a
    // row, while the "ID" line is stored as a normal row.
    if (header)
        return true;
    Row row;
    row.fill(nullptr);
    char* cursor = line;
    for (int column = 0; column < COLUMN_COUNT; ++column)
    {
        row[column] = NextColumn(cursor);
        if (!row[column])
            break;
        // The ID stays unconverted so that lookups match it as the file spells it.
        if (column > 0)
            EnterConvert(const_cast<char*>(row[column]));
    }
    if (!row[0])
        return true;
    // emplace keeps an entry that is already there, which together with the bottom-up walk makes
    // the later line win. The key is a copy, but the row holds pointers into `line`, so that
    // buffer must outlive the row.
    m_rows.emplace(row[0], row);
    return true;
}

void MxStringMgr::EnterConvert(char* text)
{
    if (!text)
        return;
    for (char* p = text; *p; ++p)
    {
        // A backslash at the very end has nothing to convert.
        if (*p == '\\' && p[1])
        {
            // Two characters replace two, so the text keeps its length and nothing behind it
            // moves.
            p[0] = ' ';
            p[1] = '\n';
            ++p;
        }
    }
}

const char* MxStringMgr::GetString(const char* id) const
{
    return GetString(id, MxOption::GetInstance()->GetLanguage());
}

const char* MxStringMgr::GetString(const char* id, int language) const
{
    if (!id)
        return kStringNotExist;
    const auto found = m_rows.find(id);
    if (found == m_rows.end())
        return kStringNotExist;
    if (language < 1 || language >= COLUMN_COUNT)
        language = 1;
    const Row& row = found->second;
    // A short row falls back to its first text, then to nothing.
    if (row[language])
        return row[language];
    return row[1] ? row[1] : "";
}

std::string MxStringMgr::FillNumber(std::string text, int value)
{
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
    {
        size_t end = at + 1;
        int width = 0;
        const bool zeros = end < text.size() && text[end] == '0';
        // At most three digits are read, which keeps width within 999; "%1234d" stops at the 4 and
        // is left as it is.
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at < 4)
            width = width * 10 + (text[end++] - '0');
        if (end >= text.size() || text[end] != 'd')
            continue;
        // Widening before the negation lets the lowest int be negated without overflow.
        std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
        // The sign is added after the padding and does not count in the width: "%02d" gives 07 for
        // 7 and -07 for -7. Without a leading zero the width is ignored.
        if (zeros && static_cast<int>(digits.size()) < width)
            digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
        if (value < 0)
            digits.insert(0, 1, '-');
        text.replace(at, end + 1 - at, digits);
        return text;
    }
    return text;
}

std::string MxStringMgr::GetFilled(const char* id, std::initializer_list<int> values) const
{
    std::string text = GetString(id);
    // A filled placeholder is gone, so the next value meets the next one: "%d/%d" with 3 and 8
    // becomes "3/8". Surplus values change nothing.
    for (int value : values)
        text = FillNumber(std::move(text), value);
    return text;
}
