/*
 * Tests a key-value store kept in one XML file of the writable folder, where each key is a child
 * element of the root. The singleton remembers the path given to setFileName, whose flag decides
 * whether a missing or damaged file is created anew. Several tests overwrite the file behind the
 * store's back and expect the next getter or setter to work on the new content, so values must not
 * be served from an earlier parse. The last test covers the Base64 coding used for binary values.
 */
#include "CoreFixture.h"

#include "core/MxXml.h"

using mxtest::CoreTest;
using mxtest::FolderEntries;
using mxtest::ReadFile;
using mxtest::WriteFile;

namespace {

class MxXmlTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The file has to be created here, because a setter alone makes none and its value would
        // be lost.
        ASSERT_TRUE(xml->setFileName("store.xml", true));
    }

    // Returns the raw file, so that a test can check the stored form and not only what the getters
    // make of it.
    std::string Text() const { return ReadFile(Writable("store.xml")); }

    MxXml* xml = MxXml::GetInstance();
};

TEST_F(MxXmlTest, FileNameSelectsAFileInTheWritableFolder)
{
    EXPECT_EQ(xml->getFileName(), Writable("store.xml"));
    EXPECT_EQ(Text(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root/>\n");

    EXPECT_FALSE(xml->setFileName(nullptr, true));
    EXPECT_FALSE(xml->setFileName("", false));
    EXPECT_EQ(xml->getFileName(), Writable("store.xml")) << "a missing name keeps the path";

    // Selecting a name succeeds even though nothing exists under it; the getters then return their
    // defaults.
    EXPECT_TRUE(xml->setFileName("other.xml", false));
    EXPECT_FALSE(xml->isXMLFileExist()) << "without the create flag no file is made";
    EXPECT_EQ(xml->getIntegerForKey("Language", 7), 7);

    // A plain file in place of the folder prevents anything from being created below it.
    WriteFile(Resource("plain"), "x");
    eng::FileUtils::instance().setWritablePath(Resource("plain/sub"));
    EXPECT_FALSE(xml->setFileName("store.xml", true)) << "the file can neither be found nor created";
}

TEST_F(MxXmlTest, TypedValuesRoundTrip)
{
    xml->setBoolForKey("b", true);
    xml->setIntegerForKey("i", -42);
    xml->setFloatForKey("f", 0.25f);
    xml->setDoubleForKey("d", 3.5);
    xml->setStringForKey("s", "<tag> & \"text\"");
    // The first three bytes encode to AAEC and the last three to +v94, so zero bytes and the
    // special character + are both covered.
    const MxXml::Data data = {0, 1, 2, 250, 255, 'x'};
    xml->setDataForKey("data", data);

    EXPECT_TRUE(xml->getBoolForKey("b"));
    EXPECT_EQ(xml->getIntegerForKey("i"), -42);
    EXPECT_FLOAT_EQ(xml->getFloatForKey("f"), 0.25f);
    EXPECT_DOUBLE_EQ(xml->getDoubleForKey("d"), 3.5);
    EXPECT_EQ(xml->getStringForKey("s"), "<tag> & \"text\"");
    EXPECT_EQ(xml->getDataForKey("data"), data);

    const std::string text = Text();
    EXPECT_NE(text.find("<b>true</b>"), std::string::npos) << text;
    // Floating-point values are written with six decimals; 0.25 and 3.5 fit that exactly and so
    // return unchanged.
    EXPECT_NE(text.find("<f>0.250000</f>"), std::string::npos) << text;
    EXPECT_NE(text.find("<d>3.500000</d>"), std::string::npos) << text;
    EXPECT_NE(text.find("<data>AAEC+v94</data>"), std::string::npos) << text;
}

TEST_F(MxXmlTest, MissingKeysAndTextsGiveTheDefault)
{
    // The root is called settings here, which shows that its name does not matter for a lookup.
    WriteFile(Writable("store.xml"), "<?xml version=\"1.0\"?><settings><Grid>True</Grid><Count>12abc</Count>"
                                     "<Empty></Empty><Scale>0.500000</Scale><Bad>@@@</Bad></settings>");
    // The key exists, so the default of true is not used: any text other than "true" reads as
    // false.
    EXPECT_FALSE(xml->getBoolForKey("Grid", true)) << "only \"true\" is true";
    // Reading stops at the first character that is no digit, so "12abc" gives 12. An empty
    // element, by contrast, counts as missing.
    EXPECT_EQ(xml->getIntegerForKey("Count"), 12);
    EXPECT_EQ(xml->getIntegerForKey("Empty", 5), 5);
    EXPECT_EQ(xml->getStringForKey("Empty", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(xml->getFloatForKey("Scale", 1.0f), 0.5f);
    EXPECT_EQ(xml->getIntegerForKey("grid", 9), 9) << "keys are case-sensitive";
    EXPECT_EQ(xml->getStringForKey(nullptr, "n"), "n");
    EXPECT_EQ(xml->getDataForKey("Bad", {7}), MxXml::Data{7}) << "not Base64";
    EXPECT_EQ(xml->getDataForKey("Missing"), MxXml::Data{});
}

TEST_F(MxXmlTest, KeysKeepTheOrderInWhichTheyWereFirstWritten)
{
    xml->setIntegerForKey("First", 1);
    xml->setIntegerForKey("Second", 2);
    // Writing an existing key replaces its text where it stands; it is neither moved to the end
    // nor added twice.
    xml->setIntegerForKey("First", 3);
    EXPECT_EQ(Text(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n    <First>3</First>\n"
                      "    <Second>2</Second>\n</root>\n");
    EXPECT_EQ(FolderEntries(m_writable), std::vector<std::string>{"store.xml"}) << "no temporary file is left";
}

TEST_F(MxXmlTest, ADocumentWithoutRootGainsNoKey)
{
    // With only a declaration there is no root element to hold the key, so the setter changes
    // nothing useful.
    WriteFile(Writable("store.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    xml->setIntegerForKey("Language", 2);
    EXPECT_EQ(Text().find("Language"), std::string::npos);
    EXPECT_EQ(xml->getIntegerForKey("Language", -1), -1);
}

TEST_F(MxXmlTest, OnlyTheRootIsWrittenBack)
{
    // The parser accepts a stray text after the root, but could not read it back once printed.
    WriteFile(Writable("store.xml"), "<?xml version=\"1.0\"?>\n<!-- note --><root><a>1</a></root>\n  stray >x</end>");
    // Saving prints the root alone, which drops the text behind it and leaves a file that parses
    // again with both keys.
    xml->setIntegerForKey("b", 2);
    EXPECT_TRUE(xml->isXMLFileValid()) << Text();
    EXPECT_EQ(xml->getIntegerForKey("a"), 1);
    EXPECT_EQ(xml->getIntegerForKey("b"), 2);

    ASSERT_TRUE(xml->setFileName("never_created.xml", false));
    xml->setIntegerForKey("a", 1);
    EXPECT_FALSE(xml->isXMLFileExist()) << "a setter alone makes no file";
}

TEST_F(MxXmlTest, InvalidKeyNamesAreIgnored)
{
    const std::string before = Text();
    // Each of these would be no valid element name and would make the file unreadable. The cast
    // gives the list one common type, which nullptr and string literals do not have by themselves.
    for (const char* key : {static_cast<const char*>(nullptr), "", "two words", "<x>", "1st", "a/b"})
        xml->setStringForKey(key, "value");
    EXPECT_EQ(Text(), before);
    xml->setStringForKey("ok_key-1.2", "v");
    EXPECT_EQ(xml->getStringForKey("ok_key-1.2"), "v");
}

TEST_F(MxXmlTest, TextsComeBackExactly)
{
    // An XML parser turns a plain carriage return into a line feed, and blanks are easily trimmed,
    // so both need care when written. The literal "&amp;" must not come back as a single
    // ampersand.
    for (const std::string& value : {std::string("   "), std::string("\t"), std::string("a\r\nb\rc"),
                                     std::string("  padded  "), std::string("\xec\x95\x88\xeb\x85\x95 &amp;")})
    {
        xml->setStringForKey("Name", value);
        EXPECT_EQ(xml->getStringForKey("Name"), value);
    }
}

TEST_F(MxXmlTest, DamagedFilesReadAsDefaultsAndAreReplacedWhenCreating)
{
    const std::string good = "<?xml version=\"1.0\"?>\n<root>\n    <Language>4</Language>\n</root>\n";
    // The explicit length of 10 is needed because the text begins with a zero byte, which would
    // otherwise end it at once. The other cases are a file cut in half, mismatched tags and 65536
    // opening brackets.
    for (const std::string& damaged : {good.substr(0, good.size() / 2), std::string("\x00\xff garbage", 10),
                                       std::string("<root><a>1</b></root>"), std::string(1 << 16, '<')})
    {
        WriteFile(Writable("store.xml"), damaged);
        EXPECT_EQ(xml->getIntegerForKey("Language", 9), 9);
        xml->setIntegerForKey("Language", 3); // left alone: it cannot be parsed
        EXPECT_EQ(Text(), damaged);
        EXPECT_FALSE(xml->isXMLFileValid());

        // Only selecting the file again with the create flag replaces the damaged content, after
        // which setters work again.
        ASSERT_TRUE(xml->setFileName("store.xml", true));
        EXPECT_TRUE(xml->isXMLFileValid());
        xml->setIntegerForKey("Language", 3);
        EXPECT_EQ(xml->getIntegerForKey("Language"), 3);
    }
}

TEST(MxXmlBase64, StandardAlphabetWithPadding)
{
    // One byte left over takes two padding signs, two bytes take one and full groups of three take
    // none. The last case produces the slash of the alphabet.
    const struct
    {
        std::string plain;
        std::string encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"}};
    for (const auto& c : cases)
    {
        const MxXml::Data data(c.plain.begin(), c.plain.end());
        EXPECT_EQ(MxXml::EncodeBase64(data), c.encoded);
        MxXml::Data decoded;
        ASSERT_TRUE(MxXml::DecodeBase64(c.encoded, decoded));
        EXPECT_EQ(decoded, data);
    }
    MxXml::Data decoded;
    // Line breaks inside the text are skipped, while a foreign character or further data after the
    // padding makes decoding fail.
    EXPECT_TRUE(MxXml::DecodeBase64("Zm9v\nYmFy\n", decoded));
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "foobar");
    EXPECT_FALSE(MxXml::DecodeBase64("Zm9v!", decoded));
    EXPECT_FALSE(MxXml::DecodeBase64("Zg==Zg==", decoded));
}

} // namespace
