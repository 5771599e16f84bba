/*
 * Checks how MxTableTxt turns a text table into packed binary records. A typical test writes a
 * table to a file, opens it and reads the first line, which defines the columns; later lines go
 * through ParseLine and the resulting bytes are compared. The column line must be read before a
 * row is parsed, and MAP names registered before the rows that use them.
 */
#include "CoreFixture.h"

#include "core/MxTableTxt.h"

#include <cstring>

using mxtest::CoreTest;
using mxtest::WriteFile;

namespace {

class MxTableTxtTest : public CoreTest
{
protected:
    // Opens `content` as a table and reads its column line.
    void Open(const std::string& content)
    {
        WriteFile(Resource("table.txt"), content);
        ASSERT_TRUE(table.FileOpenBegin("table.txt"));
        ASSERT_TRUE(table.GetLineString(line, sizeof(line)));
    }

    // Returns just the bytes ParseLine reports as written. The buffer starts as 0xEE, so a byte
    // that is counted but never set shows up in the comparison instead of passing as zero.
    std::vector<uint8_t> Parse(const char* text, size_t size = 64)
    {
        std::vector<uint8_t> record(size, 0xEE);
        record.resize(table.ParseLine(record.data(), text, record.size()));
        return record;
    }

    MxTableTxt table;
    char line[MxTableTxt::LINE_BUFFER_SIZE];
};

TEST_F(MxTableTxtTest, PacksEveryColumnTypeLittleEndian)
{
    // The values make byte order visible: 513 is 0x0201 and packs as 01 02, and
    // 0b_0000000100000010 is 0x0102 and packs as 02 01. An underscore after the prefix is skipped.
    Open("id[UCHAR]\tcount[USHORT] [ULONG] name[CHAR(6)] [HEX(16)] [BIN(8)] kind[MAP] [HEX(32)] [BIN(16)]\r\n"
         "7 513 0x01020304 ab 0x_BeeF 0b_10000001 STONE 0x_0a0b0c0d 0b_0000000100000010\n");
    ASSERT_EQ(table.GetColumns().size(), 9u);
    EXPECT_EQ(table.GetRecordSize(), 1u + 2 + 4 + 6 + 2 + 1 + 1 + 4 + 2);
    table.RegTypeMap("WOOD, 1, STONE, 2, METAL, 3");

    ASSERT_TRUE(table.GetLineString(line, sizeof(line)));
    EXPECT_EQ(table.GetLineCount(), 2);
    EXPECT_EQ(Parse(line), (std::vector<uint8_t>{7, 0x01, 0x02, 0x04, 0x03, 0x02, 0x01, 'a', 'b', 0, 0, 0, 0, 0xEF, 0xBE,
                                                 0x81, 2, 0x0d, 0x0c, 0x0b, 0x0a, 0x02, 0x01}));
    EXPECT_FALSE(table.GetLineString(line, sizeof(line)));
    table.FileOpenEnd();
    EXPECT_TRUE(table.GetColumns().empty());
    EXPECT_EQ(table.GetLineCount(), 0);
}

TEST_F(MxTableTxtTest, OddValuesGiveZeroOrAreCut)
{
    Open("[CHAR(4)] [BIN(8)] [HEX(16)] [MAP] [UCHAR]\n");
    table.RegTypeMap("A,1");
    // Fields pair up with columns by position: 0x lands in HEX(16) and 0x1 in MAP, where it is
    // just an unregistered name. 300 in a UCHAR is 300 - 256 = 44.
    EXPECT_EQ(Parse("toolong 0b_101 0x 0x1 300"), (std::vector<uint8_t>{'t', 'o', 'o', 0, 0, 0, 0, 0, 44}))
        << "text cut to fit its zero byte, short binary and hexadecimal values and unknown names give 0, "
           "a decimal keeps its low byte";
    EXPECT_EQ(Parse("ab 0b_1"), (std::vector<uint8_t>{'a', 'b', 0, 0, 0})) << "a short line stops at its last value";
}

TEST_F(MxTableTxtTest, AnUnknownTypeEndsTheLine)
{
    Open("[UCHAR] [FLOAT] [UCHAR] plain [CHAR(0)] [HEX(12)]\n");
    ASSERT_EQ(table.GetColumns().size(), 5u) << "a token without brackets is no column";
    EXPECT_EQ(table.GetColumns()[1].type, MxTableTxt::TYPE_UNKNOWN);
    EXPECT_EQ(table.GetColumns()[3].type, MxTableTxt::TYPE_UNKNOWN);
    EXPECT_EQ(table.GetColumns()[4].type, MxTableTxt::TYPE_UNKNOWN);
    // Parsing stops at the FLOAT column, so 7 is dropped although its own column is valid.
    EXPECT_EQ(Parse("5 6 7"), std::vector<uint8_t>{5});
}

TEST_F(MxTableTxtTest, ARecordNeverOverrunsItsDestination)
{
    Open("[ULONG] [CHAR(512)] [UCHAR]\n");
    // ULONG takes 4 bytes and the text 512, so 100 bytes hold only the first field, and the UCHAR
    // is not moved up into the free space. All three need 4 + 512 + 1 = 517.
    EXPECT_EQ(Parse("1 text 2", 100).size(), 4u);
    EXPECT_EQ(Parse("1 text 2", 517).size(), 517u);
    EXPECT_EQ(table.ParseLine(nullptr, "1", 10), 0u);
}

TEST_F(MxTableTxtTest, LinesNeedTheFullBufferAndLongOnesAreCut)
{
    Open("[UCHAR] [UCHAR]\n" + std::string(3000, '1') + " 9\n4 5\n");
    char small[16];
    // The refusal consumes nothing: the next call still returns the long first row.
    EXPECT_FALSE(table.GetLineString(small, sizeof(small)));
    ASSERT_TRUE(table.GetLineString(line, sizeof(line)));
    EXPECT_EQ(std::strlen(line), MxTableTxt::LINE_BUFFER_SIZE - 1);
    ASSERT_TRUE(table.GetLineString(line, sizeof(line)));
    EXPECT_STREQ(line, "4 5\n") << "the rest of the long line was skipped";
}

TEST_F(MxTableTxtTest, DuplicateMapNamesKeepTheFirstAndRaiseADiagnostic)
{
    std::vector<std::string> messages;
    MxMisc::SetDiagnosticHook([&](const std::string& message) { messages.push_back(message); });
    Open("[MAP] [MAP] [MAP]\n");
    table.RegTypeMap("RED,1,BLUE,2,RED,3,GREEN");
    EXPECT_EQ(Parse("RED BLUE GREEN"), (std::vector<uint8_t>{1, 2, 0})) << "an incomplete pair is not registered";
    EXPECT_EQ(messages, std::vector<std::string>{"file[Classes/MxTableTxt], line[114], func[RegTypeMap]"});
}

TEST_F(MxTableTxtTest, MissingOrGarbageFilesAreHarmless)
{
    EXPECT_FALSE(table.FileOpenBegin("missing.txt"));
    EXPECT_FALSE(table.GetLineString(line, sizeof(line)));
    EXPECT_FALSE(table.FileOpenBegin(nullptr));
    WriteFile(Resource("empty.txt"), "");
    EXPECT_TRUE(table.FileOpenBegin("empty.txt")) << "an empty table opens and has no lines";
    EXPECT_FALSE(table.GetLineString(line, sizeof(line)));

    std::string garbage;
    // 131 is odd, so each run of 256 steps yields every byte value once, zero and line feed
    // included.
    for (int i = 0; i < 5000; ++i)
        garbage += static_cast<char>((i * 131 + 7) & 0xFF);
    Open("[" + garbage);
    while (table.GetLineString(line, sizeof(line)))
        Parse(line);
}

} // namespace
