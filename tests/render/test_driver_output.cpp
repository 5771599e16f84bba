// What the test driver writes for a person or a program to read: node dumps and alert lines.

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/testing/ScriptPlayer.h"
#include "engine/testing/TestDriver.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace eng;

namespace {

// Finds a direct child of a dumped node by name; the first match wins and null means none. Names
// are compared with their stored length, since a plain C string would end at an embedded zero byte
// and read "nul\0inside" as "nul". The result points into the parsed document, so it must not
// outlive it.
const rapidjson::Value* childNamed(const rapidjson::Value& node, const std::string& name)
{
    for (const auto& child : node["children"].GetArray())
        if (std::string(child["name"].GetString(), child["name"].GetStringLength()) == name)
            return &child;
    return nullptr;
}

TEST(TestDriverDump, IsValidJsonWithNonFiniteNumbersAndOddNames)
{
    TestDriver driver;
    Ptr<Scene> scene = Scene::create();
    driver.runScene(scene);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct stCase
    {
        std::string name;    // as set on the node
        std::string written; // as read back from the dump
        float x, y;
    };
    // Each invalid byte is expected to become its own U+FFFD: \xff gives one, \xc3 before "("
    // gives one while the "(" survives, and the surrogate bytes \xed\xa0\x80 give three. The
    // written names must stay distinct, because the lookup below stops at the first match. The
    // zero byte case passes its length, 3 + 1 + 6 = 10, or the literal would be cut at the zero.
    const stCase cases[] = {
        {"nan", "nan", nan, 10},
        {"inf", "inf", inf, -inf},
        {"quote\"back\\slash", "quote\"back\\slash", 1, 2},
        {"control\n\t\x01\x1f", "control\n\t\x01\x1f", 3, 4},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10), 5, 6},
        {u8"흑 白 Ход 🎲", u8"흑 白 Ход 🎲", 7, 8},
        {"bad\xff\xc3(\xed\xa0\x80", "bad\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 9, 10},
        {"cut\xe2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD", 11, 12},
    };
    for (const stCase& c : cases)
    {
        Ptr<Node> node = Node::create();
        node->setName(c.name);
        node->setPosition(c.x, c.y);
        scene->addChild(node);
    }

    const std::string dump = driver.dump();
    rapidjson::Document document;
    // Without this flag RapidJSON accepts malformed UTF-8 inside strings, and a bad name could
    // slip through.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(dump.c_str(), dump.size());
    ASSERT_FALSE(document.HasParseError())
        << rapidjson::GetParseError_En(document.GetParseError()) << " at " << document.GetErrorOffset() << "\n" << dump;
    for (const stCase& c : cases)
    {
        const rapidjson::Value* node = childNamed(document, c.written);
        ASSERT_NE(node, nullptr) << c.written;
        EXPECT_EQ(std::string((*node)["name"].GetString(), (*node)["name"].GetStringLength()), c.written);
        if (std::isfinite(c.x) && std::isfinite(c.y))
        {
            EXPECT_DOUBLE_EQ((*node)["x"].GetDouble(), c.x);
            EXPECT_DOUBLE_EQ((*node)["y"].GetDouble(), c.y);
        }
        else
        {
            // One non-finite coordinate makes the whole transform so.
            EXPECT_TRUE((*node)["x"].IsNull()) << c.written;
            EXPECT_TRUE((*node)["y"].IsNull()) << c.written;
        }
    }
}

TEST(ScriptPlayerAlerts, EachAlertOfAScriptIsPrintedAsOneLine)
{
    TestDriver driver;
    Ptr<Scene> scene = Scene::create();
    driver.runScene(scene);
    Device::showAlert("Before", "raised before the script, not printed");
    // Captured by reference and never reset, so the count runs on through both scripts: 1 and 2 in
    // the first, 3 in the second.
    int enters = 0;
    auto keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode key) {
        if (key == KeyCode::Enter)
            Device::showAlert("Save", "Cannot save\nnow " + std::to_string(++enters));
        // Reached by the script's "key escape". The empty title still leaves its separator, giving
        // "alert: : no title".
        if (key == KeyCode::Back)
            Device::showAlert("", "no title");
    };
    Director::instance().getEventDispatcher().addListener(keys, scene);

    std::ostringstream out;
    ScriptPlayer player(driver, out);
    ASSERT_TRUE(player.run("key enter\nwait 0.1\nkey escape\nkey enter\n")) << player.error();
    // Comparing the whole output also checks the order, that the line break in the message became
    // a space, and that the earlier "Before" alert is absent.
    EXPECT_EQ(out.str(), "alert: Save: Cannot save now 1\nalert: : no title\nalert: Save: Cannot save now 2\n");

    // A script that fails still shows the alert its last line raised.
    std::ostringstream failed;
    ScriptPlayer broken(driver, failed);
    EXPECT_FALSE(broken.run("key enter\ntap-node NoSuchButton\n"));
    EXPECT_EQ(failed.str(), "alert: Save: Cannot save now 3\n");
}

} // namespace
