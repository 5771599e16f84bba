/*
 * Checks the online settings: which links may be opened, and how JSON text is laid over the
 * built-in defaults. Most cases start from a default stOnlineConfig, apply text to it and compare
 * single fields with a fresh default, so a refused value shows as an unchanged one. The last case
 * goes through a file in the writable folder instead of a string.
 */
#include "CoreFixture.h"

#include "core/MxOnlineConfig.h"

using mxtest::CoreTest;
using mxtest::WriteFile;

namespace {

TEST(MxOnlineConfigTest, LinksOpenOnlyOverHttpHttpsAndTheStoresOwnScheme)
{
    const stOnlineConfig config; // the store's scheme is "market"
    // The rows sit in pairs around each rule. Schemes compare without regard to case, http and
    // https need two slashes and a host, and the store scheme needs only some text after its
    // colon. "marketplace" shows that the scheme must match as a whole, and a blank or line end
    // refuses the link wherever it stands.
    const struct
    {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=org.boardgames.app", true},
        {"http://127.0.0.1:8080/page", true},
        {"HTTPS://Example.org/", true},
        {"market://details?id=org.boardgames.app", true},
        {"market:details", true},
        {"MARKET://details", true},
        {"market:", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:/example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:feedback@example.org", false},
        {"ftp://example.org/", false},
        {"tel:123", false},
        {"//example.org/", false},
        {"example.org", false},
        {"", false},
        {" https://example.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"marketplace://x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MxOnlineConfig::IsOpenableLink(c.url, config), c.opens) << c.url;
}

TEST(MxOnlineConfigTest, TheStoreSchemeComesFromTheSettingsAndMayNotOpenFilesOrScripts)
{
    const struct
    {
        const char* scheme;
        bool taken;
    } cases[] = {
        {"appstore", true}, {"itms-apps", true}, {"ms-windows-store", true}, {"x.y+z", true},
        {"file", false},    {"FILE", false},     {"javascript", false},      {"data", false},
        {"intent", false},  {"content", false},  {"", false},                {"1store", false},
        {"sto re", false},  {"store:", false},   {"a/b", false},
    };
    for (const auto& c : cases)
    {
        stOnlineConfig config;
        const std::string json = std::string(R"({"store_scheme": ")") + c.scheme +
                                 R"(", "store_url": "appstore://id1", "community_url": "market://c"})";
        // A refused scheme is not a failure of the whole text: Apply still succeeds and the
        // default "market" stays.
        ASSERT_TRUE(MxOnlineConfig::Apply(json, config)) << json;
        EXPECT_EQ(config.storeScheme, c.taken ? c.scheme : "market") << c.scheme;
        // The addresses are checked against the scheme of the same file.
        const bool appstore = std::string(c.scheme) == "appstore";
        EXPECT_EQ(config.storeUrl, appstore ? "appstore://id1" : stOnlineConfig().storeUrl) << c.scheme;
        EXPECT_EQ(config.communityUrl, c.taken ? stOnlineConfig().communityUrl : "market://c") << c.scheme;
    }
}

TEST(MxOnlineConfigTest, DamagedSettingsAndAnswersChangeNothing)
{
    // The array and the quoted text are valid JSON but not objects. The 200000 open brackets would
    // exhaust the stack of a parser that recurses without a limit. The last entry gives its length
    // of 24 because a plain C string would end at the null in its middle.
    const std::string garbage[] = {"", "{", "[1, 2]", "\"text\"", "{\"store_url\": }", std::string(200000, '['),
                                   std::string("{\"server\": \"http://x\"\0}", 24)};
    for (const std::string& text : garbage)
    {
        stOnlineConfig config;
        // A value unlike the default tells "left alone" apart from "reset to the default"; the
        // session key below is preset for the same reason.
        config.guestId = "kept";
        EXPECT_FALSE(MxOnlineConfig::Apply(text, config)) << text.substr(0, 40);
        EXPECT_EQ(config.guestId, "kept");
        std::string key = "kept";
        EXPECT_FALSE(MxOnlineConfig::ReadSessionKey(text, key)) << text.substr(0, 40);
        EXPECT_EQ(key, "kept");
    }
    // Members of the wrong form are skipped one by one.
    stOnlineConfig config;
    // The text as a whole is valid, so Apply succeeds and judges member by member. A number where
    // text is expected is skipped, and the address list is judged entry by entry: the first is
    // taken while the second keeps its default.
    ASSERT_TRUE(MxOnlineConfig::Apply(R"json({"server": "file:///x", "guest_password": "12345", "guest_key": 5,
        "store_url": "javascript:alert(1)", "other_app_urls": ["https://a/", "vbscript:x"], "guest_id": "tester"})json",
                                      config));
    EXPECT_EQ(config.server, stOnlineConfig().server);
    EXPECT_EQ(config.guestPassword, stOnlineConfig().guestPassword);
    EXPECT_EQ(config.guestKey, stOnlineConfig().guestKey);
    EXPECT_EQ(config.storeUrl, stOnlineConfig().storeUrl);
    EXPECT_EQ(config.otherAppUrls[0], "https://a/");
    EXPECT_EQ(config.otherAppUrls[1], stOnlineConfig().otherAppUrls[1]);
    EXPECT_EQ(config.guestId, "tester");
    std::string key;
    EXPECT_TRUE(MxOnlineConfig::ReadSessionKey(R"({"session_key": "abc"})", key));
    EXPECT_EQ(key, "abc");
    // The form is right here; only the length of 2000 characters makes the key unacceptable.
    EXPECT_FALSE(MxOnlineConfig::ReadSessionKey("{\"session_key\": \"" + std::string(2000, 'k') + "\"}", key));
}

class MxOnlineConfigFileTest : public CoreTest
{
};

TEST_F(MxOnlineConfigFileTest, TheWritableFolderFileOverridesKeyByKeyAndATooLargeOneIsSkipped)
{
    WriteFile(Writable("online.json"), R"({"guest_id": "tester", "store_scheme": "appstore", "store_url": "appstore://x"})");
    stOnlineConfig config = MxOnlineConfig::Read();
    EXPECT_EQ(config.guestId, "tester");
    EXPECT_EQ(config.storeUrl, "appstore://x");
    EXPECT_EQ(config.server, stOnlineConfig().server);

    // The JSON is well formed and its guest_id would be taken if it were read, so only the size of
    // more than 70000 bytes can keep "big" out.
    WriteFile(Writable("online.json"), R"({"guest_id": "big", "pad": ")" + std::string(70000, 'x') + "\"}");
    EXPECT_EQ(MxOnlineConfig::Read().guestId, stOnlineConfig().guestId);
}

} // namespace
