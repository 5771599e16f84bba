// The shipped text content: the string table in nine languages and every game's rule text,
// read from the built resources the way the program reads them.
#include "core/MxGameRegistry.h"
#include "core/MxOption.h"
#include "core/MxRuleStringMgr.h"
#include "core/MxStringMgr.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kNotExist[] = "string not exist";

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The IDs a scene may look up before it exists: one per line.
std::set<std::string> FixtureIds()
{
    std::set<std::string> ids;
    std::istringstream in(ReadWhole(fs::path(MX_TEST_FIXTURES) / "text_ids.txt"));
    for (std::string line; std::getline(in, line);)
    {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            ids.insert(line);
    }
    return ids;
}

fs::path SourceFolder()
{
    return fs::path(MX_TEST_FIXTURES).parent_path().parent_path() / "Classes";
}

bool IsIdCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The "ID_..." string literals of one source text.
void CollectIds(const std::string& text, std::set<std::string>& ids)
{
    for (size_t at = text.find("\"ID_"); at != std::string::npos; at = text.find("\"ID_", at + 1))
    {
        size_t end = at + 4;
        while (end < text.size() && IsIdCharacter(text[end]))
            ++end;
        if (end > at + 4 && end < text.size() && text[end] == '"')
            ids.insert(text.substr(at + 1, end - at - 1));
    }
}

// Every "ID_..." string literal of the program's sources.
std::set<std::string> SourceIds(size_t* scannedFiles)
{
    std::set<std::string> ids;
    *scannedFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourceFolder()))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        ++*scannedFiles;
        CollectIds(ReadWhole(entry.path()), ids);
    }
    return ids;
}

// The length of the printf conversion at `text[at]` (a '%'), or 0 when none starts there.
size_t ConversionLength(const std::string& text, size_t at)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = at + 1;
    auto peek = [&text, &i]() { return i < text.size() ? text[i] : '\0'; };
    if (peek() == '%')
        return 2;
    while (peek() && std::strchr("-+ #0'", peek()))
        ++i;
    if (peek() == '*')
        ++i;
    else
        while (isDigit(peek()))
            ++i;
    if (peek() == '.')
    {
        ++i;
        if (peek() == '*')
            ++i;
        else
            while (isDigit(peek()))
                ++i;
    }
    for (const char* length : {"hh", "ll", "h", "l", "L", "z", "j", "t"})
        if (text.compare(i, std::strlen(length), length) == 0)
        {
            i += std::strlen(length);
            break;
        }
    if (peek() && std::strchr("diouxXeEfFgGaAcsp", peek()))
        return i + 1 - at;
    return 0;
}

// The printf conversions of a text in order; a '%' that starts no valid conversion is kept
// with the character after it, so that it shows up as a difference.
std::vector<std::string> Placeholders(const std::string& text)
{
    std::vector<std::string> found;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i))
    {
        const size_t length = ConversionLength(text, i);
        if (length > 0)
        {
            found.push_back(text.substr(i, length));
            i += length;
        }
        else
        {
            found.push_back(text.substr(i, 2) + "<invalid>");
            ++i;
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : " ") + item;
    return "[" + text + "]";
}

// The built resources as the program sees them: the build folder as root, "res" searched.
class ShippedTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::FileUtils& files = eng::FileUtils::instance();
        m_savedRoot = files.getResourceRoot();
        m_savedPaths = files.getSearchPaths();
        files.setResourceRoot(MX_TEST_RESOURCE_ROOT);
        files.setSearchPaths({"res"});
        MxOption::GetInstance()->Reset();
    }

    void TearDown() override
    {
        MxStringMgr::GetInstance()->LoadFromText(std::string());
        MxOption::GetInstance()->Reset();
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setResourceRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
    }

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

class StringTableContent : public ShippedTextTest
{
protected:
    void SetUp() override
    {
        ShippedTextTest::SetUp();
        ASSERT_TRUE(table->FileOpen("data/string_table.txt"))
            << "no string table under " << MX_TEST_RESOURCE_ROOT << "/res";
    }

    // The text of `id` in `language`, through the setting as the scenes read it.
    const char* Text(const std::string& id, int language) const
    {
        MxOption::GetInstance()->SetLanguage(language);
        return table->GetString(id);
    }

    // Every language has a real text whose placeholders match the English column.
    void ExpectComplete(const std::string& id) const
    {
        const char* english = Text(id, MxOption::LANGUAGE_ENGLISH);
        ASSERT_NE(english, nullptr) << id;
        ASSERT_STRNE(english, kNotExist) << id << " is not in the table";
        const std::vector<std::string> wanted = Placeholders(english);
        for (int language = MxOption::LANGUAGE_KOREAN; language <= MxOption::LANGUAGE_TURKISH; ++language)
        {
            const char* text = Text(id, language);
            ASSERT_NE(text, nullptr) << id << " lacks the column of language " << language;
            const std::string shown(text);
            EXPECT_NE(shown, kNotExist) << id << ", language " << language;
            EXPECT_NE(shown.find_first_not_of(" \t\r\n"), std::string::npos)
                << id << " is blank in language " << language;
            // Every backslash must have been a line-break escape.
            EXPECT_EQ(shown.find('\\'), std::string::npos) << id << ", language " << language;
            // A line end saved as CR LF would leave its CR in the last column.
            EXPECT_EQ(shown.find('\r'), std::string::npos) << id << ", language " << language;
            EXPECT_EQ(Joined(Placeholders(shown)), Joined(wanted))
                << id << ", language " << language << ": \"" << shown << "\"";
        }
    }

    MxStringMgr* table = MxStringMgr::GetInstance();
};

TEST_F(StringTableContent, EveryIdTheProgramLooksUpHasATextInEveryLanguage)
{
    size_t scannedFiles = 0;
    std::set<std::string> ids = SourceIds(&scannedFiles);
    ASSERT_GT(scannedFiles, 0u) << "no sources found under " << SourceFolder();
    const std::set<std::string> listed = FixtureIds();
    ASSERT_FALSE(listed.empty()) << "text_ids.txt is missing";
    ids.insert(listed.begin(), listed.end());

    for (const std::string& id : ids)
        ExpectComplete(id);
}

TEST_F(StringTableContent, EveryRowKeepsTheEnglishPlaceholdersInEveryLanguage)
{
    // All registered rows, the nation names looked up by picture name among them.
    const std::string raw = ReadWhole(fs::path(MX_TEST_RESOURCE_ROOT) / "res/data/string_table.txt");
    std::vector<std::string> ids;
    std::vector<size_t> columnCounts;
    std::istringstream in(raw);
    for (std::string line; std::getline(in, line);)
    {
        std::vector<std::string> columns;
        for (size_t pos = line.find_first_not_of('\t'); pos != std::string::npos;
             pos = line.find_first_not_of('\t', pos))
        {
            const size_t end = std::min(line.find('\t', pos), line.size());
            columns.push_back(line.substr(pos, end - pos));
            pos = end;
        }
        if (columns.empty())
            continue;
        ids.push_back(columns[0]);
        columnCounts.push_back(columns.size());
    }
    ASSERT_GT(ids.size(), 1u);
    ids.pop_back(); // the closing line
    // A short row would silently show its Korean text in the other languages.
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(columnCounts[i], static_cast<size_t>(MxStringMgr::COLUMN_COUNT)) << ids[i];
    EXPECT_EQ(table->GetRowCount(), std::set<std::string>(ids.begin(), ids.end()).size())
        << "some line is no row of its own";
    for (const std::string& id : ids)
        ExpectComplete(id);
}

TEST(StringTablePlaceholders, AreFoundInOrderAndStrayPercentsShow)
{
    EXPECT_EQ(Joined(Placeholders("Slot %02d saved, %s: %d%%")), "[%02d %s %d %%]");
    EXPECT_EQ(Joined(Placeholders("%-5.2f and %ld")), "[%-5.2f %ld]");
    EXPECT_EQ(Joined(Placeholders("%02ld:%02ld (%*d)")), "[%02ld %02ld %*d]");
    EXPECT_EQ(Joined(Placeholders("no format")), "[]");
    // printf reads "% o" as an octal conversion with the space flag.
    EXPECT_EQ(Joined(Placeholders("50% off")), "[% o]");
    EXPECT_EQ(Joined(Placeholders("100%!")), "[%!<invalid>]");
    EXPECT_EQ(Joined(Placeholders("ends with %")), "[%<invalid>]");
}

TEST(StringTableIds, AreTheIdLiteralsOfTheSources)
{
    std::set<std::string> ids;
    CollectIds("label = GetString(\"ID_TURN_IS_BLACK\");\n"
               "const char* ids[] = {\"ID_A_1\", \"ID_lower\", \"ID_\", \"NOT_ID_X\", \"ID_SPACE \"};\n"
               "Show(\"ID_LAST\")",
               ids);
    EXPECT_EQ(ids, (std::set<std::string>{"ID_A_1", "ID_LAST", "ID_TURN_IS_BLACK"}));
}

class RuleTextContent : public ShippedTextTest
{
};

TEST_F(RuleTextContent, EachGameRuleFileLoadsWithTextInEveryLanguage)
{
    MxRuleStringMgr* rules = MxRuleStringMgr::GetInstance();
    ASSERT_FALSE(MxGameRegistry::GetInstance()->GetGames().empty());
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
        for (int language = MxOption::LANGUAGE_KOREAN; language <= MxOption::LANGUAGE_TURKISH; ++language)
        {
            // Its own file, not the English one standing in for it.
            const std::string file = MxRuleStringMgr::GetLanguageFile(game.ruleFile, language);
            ASSERT_TRUE(rules->FileOpen(file.c_str())) << file;
            const std::string text = rules->GetString();
            EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos) << file << " is blank";
            EXPECT_EQ(text.find('\\'), std::string::npos) << file << " keeps a backslash";
            if (language != MxOption::LANGUAGE_ENGLISH)
            {
                ASSERT_TRUE(rules->FileOpen(game.ruleFile.c_str()));
                EXPECT_NE(text, rules->GetString()) << file << " is the English text";
            }
        }
    EXPECT_FALSE(rules->FileOpen("data/no_such_rule.txt"));
    EXPECT_STREQ(rules->GetString(), "");
}

} // namespace
