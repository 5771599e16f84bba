/*
 * Checks small helper functions by calling them directly and comparing what they return or leave
 * in the caller's buffer. The node cases build a small tree in memory, and the file case goes
 * through the writable folder that the fixture supplies. The time zone, the time source and the
 * diagnostic hook are shared by the whole process, so the order of calls matters: set, then use,
 * then put back where a later case would notice.
 */
#include "CoreFixture.h"

#include "engine/base/Node.h"

#include <cstring>
#include <ctime>

using mxtest::CoreTest;
using mxtest::WriteFile;

namespace {

class MxMiscTest : public CoreTest
{
};

TEST_F(MxMiscTest, FindsChildrenAlongAPath)
{
    eng::Ptr<eng::Node> root = eng::Node::create();
    eng::Ptr<eng::Node> panel = eng::Node::create();
    eng::Ptr<eng::Node> button = eng::Node::create();
    eng::Ptr<eng::Node> stray = eng::Node::create();
    root->addChild(panel, 0, "LayerGui");
    panel->addChild(button, 0, "ButtonTab1");
    // Shares its name with the button but sits directly under the root. Looking up "ButtonTab1"
    // must give this node, which shows that a path is followed level by level and not searched for
    // through the whole tree.
    root->addChild(stray, 0, "ButtonTab1");

    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, "LayerGui"), panel.get());
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, "LayerGui/ButtonTab1"), button.get());
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, "ButtonTab1"), stray.get());
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, "LayerGui/Missing"), nullptr);
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, "Missing/ButtonTab1"), nullptr);
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, ""), nullptr);
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, "/"), nullptr);
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(nullptr, "LayerGui"), nullptr);
    EXPECT_EQ(MxMisc::FindChildNodeFromPath(root, nullptr), nullptr);
}

TEST_F(MxMiscTest, FormatsTheLocalTimeZeroPadded)
{
    const char* oldZone = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; after this, oldZone only tells
    // whether TZ was set at all.
    const std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    MxMisc::SetTimeSource([] { return static_cast<std::time_t>(1704164645); }); // 2024-01-02 03:04:05 UTC

    char buffer[64];
    ASSERT_TRUE(MxMisc::GetSystemTime(buffer, false));
    EXPECT_STREQ(buffer, "2024-01-02 03:04:05");
    ASSERT_TRUE(MxMisc::GetSystemTime(buffer, true));
    EXPECT_STREQ(buffer, "2024-01-02\n03:04:05");
    // The text takes 10 characters for the date, 1 separator and 8 for the time, so 19, and the
    // closing null makes 20.
    char tiny[19]; // one short of the zero-padded text and its end
    EXPECT_FALSE(MxMisc::GetSystemTime(tiny, false));

    MxMisc::SetTimeSource(nullptr);
    ASSERT_TRUE(MxMisc::GetSystemTime(buffer, false));
    // The real clock cannot be predicted, so only the shape of the text is checked.
    EXPECT_NE(std::strchr(buffer, ':'), nullptr);

    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(MxMiscTest, InsertsThousandsSeparators)
{
    const struct
    {
        const char* digits;
        const char* expected;
    } cases[] = {{"", ""},          {"7", "7"},           {"999", "999"},         {"1234", "1,234"},
                 {"123456", "123,456"}, {"1234567", "1,234,567"}, {"-1234", "-1,234"}, {"-123", "-123"}};
    for (const auto& c : cases)
    {
        char buffer[32];
        // The insertion works in place and needs a writable buffer with room to grow. The sign
        // does not count as a digit: "-123" stays as it is, while "-1234" gains one comma.
        std::strcpy(buffer, c.digits);
        ASSERT_TRUE(MxMisc::InsertCommaString(buffer));
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(MxMisc::GetCommaString(c.digits), c.expected);
    }
    // Five digits and the null fill the array; the comma would need a seventh byte. A refusal must
    // leave the digits as they were.
    char exact[6] = "12345";
    EXPECT_FALSE(MxMisc::InsertCommaString(exact)) << "12,345 does not fit in six bytes";
    EXPECT_STREQ(exact, "12345");
}

TEST_F(MxMiscTest, FileExistenceLooksInTheWritableFolder)
{
    EXPECT_FALSE(MxMisc::IsFileExist("save_baduk_slot_03.xml"));
    WriteFile(Writable("save_baduk_slot_03.xml"), "x");
    EXPECT_TRUE(MxMisc::IsFileExist("save_baduk_slot_03.xml"));
    EXPECT_FALSE(MxMisc::IsFileExist(""));
    EXPECT_FALSE(MxMisc::IsFileExist(nullptr));
}

TEST_F(MxMiscTest, DiagnosticsAreSilentUnlessHooked)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    MxMisc::Assert("file[%s], line[%d]", "x", 1);
    MxMisc::Log("value %d", 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::vector<std::string> messages;
    MxMisc::SetDiagnosticHook([&](const std::string& message) { messages.push_back(message); });
    MxMisc::Log("value %d", 5);
    EXPECT_EQ(messages, std::vector<std::string>{"value 5"});
    EXPECT_EQ(MxMisc::GetDesignCenter(), eng::Vec2(512, 300));
}

} // namespace
