/*
 * Checks the tab-separated string table, the rule texts and the helpers around them. Text is split
 * into rows and columns, a row is found by its ID, and the language set in MxOption picks the
 * column; rule texts are instead one file per language with English as the fallback. Both managers
 * are shared objects that keep their last contents, so a failed load has to empty them. The final
 * cases cover number placeholders and the stricter check of a whole table.
 */
#include "CoreFixture.h"

#include "core/MxRuleStringMgr.h"
#include "core/MxStringMgr.h"

#include <cstring>

using mxtest::CoreTest;
using mxtest::WriteFile;

namespace {

// Builds a complete row of ten columns: Row("ID_A", "a") gives "ID_A", then "a1" to "a9", with
// tabs between them and a line end. The digit in a found text therefore tells which language
// column it came from.
std::string Row(const std::string& id, const std::string& prefix)
{
    std::string row = id;
    for (int language = 1; language <= 9; ++language)
        row += "\t" + prefix + std::to_string(language);
    return row + "\n";
}

class MxStringMgrTest : public CoreTest
{
protected:
    // The table outlives the case, so loading empty text keeps its rows from reaching the next
    // one. This happens before the base class cleans up.
    void TearDown() override
    {
        table->LoadFromText(std::string());
        CoreTest::TearDown();
    }

    MxStringMgr* table = MxStringMgr::GetInstance();
};

TEST_F(MxStringMgrTest, RowsAreLookedUpInTheCurrentLanguage)
{
    WriteFile(Resource("res/data/string_table.txt"),
              Row("ID", "header") + Row("ID_HELLO", "hello") + Row("ID_BYE", "bye") + "END\n");
    // The table is asked for as "data/...", while the file lies under "res/data"; only the added
    // search path brings the two together.
    eng::FileUtils::instance().addSearchPath("res");
    ASSERT_TRUE(table->FileOpen("data/string_table.txt"));

    MxOption::GetInstance()->SetLanguage(2);
    EXPECT_STREQ(table->GetString("ID_HELLO"), "hello2");
    MxOption::GetInstance()->SetLanguage(9);
    EXPECT_STREQ(table->GetString(std::string("ID_BYE")), "bye9");
    EXPECT_STREQ(table->GetString("ID"), "header9") << "the first line is a row like any other";
    EXPECT_STREQ(table->GetString("END"), "string not exist") << "the last line closes the table";
    EXPECT_STREQ(table->GetString("ID_MISSING"), "string not exist");
    EXPECT_STREQ(table->GetString(nullptr), "string not exist");
}

TEST_F(MxStringMgrTest, LanguageOutsideTheTableGivesKorean)
{
    // Columns exist for languages 1 to 9. The values tried lie on both sides of that range, and
    // each must fall back to column 1.
    ASSERT_TRUE(table->LoadFromText(Row("ID_A", "a") + "END"));
    for (int language : {0, -1, 10, 100})
    {
        MxOption::GetInstance()->SetLanguage(language);
        EXPECT_STREQ(table->GetString("ID_A"), "a1") << language;
    }
}

TEST_F(MxStringMgrTest, ARealLastRowIsNotAvailable)
{
    // There is no END row here. The last row is dropped because of its position, whatever its ID,
    // so ID_B is lost.
    ASSERT_TRUE(table->LoadFromText(Row("ID_A", "a") + Row("ID_B", "b")));
    EXPECT_STREQ(table->GetString("ID_A", 2), "a2");
    EXPECT_STREQ(table->GetString("ID_B", 2), "string not exist");
}

TEST_F(MxStringMgrTest, TheRowNearerTheEndWins)
{
    // The third row is only there to be dropped as the last one. The two rows with the same ID
    // then count as one.
    ASSERT_TRUE(table->LoadFromText(Row("ID_A", "first") + Row("ID_A", "second") + Row("ID_END", "x")));
    EXPECT_STREQ(table->GetString("ID_A", 3), "second3");
    EXPECT_EQ(table->GetRowCount(), 1u);
}

TEST_F(MxStringMgrTest, EscapesTabsAndLineEnds)
{
    // Covers in one text an escape inside a column, a doubled tab, Windows line ends, blank lines,
    // an escape in the ID and tabs before the ID. Splitting happens at the line feed alone, which
    // is why the carriage return remains part of the text.
    const std::string text = "ID_ESC\tone\\ntwo\ttwo\t\tthree\tfour\tfive\tsix\tseven\teight\tnine\r\n"
                             "\n\n"
                             "ID_RAW\\n\tk\te\tc\tj\tr\tg\tf\ts\tt\r\n"
                             "\t\tID_LEAD\tk2\r\n"
                             "END\n";
    ASSERT_TRUE(table->LoadFromText(text));
    EXPECT_STREQ(table->GetString("ID_ESC", 1), "one \ntwo");
    EXPECT_STREQ(table->GetString("ID_ESC", 2), "two");
    EXPECT_STREQ(table->GetString("ID_ESC", 3), "three") << "two tabs are one separator";
    EXPECT_STREQ(table->GetString("ID_ESC", 9), "nine\r") << "the carriage return stays in the last column";
    EXPECT_STREQ(table->GetString("ID_RAW\\n", 9), "t\r") << "the ID column is not converted";
    // The leading tabs are skipped, so ID_LEAD is still read as the ID and "k2" as its first text.
    EXPECT_STREQ(table->GetString("ID_LEAD", 1), "k2\r");
    EXPECT_STREQ(table->GetString("ID_LEAD", 5), "k2\r") << "a short row falls back to its first text";
}

TEST_F(MxStringMgrTest, MissingEmptyOrGarbageTablesNeverFail)
{
    ASSERT_TRUE(table->LoadFromText(Row("ID_A", "a") + "END"));
    EXPECT_FALSE(table->FileOpen("data/missing.txt"));
    EXPECT_STREQ(table->GetString("ID_A"), "string not exist") << "a missing table leaves it empty";
    EXPECT_FALSE(table->LoadFromText("\n\n\n"));
    EXPECT_FALSE(table->FileOpen(nullptr));

    std::string garbage;
    // 7919 is odd, so each run of 256 steps yields every byte value once. The text thus holds
    // nulls, tabs, line feeds and backslashes 16 times each.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) & 0xFF);
    EXPECT_TRUE(table->LoadFromText(garbage));
    EXPECT_TRUE(table->LoadFromText(std::string(1000, '\t') + "\n" + std::string(1000, '\\') + "\nx"));
    // The result does not matter; the lookup merely has to return after such input.
    table->GetString("\\");
}

TEST(EnterConvertTest, BackslashPairsBecomeSpaceAndLineBreak)
{
    // A writable array, since the conversion happens in place. A backslash and the character after
    // it, whatever that is, become a space and a line feed, so the length never changes.
    char text[] = "a\\nb\\\\c\\";
    MxStringMgr::EnterConvert(text);
    EXPECT_STREQ(text, "a \nb \nc\\") << "a final backslash has nothing to convert";
    MxStringMgr::EnterConvert(nullptr);
}

class MxRuleStringMgrTest : public CoreTest
{
protected:
    MxRuleStringMgr* rules = MxRuleStringMgr::GetInstance();
};

TEST_F(MxRuleStringMgrTest, LoadsTheWholeFileWithEscapes)
{
    // Unlike the table, rule text is not split: the tab stays where it is and only the escape is
    // converted.
    WriteFile(Resource("data/baduk_rule.txt"), "Rule one.\\nRule two.\tStill two.");
    ASSERT_TRUE(rules->FileOpen("data/baduk_rule.txt"));
    EXPECT_STREQ(rules->GetString(), "Rule one. \nRule two.\tStill two.");

    WriteFile(Resource("data/empty_rule.txt"), "");
    // An existing but empty file counts as a failure, and the rules loaded just before must be
    // gone.
    EXPECT_FALSE(rules->FileOpen("data/empty_rule.txt"));
    EXPECT_STREQ(rules->GetString(), "") << "no stale rules of another game";
    EXPECT_FALSE(rules->FileOpen("data/missing_rule.txt"));

    std::string text = "x\\";
    MxRuleStringMgr::EnterConvert(text);
    EXPECT_EQ(text, "x\\");
}

TEST_F(MxRuleStringMgrTest, EachLanguageHasItsFileAndEnglishStandsInForAMissingOne)
{
    // The language code goes between the name and the extension. English has no code, and numbers
    // outside the known languages, 0 and 10, get the English name too.
    const struct
    {
        int language;
        const char* file;
    } names[] = {
        {MxOption::LANGUAGE_KOREAN, "data/five_rule_ko.txt"},  {MxOption::LANGUAGE_ENGLISH, "data/five_rule.txt"},
        {MxOption::LANGUAGE_CHINESE, "data/five_rule_zh.txt"}, {MxOption::LANGUAGE_JAPANESE, "data/five_rule_ja.txt"},
        {MxOption::LANGUAGE_RUSSIAN, "data/five_rule_ru.txt"}, {MxOption::LANGUAGE_GERMAN, "data/five_rule_de.txt"},
        {MxOption::LANGUAGE_FRENCH, "data/five_rule_fr.txt"},  {MxOption::LANGUAGE_SPANISH, "data/five_rule_es.txt"},
        {MxOption::LANGUAGE_TURKISH, "data/five_rule_tr.txt"}, {0, "data/five_rule.txt"},
        {10, "data/five_rule.txt"},
    };
    for (const auto& name : names)
        EXPECT_EQ(MxRuleStringMgr::GetLanguageFile("data/five_rule.txt", name.language), name.file) << name.language;

    WriteFile(Resource("data/five_rule.txt"), "English\\nrules");
    WriteFile(Resource("data/five_rule_de.txt"), "Deutsche\\nRegeln");
    // An empty translation must be treated like an absent one, or the player would see a blank
    // page.
    WriteFile(Resource("data/five_rule_fr.txt"), "");
    ASSERT_TRUE(rules->FileOpenForLanguage("data/five_rule.txt", MxOption::LANGUAGE_GERMAN));
    EXPECT_STREQ(rules->GetString(), "Deutsche \nRegeln");
    ASSERT_TRUE(rules->FileOpenForLanguage("data/five_rule.txt", MxOption::LANGUAGE_KOREAN));
    EXPECT_STREQ(rules->GetString(), "English \nrules") << "no Korean file: the English one";
    ASSERT_TRUE(rules->FileOpenForLanguage("data/five_rule.txt", MxOption::LANGUAGE_FRENCH));
    EXPECT_STREQ(rules->GetString(), "English \nrules") << "an empty French file: the English one";
    // Neither the German file nor the English one exists for this name, so the load fails and the
    // text of the call before is cleared.
    EXPECT_FALSE(rules->FileOpenForLanguage("data/no_rule.txt", MxOption::LANGUAGE_GERMAN));
    EXPECT_STREQ(rules->GetString(), "");
}

} // namespace

namespace {

TEST(MxStringMgrFillTest, PlaceholdersAreFilledInOrderAndAnythingElseIsLeftAlone)
{
    const struct
    {
        const char* text;
        std::initializer_list<int> values;
        const char* expected;
    } cases[] = {
        {"SLOT %02d", {7}, "SLOT 07"},
        {"Slot %02d", {12}, "Slot 12"},
        {"%d s", {120}, "120 s"},
        {"Resolution: %d x %d", {1024, 600}, "Resolution: 1024 x 600"},
        {"[ %d Player ]", {-3}, "[ -3 Player ]"},
        {"100% sure %s", {5}, "100% sure %s"}, // no number placeholder: unchanged
        {"%d", {1, 2}, "1"},                    // more values than places
        {"%d and %d", {4}, "4 and %d"},         // fewer values than places
        {"%", {1}, "%"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        // One call fills only the first place left, so several values take several calls: "%d x
        // %d" becomes "1024 x %d" and then "1024 x 600".
        for (int value : c.values)
            text = MxStringMgr::FillNumber(text, value);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(MxStringMgrCheck, AWholeTableHasTheHeaderTheEndAndTenColumnsInEveryRow)
{
    const std::string header = Row("ID", "language");
    const std::string row = Row("ID_HELLO", "hello");
    const std::string end = Row("END", "end");
    const struct
    {
        std::string text;
        const char* fault; // empty: whole
    } cases[] = {
        {header + row + end, ""},
        {header + row + "\n\n" + "END\n", ""},
        {header + row + end.substr(0, end.size() - 1), ""},
        {"", "missing or empty"},
        {"\x89PNG\r\n\x1a\n garbage", "line 1 holds 1 column,"},
        {header + "ID_SHORT\tone\ttwo\n" + end, "line 2 holds 3 columns"},
        {header + row + "\t" + row + end, "line 3"},
        {header + row.substr(0, row.size() - 1) + "\textra\n" + end, "line 2 holds 11 columns"},
        {row + end, "the first row is not the header"},
        {header + row, "the last row is not \"END\""},
        {header + row + end + row, "the last row is not \"END\""},
    };
    for (const auto& c : cases)
    {
        std::string error;
        // An empty fault text means that the table is expected to pass.
        EXPECT_EQ(MxStringMgr::CheckText(c.text, error), !*c.fault) << c.text.substr(0, 60) << ": " << error;
        // Only part of the message is compared. Searching for an empty text succeeds at once, so
        // this line asks nothing of the rows that pass.
        EXPECT_NE(error.find(c.fault), std::string::npos) << "\"" << c.fault << "\" in \"" << error << "\"";
    }
}

} // namespace
