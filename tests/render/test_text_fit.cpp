// The shipped texts drawn with the shipped fonts: every character of every language has a
// glyph, the main menu's entries fit their column and each rule text fits the rule panel.
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr int kLanguages = 9;
const char* const kLanguageNames[kLanguages + 1] = {"",        "Korean", "English", "Chinese", "Japanese",
                                                    "Russian", "German", "French",  "Spanish", "Turkish"};
const char kFont[] = "fonts/arial.ttf";
constexpr float kMenuFontSize = 30.0f;
constexpr float kMenuColumnWidth = 480.0f;
// The rule panel's face and size, and the width its text wraps at on the 1024-unit screen.
const char kRuleFont[] = "Arial";
constexpr float kRuleFontSize = 20.0f;
constexpr float kRuleTextWidth = 932.0f;
const char* const kLanguageCodes[kLanguages + 1] = {"", "ko", "en", "zh", "ja", "ru", "de", "fr", "es", "tr"};

// A game's rule text in a language: "data/five_rule.txt" in German is "data/five_rule_de.txt".
std::string LanguageFile(const std::string& englishFile, int language)
{
    if (language == 2)
        return englishFile;
    return englishFile.substr(0, englishFile.size() - 4) + "_" + kLanguageCodes[language] + ".txt";
}

// Every game's English rule text as the build ships it ("data/<game>_rule.txt"); the game
// registry's own test checks that each registered game's file is among them.
std::vector<std::string> RuleFiles()
{
    std::vector<std::string> files;
    const std::filesystem::path folder = std::filesystem::path(MX_TEST_RESOURCE_ROOT) / "res/data";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = entry.path().filename().string();
        const std::string suffix = "_rule.txt";
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back("data/" + name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The entries of the main menu's option and info menus that come from the table; the game
// menu's entries are the "ID_GAME_" rows.
const char* const kMenuEntries[] = {"ID_CTRL_OPTION", "ID_CTRL_SCREEN_RATE_FIT_WIDTH",
                                    "ID_CTRL_SCREEN_RATE_FIT_HEIGHT", "ID_CTRL_DEVELOPER"};

// Each backslash becomes a space and the character after it a line break, as the program reads them.
void ConvertEscapes(std::string& text)
{
    // Two characters are replaced by two, so the text keeps its length and is changed in place.
    // "a\nb", written with a real backslash, becomes "a", a space, a line break and "b". A
    // backslash at the very end has nothing after it and stays.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\\')
        {
            text[i] = ' ';
            text[i + 1] = '\n';
            ++i;
        }
}

struct TableRow
{
    // A row with fewer columns leaves the rest as empty strings, so a language index is valid for
    // any row.
    std::array<std::string, kLanguages + 1> columns; // the ID, then the nine languages
    const std::string& id() const { return columns[0]; }
};

// The string table's rows in file order: tab runs separate columns, empty lines are skipped,
// the last line closes the table, and of two rows with one ID the later one counts.
std::vector<TableRow> ParseTable(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Only lines with some content are kept. The last line may lack its line break: end is
        // then the text's size, and start moves past it to finish the loop.
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The closing line is the last one that is not empty. The check matters for an empty text, as
    // pop_back() on an empty vector is undefined.
    if (!lines.empty())
        lines.pop_back();

    std::vector<TableRow> rows;
    std::set<std::string> seen;
    // Walking from the end lets the set keep the later of two rows with one ID. Rows A1, B, A2 are
    // met as A2, B, A1, and A1 is refused. Testing before the decrement ends the unsigned index
    // cleanly at 0.
    for (size_t i = lines.size(); i-- > 0;)
    {
        TableRow row;
        size_t column = 0;
        const std::string& line = lines[i];
        for (size_t pos = 0; column < row.columns.size();)
        {
            // Skipping whole runs of tabs means a column cannot be left empty in the middle of a
            // line: with "ID", two tabs and "x", the "x" lands in column 1. Text beyond the tenth
            // column is ignored.
            pos = line.find_first_not_of('\t', pos);
            if (pos == std::string::npos)
                break;
            // find() returns npos when no tab follows the last column, and min() turns that into
            // the end of the line.
            const size_t end = std::min(line.find('\t', pos), line.size());
            row.columns[column] = line.substr(pos, end - pos);
            if (column > 0)
                ConvertEscapes(row.columns[column]);
            ++column;
            pos = end;
        }
        // A line made only of tabs yields no column and is dropped here, before its empty ID can
        // reach the set.
        if (column > 0 && seen.insert(row.id()).second)
            rows.push_back(row);
    }
    // Turned round again, the rows are back in file order, and a repeated ID stands where its
    // later row stood: B, A2 in the example above.
    return std::vector<TableRow>(rows.rbegin(), rows.rend());
}

std::string CodePoint(char32_t cp)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// Every character drawn with `font`, a line of 40 at a time; a line missing a glyph is looked
// at character by character, so the failure names it.
void ExpectGlyphs(const std::set<char32_t>& characters, const char* font, float size)
{
    std::u32string line;
    auto check = [&line, font, size] {
        if (line.empty())
            return;
        Ptr<Label> label = Label::createWithTTF(utf8::encode(line), font, size);
        if (!label->allGlyphsFound())
            for (char32_t cp : line)
            {
                Ptr<Label> single = Label::createWithTTF(utf8::encode(cp), font, size);
                EXPECT_TRUE(single->allGlyphsFound())
                    << "no glyph for " << CodePoint(cp) << " \"" << utf8::encode(cp) << "\"";
            }
        line.clear();
    };
    for (char32_t cp : characters)
    {
        line.push_back(cp);
        if (line.size() == 40)
            check();
    }
    check();
}

class TextFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileUtils& files = FileUtils::instance();
        // Saved before anything is changed, since gtest calls TearDown even when an ASSERT below
        // ends SetUp early, and TearDown puts both values back.
        m_savedRoot = files.getResourceRoot();
        m_savedPaths = files.getSearchPaths();
        files.setResourceRoot(MX_TEST_RESOURCE_ROOT);
        files.setSearchPaths({"res"});
        ASSERT_FALSE(files.fullPathForFilename(kFont).empty()) << kFont << " is not built";

        TestDriver::Options options;
        options.render = true;
        m_driver = std::make_unique<TestDriver>(options);
        ASSERT_TRUE(m_driver->hasRenderer()) << m_driver->getWindowError();
        // Label positions, the column width and the panel size in these tests are all in units of
        // this 1024 x 600 design area.
        Director::instance().setDesignResolution(1024.0f, 600.0f, FitPolicy::FitWidth);

        const std::string table = files.getStringFromFile("data/string_table.txt");
        ASSERT_FALSE(table.empty()) << "no string table in the built resources";
        m_rows = ParseTable(table);
    }

    void TearDown() override
    {
        // The driver goes first, while the test's resource paths are still in force.
        m_driver.reset();
        FileUtils& files = FileUtils::instance();
        files.setResourceRoot(m_savedRoot);
        files.setSearchPaths(m_savedPaths);
    }

    // The local Ptr is released on return, so the result relies on the scene staying the running
    // one and should not be used after the next NewScene(). A new scene for each picture keeps
    // earlier labels out of it.
    Scene* NewScene()
    {
        Ptr<Scene> scene = Scene::create();
        m_driver->runScene(scene.get());
        return scene.get();
    }

    static Ptr<Label> AddLabel(Scene* scene, const std::string& text, float size, const Vec2& at,
                               const Vec2& anchor, Color4B color = Color4B(255, 255, 255, 255))
    {
        Ptr<Label> label = Label::createWithTTF(text, kFont, size);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        label->setTextColor(color);
        scene->addChild(label.get());
        return label;
    }

    // Kept in $MX_RENDER_SHOT_DIR when it is set, for a person to look at.
    void KeepShot(const std::string& name)
    {
        // One frame has to be drawn after the labels are added, or the screenshot would not show
        // them. The shot is taken and checked whether or not the variable is set; only its folder
        // differs.
        m_driver->frames(1);
        if (const char* dir = std::getenv("MX_RENDER_SHOT_DIR"))
            EXPECT_TRUE(m_driver->screenshot(std::string(dir) + "/" + name)) << name;
        else
            EXPECT_TRUE(m_driver->screenshot(m_driver->getWritablePath() + name)) << name;
    }

    // Game rows come first in file order, then the other entries in the order of kMenuEntries. The
    // pointers lead into m_rows and hold only while that vector is unchanged. As ParseTable()
    // leaves one row for each ID, an entry appears at most once and the number of rows can be
    // checked.
    std::vector<const TableRow*> MenuRows() const
    {
        std::vector<const TableRow*> menu;
        for (const TableRow& row : m_rows)
            if (row.id().rfind("ID_GAME_", 0) == 0)
                menu.push_back(&row);
        for (const char* id : kMenuEntries)
            for (const TableRow& row : m_rows)
                if (row.id() == id)
                    menu.push_back(&row);
        return menu;
    }

    std::unique_ptr<TestDriver> m_driver;
    std::vector<TableRow> m_rows;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

TEST_F(TextFit, MenuEntriesFitTheirColumnInEveryLanguage)
{
    const std::vector<const TableRow*> menu = MenuRows();
    // The game registry's own test checks that the "ID_GAME_" rows are exactly its games.
    ASSERT_GE(menu.size(), 16u + std::size(kMenuEntries)) << "a menu entry is missing from the table";

    for (int language = 1; language <= kLanguages; ++language)
    {
        SCOPED_TRACE(kLanguageNames[language]);
        Scene* scene = NewScene();
        // Two columns as the game menu lays them out, 50 units apart.
        const size_t perColumn = (menu.size() + 1) / 2;
        std::string widest;
        float widestWidth = 0.0f;
        for (size_t i = 0; i < menu.size(); ++i)
        {
            const std::string& text = menu[i]->columns[static_cast<size_t>(language)];
            const Vec2 at(i < perColumn ? 20.0f : 532.0f, 570.0f - 50.0f * static_cast<float>(i % perColumn));
            Ptr<Label> label = AddLabel(scene, text, kMenuFontSize, at, Vec2(0.0f, 0.5f));
            EXPECT_TRUE(label->allGlyphsFound()) << menu[i]->id() << ": " << text;
            EXPECT_NE(label->getTexture(), nullptr) << menu[i]->id();
            EXPECT_LE(label->getRenderedSize().width, kMenuColumnWidth) << menu[i]->id() << ": " << text;
            EXPECT_EQ(label->getStringNumLines(), 1) << menu[i]->id() << ": " << text;
            if (label->getRenderedSize().width > widestWidth)
            {
                widestWidth = label->getRenderedSize().width;
                widest = menu[i]->id();
            }
        }
        std::printf("[ %-8s ] widest menu entry %s: %.0f units\n", kLanguageNames[language], widest.c_str(),
                    widestWidth);
        KeepShot(std::string("menu_") + std::to_string(language) + ".png");
    }
}

TEST_F(TextFit, EveryCharacterOfEveryLanguageHasAGlyph)
{
    for (int language = 1; language <= kLanguages; ++language)
    {
        SCOPED_TRACE(kLanguageNames[language]);
        std::set<char32_t> characters;
        const TableRow* longest = nullptr;
        size_t longestLength = 0;
        for (const TableRow& row : m_rows)
        {
            const std::u32string text = utf8::decode(row.columns[static_cast<size_t>(language)]);
            for (char32_t cp : text)
            {
                EXPECT_NE(cp, U'\uFFFD') << row.id() << " is not valid UTF-8";
                if (cp != U'\n')
                    characters.insert(cp);
            }
            if (text.size() > longestLength)
            {
                longestLength = text.size();
                longest = &row;
            }
        }
        ASSERT_NE(longest, nullptr);

        ExpectGlyphs(characters, kFont, kMenuFontSize);

        // The longest text as a person would see it.
        Scene* scene = NewScene();
        const std::string& text = longest->columns[static_cast<size_t>(language)];
        Ptr<Label> label = AddLabel(scene, text, kMenuFontSize, Vec2(512.0f, 300.0f), Vec2(0.5f, 0.5f));
        EXPECT_TRUE(label->allGlyphsFound()) << longest->id();
        EXPECT_NE(label->getTexture(), nullptr) << longest->id();
        KeepShot(std::string("longest_") + std::to_string(language) + ".png");
    }
}

TEST_F(TextFit, RuleTextsOfEveryLanguageLoadWithEveryGlyphAndWrapInsideThePanel)
{
    const std::vector<std::string> englishFiles = RuleFiles();
    ASSERT_EQ(englishFiles.size(), 16u) << "a game's English rule text is missing from the built resources";
    for (int language = 1; language <= kLanguages; ++language)
    {
        SCOPED_TRACE(kLanguageNames[language]);
        std::set<char32_t> characters;
        std::string longest;
        std::string longestFile;
        for (const std::string& english : englishFiles)
        {
            const std::string file = LanguageFile(english, language);
            std::string text = FileUtils::instance().getStringFromFile(file);
            EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos) << file << " is missing or blank";
            EXPECT_EQ(text.find('\\'), std::string::npos) << file << " holds a backslash, read as a line break";
            ConvertEscapes(text);
            for (char32_t cp : utf8::decode(text))
            {
                EXPECT_NE(cp, U'\uFFFD') << file << " is not valid UTF-8";
                if (cp != U'\n' && cp != U'\r')
                    characters.insert(cp);
            }
            if (text.size() > longest.size())
            {
                longest = text;
                longestFile = file;
            }
        }
        ExpectGlyphs(characters, kRuleFont, kRuleFontSize);

        // The longest text of the language as the panel lays it out: wrapped at the panel's
        // width; a taller text scrolls.
        Scene* scene = NewScene();
        Ptr<Label> label = Label::createWithTTF(longest, kRuleFont, kRuleFontSize, Size(kRuleTextWidth, 0.0f));
        label->setAnchorPoint(Vec2(0.0f, 1.0f));
        label->setPosition(40.0f, 560.0f);
        scene->addChild(label.get());
        EXPECT_TRUE(label->allGlyphsFound()) << longestFile;
        EXPECT_NE(label->getTexture(), nullptr) << longestFile;
        EXPECT_LE(label->getRenderedSize().width, kRuleTextWidth) << longestFile;
        std::printf("[ %-8s ] longest rule text %s: %.0f x %.0f units, %d lines\n", kLanguageNames[language],
                    longestFile.c_str(), label->getRenderedSize().width, label->getRenderedSize().height,
                    label->getStringNumLines());
        KeepShot(std::string("rule_longest_") + std::to_string(language) + ".png");
    }
}

} // namespace
