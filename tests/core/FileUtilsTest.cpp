/*
 * Checks eng::FileUtils against real files in the temporary folder CoreTest makes, covering name
 * lookup, byte-exact writes and property lists, and then eng::Value's conversions without a
 * fixture. Some tests write through FileUtils and read with plain streams, or the other way round,
 * so matching mistakes in a writer and its reader can't cancel out. FileUtils is a singleton, so
 * paths changed by one test last until CoreTest::SetUp() resets them for the next.
 */
#include "CoreFixture.h"

#include "engine/base/Value.h"

#include <cmath>
#include <sys/stat.h>

using mxtest::CoreTest;
using mxtest::FolderEntries;
using mxtest::ReadFile;
using mxtest::WriteFile;

namespace {

class FileUtilsTest : public CoreTest
{
protected:
    eng::FileUtils& files = eng::FileUtils::instance();
};

TEST_F(FileUtilsTest, SearchFoldersAreTriedInOrder)
{
    WriteFile(Resource("res/a.txt"), "res");
    WriteFile(Resource("res/graphic/a.txt"), "graphic");
    WriteFile(Resource("res/graphic/b.txt"), "graphic b");
    // a.txt exists in both folders, so a folder's place in the list decides which copy is found.
    // The trailing slash is dropped, which keeps one spelling for the folder.
    files.addSearchPath("res");
    files.addSearchPath("res/graphic/");
    files.addSearchPath("res"); // already there: keeps its place

    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"", "res", "res/graphic"}));
    EXPECT_EQ(files.fullPathForFilename("a.txt"), Resource("res/a.txt"));
    EXPECT_EQ(files.getStringFromFile("b.txt"), "graphic b");
    EXPECT_EQ(files.fullPathForFilename("res/graphic/a.txt"), Resource("res/graphic/a.txt"));

    files.setSearchPaths({"res/graphic", "res"});
    EXPECT_EQ(files.getStringFromFile("a.txt"), "graphic");

    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files.isFileExist("missing.txt"));
    EXPECT_FALSE(files.isFileExist("graphic")) << "a folder is not a file";
    EXPECT_EQ(files.fullPathForFilename(Resource("res/a.txt")), Resource("res/a.txt"));
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
}

TEST_F(FileUtilsTest, BytesComeBackAsWritten)
{
    // The length is given because the literal holds a NUL: without it the string would end after
    // "a". The CR LF pair would show up a text-mode read or write on platforms that translate line
    // ends.
    const std::string content("a\0b\r\n\xff", 6);
    ASSERT_TRUE(files.writeStringToFile(content, Writable("bytes.bin")));
    EXPECT_EQ(files.getStringFromFile(Writable("bytes.bin")), content);
    const std::vector<unsigned char> data = files.getDataFromFile(Writable("bytes.bin"));
    EXPECT_EQ(std::string(data.begin(), data.end()), content);
}

TEST_F(FileUtilsTest, WritableFolderIsCreatedOnFirstUse)
{
    // Setting the path touches no disk; asking for it creates the missing parent folders too. The
    // folder lies below m_root, so TearDown() removes it.
    const std::string folder = m_root + "/deep/er/folder";
    files.setWritablePath(folder);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(files.getWritablePath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A relative name is written inside it.
    ASSERT_TRUE(files.writeStringToFile("x", "note.txt"));
    EXPECT_EQ(ReadFile(folder + "/note.txt"), "x");
    EXPECT_TRUE(files.removeFile("note.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/note.txt"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile)
{
    const std::string path = Writable("settings.xml");
    files.getWritablePath();
    ASSERT_TRUE(files.writeStringToFile(std::string(100000, 'a'), path));
    ASSERT_TRUE(files.writeStringToFile("short", path));
    EXPECT_EQ(ReadFile(path), "short");
    EXPECT_EQ(FolderEntries(m_writable), std::vector<std::string>{"settings.xml"});
    // The mode is checked because a temporary file made with mkstemp starts at 0600, and a rename
    // carries that mode over to the final name.
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FileUtilsTest, WriteIntoAFolderThatCannotExistFails)
{
    WriteFile(Resource("plain"), "a regular file");
    EXPECT_FALSE(files.writeStringToFile("x", Resource("plain/inside.txt")));
    // Here the parent folder is merely absent, and the write still fails: it doesn't create
    // folders on the way, as getWritablePath() does.
    EXPECT_FALSE(files.writeStringToFile("x", Resource("nowhere/inside.txt")));
    EXPECT_FALSE(files.writeStringToFile("x", ""));
    EXPECT_FALSE(files.writeValueMapToFile(eng::ValueMap{{"a", 1}}, Resource("plain/map.plist")));
    EXPECT_EQ(ReadFile(Resource("plain")), "a regular file");
}

// Entries chosen for what the XML form could lose. 123456789012 doesn't fit in 32 bits, 0.1 and
// 1e-300 need enough digits, XML parsers turn CR into LF, and form feed and vertical tab aren't
// legal characters in XML 1.0, so the writer needs its own way to carry them.
eng::ValueMap SampleMap()
{
    eng::ValueMap inner{{"flag", false}, {"count", -7}, {"name", "inner"}};
    eng::ValueVector list{1, 2.5, "three", true, eng::ValueMap{{"deep", "yes"}}, eng::ValueVector{}};
    return eng::ValueMap{
        {"integer", 123456789012LL},
        {"real", 0.1},
        {"tiny", 1e-300},
        {"true", true},
        {"false", false},
        {"text", "plain"},
        {"escaped", "<a & b> \"quoted\" 'single'"},
        {"blank", "   "},
        {"tab only", "\t"},
        {"form feed", "\f\v "},
        {"lines", "one\r\ntwo\rthree\n"},
        {"padded", "  both ends  "},
        {"unicode", "\xed\x95\x9c\xea\xb8\x80 \xe4\xb8\xad\xe6\x96\x87 \xd0\x96"},
        {"empty", ""},
        {"", "empty key"},
        {"list", list},
        {"dict", inner},
        {"time", "2024-1-2\n3:4:5"},
    };
}

TEST_F(FileUtilsTest, PropertyListRoundTripKeepsEveryTypeAndText)
{
    const eng::ValueMap map = SampleMap();
    ASSERT_TRUE(files.writeValueMapToFile(map, Writable("slot.xml")));
    const std::string text = ReadFile(Writable("slot.xml"));
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);

    eng::ValueMap back;
    ASSERT_TRUE(files.readValueMapFromFile(Writable("slot.xml"), back));
    EXPECT_EQ(back, map) << text;
    EXPECT_EQ(files.getValueMapFromString(files.valueMapToString(map)), map);
}

TEST_F(FileUtilsTest, PropertyListReaderAcceptsCommonForms)
{
    // Damaged parts cost only themselves. After lonely comes another key instead of a value, and
    // odd holds an element of no known type, so both keys vanish while later entries still load;
    // in the array bogus is skipped, leaving {1, "x"}.
    const eng::ValueMap map = files.getValueMapFromString(
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
        "  <key>n</key><integer>12abc</integer>\n"
        "  <key>r</key><real>2.5</real>\n"
        "  <key>lonely</key>\n"
        "  <key>s</key><string/>\n"
        "  <key>odd</key><unknown>1</unknown>\n"
        "  <key>a</key><array><integer>1</integer><bogus/><string>x</string></array>\n"
        "</dict></plist>");
    EXPECT_EQ(map.at("n").asInt(), 12);
    // Kept as its text, so a checking reader can tell damage from a real number.
    EXPECT_EQ(map.at("n").getType(), eng::Value::Type::String);
    EXPECT_DOUBLE_EQ(map.at("r").asDouble(), 2.5);
    EXPECT_EQ(map.at("s"), eng::Value(""));
    EXPECT_EQ(map.count("lonely"), 0u);
    EXPECT_EQ(map.count("odd"), 0u);
    EXPECT_EQ(map.at("a").asValueVector(), (eng::ValueVector{1, "x"}));
    // A bare dictionary without the plist element reads too.
    EXPECT_EQ(files.getValueMapFromString("<dict><key>k</key><true/></dict>"), (eng::ValueMap{{"k", true}}));
}

TEST_F(FileUtilsTest, GarbageOrTruncatedPropertyListsReadAsEmpty)
{
    const std::string good = files.valueMapToString(SampleMap());
    // 5000 dictionaries opened inside one another and none closed: besides being malformed, this
    // would take a reader that recurses for each level very deep.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<dict><key>k</key>";
    const std::vector<std::string> inputs = {
        "",
        "garbage",
        std::string("\0\x01\x02<plist", 9),
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 3),
        "<plist><array><string>x</string></array></plist>",
        "<plist version=\"1.0\"><dict><key>a</key><string>unterminated</dict></plist>",
        "<?xml version=\"1.0\"?>",
        deep,
    };
    for (const std::string& input : inputs)
    {
        // Starts filled, so an empty map afterwards proves that a failed read clears its output
        // instead of leaving the caller's old entries.
        eng::ValueMap map{{"stale", 1}};
        EXPECT_FALSE(files.readValueMapFromString(input, map)) << input.substr(0, 60);
        EXPECT_TRUE(map.empty());
        EXPECT_TRUE(files.getValueMapFromString(input).empty());
    }
    WriteFile(Writable("broken.plist"), good.substr(0, 40));
    EXPECT_TRUE(files.getValueMapFromFile(Writable("broken.plist")).empty());
    EXPECT_TRUE(files.getValueMapFromFile(Writable("missing.plist")).empty());

    // Only the return value tells an empty dictionary from a failure, as the map is empty in both
    // cases; getValueMapFromString() can't make that distinction.
    eng::ValueMap empty;
    EXPECT_TRUE(files.readValueMapFromString("<plist><dict/></plist>", empty)) << "an empty dictionary is valid";
}

TEST(ValueTest, ConversionsNeverFail)
{
    EXPECT_EQ(eng::Value("42").asInt(), 42);
    EXPECT_EQ(eng::Value("12abc").asInt(), 12);
    EXPECT_DOUBLE_EQ(eng::Value("2.5").asDouble(), 2.5);
    EXPECT_EQ(eng::Value(2.9).asInt(), 2);
    // Numbers out of range are clamped: 1e300 and 5000000000 both give the largest int, and NaN
    // gives 0. A bare cast from such a double would be undefined behaviour.
    EXPECT_EQ(eng::Value(1e300).asInt(), 2147483647);
    EXPECT_EQ(eng::Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(eng::Value(5000000000LL).asInt(), 2147483647);
    EXPECT_EQ(eng::Value(true).asString(), "true");
    EXPECT_EQ(eng::Value(0.1).asString(), "0.1");
    EXPECT_EQ(eng::Value(7).asString(), "7");
    EXPECT_TRUE(eng::Value("TRUE").asBool());
    EXPECT_TRUE(eng::Value("1").asBool());
    EXPECT_FALSE(eng::Value("no").asBool());
    EXPECT_TRUE(eng::Value(3).asValueVector().empty());
    EXPECT_TRUE(eng::Value().asValueMap().empty());

    eng::Value value(3);
    // Asking a number for its map turns it into one in place: the 3 is gone and the new key stays.
    value.asValueMap()["k"] = 1;
    EXPECT_EQ(value.getType(), eng::Value::Type::Map);
    EXPECT_EQ(value.asValueMap().size(), 1u);
}

} // namespace
