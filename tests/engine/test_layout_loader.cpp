/*
 * Checks how LayoutLoader turns JSON text into a tree of nodes, how nodes are then found in it and
 * how bad input is reported. The fixture writes small pictures, a sprite sheet and one scene
 * layout to files, and most tests load that scene and compare its nodes with the values in the
 * text. The loader keeps its last error and warnings as shared state, so they must be read before
 * the next load. Missing pictures only produce warnings, while a malformed layout yields no tree
 * and a message that names its source.
 */
#include "test_widgets_fixture.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"

using namespace eng;

namespace {

// The tests below repeat the names and numbers of this text, so a change here needs the same
// change there. The two list items have no name on purpose: one test checks the name they get
// instead.
const char* const kSceneLayout = R"json({
  // Comments and trailing commas are allowed, for editing by hand.
  "version": 1,
  "spriteSheets": ["sheet.plist"],
  "root": {
    "name": "root",
    "children": [
      {"type": "Layer", "name": "LayerPlay"},
      {"type": "Layer", "name": "LayerGui", "z": 2, "children": [
        {"type": "Button", "name": "ButtonSave", "normal": "button/save_normal.png",
         "pressed": "button/save_press.png", "position": [300, 200]},
        {"type": "Label", "name": "TextGame", "text": "Games", "fontSize": 24, "color": [80, 80, 80],
         "hAlign": "center", "size": [200, 40], "position": [512, 500]},
        {"type": "Sprite", "name": "Mark", "frame": "mark.png", "position": [10, 20], "scale": [2, 3],
         "rotation": 45, "opacity": 128, "visible": false, "tag": 7},
        {"type": "Panel", "name": "Board", "size": [100, 50], "backgroundColor": "#ff8000",
         "backgroundOpacity": 100, "anchor": [0.5, 0.5], "clipping": true},
        {"type": "ListView", "name": "ListViewItem", "size": [200, 100], "itemsMargin": 4, "items": [
          {"type": "Button", "normal": "button/item_normal.png", "title": "item1"},
          {"type": "Button", "normal": "button/item_normal.png", "title": "item2"},
        ]},
        {"type": "TextField", "name": "TextFieldName", "placeholder": "name", "maxLength": 8, "size": [200, 30]},
        {"type": "LayerColor", "name": "Shade", "color": [0, 0, 0], "opacity": 50, "size": [100, 100]},
      ]},
    ],
  },
})json";

class LayoutLoaderTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // Runs the base setup before anything is written, since this override replaces it.
        WidgetTest::SetUp();
        // The layout gives this button no size, so the 80 x 40 expected in the touch test comes
        // from the picture.
        writePng("button/save_normal.png", 80, 40, Color4B(0, 0, 255, 255));
        writePng("button/save_press.png", 80, 40, Color4B(0, 255, 0, 255));
        // The height of 40 enters the expected inner height of the list.
        writePng("button/item_normal.png", 180, 40, Color4B(200, 200, 200, 255));
        writePng("sheet.png", 16, 16, Color4B(255, 0, 0, 255));
        // The frame covers an 8 x 8 part of the 16 x 16 sheet picture. Its name, "mark.png",
        // exists only as a key in the sheet, not as a file.
        ValueMap mark{{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}};
        ValueMap sheet{{"frames", ValueMap{{"mark.png", mark}}},
                       {"metadata", ValueMap{{"textureFileName", "sheet.png"}}}};
        // A fatal failure in SetUp keeps the test body from running without its sheet.
        ASSERT_TRUE(FileUtils::instance().writeValueMapToFile(sheet, folder + "sheet.plist"));
        // The content is plain JSON text in spite of the file ending.
        writeText("main_scene.csb", kSceneLayout);
    }

    // Returns a null pointer on failure, so each caller has to assert the result. A fatal check
    // cannot be used here because the function returns a value.
    Ptr<Node> loadIntoScene(const std::string& file)
    {
        Ptr<Node> root = LayoutLoader::load(file);
        EXPECT_TRUE(root) << LayoutLoader::lastError();
        if (!root)
            return nullptr;
        // With the default size of 1024 x 600, anchoring the middle at (512, 300) puts the root's
        // corner at 0, 0. Positions in the layout are then also touch positions in the scene.
        root->setAnchorPoint(Vec2(0.5f, 0.5f));
        root->setPosition(512, 300);
        scene->addChild(root);
        frame();
        return root;
    }
};

TEST_F(LayoutLoaderTest, ButtonFoundByPathAnswersAnInjectedTouch)
{
    Ptr<Node> root = loadIntoScene("main_scene.csb");
    ASSERT_TRUE(root);
    EXPECT_TRUE(LayoutLoader::lastError().empty());
    // front() is evaluated only when the check fails, and then there is at least one warning to
    // show.
    EXPECT_TRUE(LayoutLoader::lastWarnings().empty()) << LayoutLoader::lastWarnings().front();

    // Gives a typed pointer, or null when the path leads nowhere or to a node of another type.
    auto* button = LayoutLoader::findChild<Button>(root, "LayerGui/ButtonSave");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "ButtonSave");
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    std::vector<Button::TouchEvent> events;
    button->setCallback([&](Button* sender, Button::TouchEvent e) {
        EXPECT_EQ(sender, button);
        events.push_back(e);
    });

    // While the touch is held, the pressed picture takes the place of the normal one.
    press({300, 200});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(button->getPressedSprite()->isVisible());
    EXPECT_FALSE(button->getNormalSprite()->isVisible());
    // Ten by five units away from the press, still on the 80 x 40 button, so a small slip of the
    // finger counts as a click.
    release({310, 205});
    EXPECT_EQ(events, (std::vector<Button::TouchEvent>{Button::TouchEvent::Began, Button::TouchEvent::Ended}));
    EXPECT_TRUE(button->getNormalSprite()->isVisible());

    // Emptied before each touch, so the next comparison sees only that touch's events.
    events.clear();
    press({300, 200});
    release({600, 200}); // lifted off the button: no click
    EXPECT_EQ(events, (std::vector<Button::TouchEvent>{Button::TouchEvent::Began, Button::TouchEvent::Cancelled}));

    events.clear();
    tap({100, 100}); // beside it
    EXPECT_TRUE(events.empty());
}

// Each value compared here differs from what a node would plausibly have if the property had been
// ignored, such as the scale of 2 by 3 or the rotation of 45.
TEST_F(LayoutLoaderTest, EveryNodeTypeTakesItsProperties)
{
    Ptr<Node> root = loadIntoScene("main_scene.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getContentSize(), Size(1024, 600)); // the design size by default
    Node* gui = LayoutLoader::findChildByPath(root, "LayerGui");
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->getLocalZOrder(), 2);

    auto* label = LayoutLoader::findChild<Label>(root, "LayerGui/TextGame");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Games");
    EXPECT_EQ(label->getFontSize(), 24.0f);
    EXPECT_EQ(label->getColor(), Color3B(80, 80, 80));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(label->getDimensions(), Size(200, 40));
    EXPECT_EQ(label->getPosition(), Vec2(512, 500));

    auto* mark = LayoutLoader::findChild<Sprite>(root, "LayerGui/Mark");
    ASSERT_NE(mark, nullptr);
    // The frame can be found by name because the loader has read the sheet listed under
    // "spriteSheets".
    EXPECT_TRUE(mark->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName("mark.png")));
    EXPECT_EQ(mark->getScaleX(), 2.0f);
    EXPECT_EQ(mark->getScaleY(), 3.0f);
    EXPECT_EQ(mark->getRotation(), 45.0f);
    EXPECT_EQ(mark->getOpacity(), 128);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getTag(), 7);
    // The tag search goes below the direct children: the sprite is a child of LayerGui, not of the
    // root.
    EXPECT_EQ(root->findDescendantByTag(7), mark);

    auto* board = LayoutLoader::findChild<Panel>(root, "LayerGui/Board");
    ASSERT_NE(board, nullptr);
    // "#ff8000" splits into ff = 255, 80 = 128 and 00 = 0.
    EXPECT_EQ(board->getBackgroundColor(), Color3B(255, 128, 0));
    EXPECT_EQ(board->getBackgroundOpacity(), 100);
    EXPECT_TRUE(board->isClippingEnabled());
    EXPECT_EQ(board->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* list = LayoutLoader::findChild<ListView>(root, "LayerGui/ListViewItem");
    ASSERT_NE(list, nullptr);
    // Fatal, because the items are fetched by index next.
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(1)->getTitleText(), "item2");
    EXPECT_EQ(list->getItem(0)->getName(), "button/item_normal.png"); // unnamed: its picture
    // Two items of 40 and one margin of 4: 40 + 4 + 40 = 84. The margin lies only between items,
    // not after the last.
    EXPECT_EQ(list->getInnerHeight(), 84.0f);

    auto* field = LayoutLoader::findChild<TextField>(root, "LayerGui/TextFieldName");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceholder(), "name");
    EXPECT_EQ(field->getMaxLength(), 8u);
    EXPECT_EQ(field->getContentSize(), Size(200, 30));

    auto* shade = LayoutLoader::findChild<LayerColor>(root, "LayerGui/Shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 50);
}

TEST_F(LayoutLoaderTest, PathsNameDirectChildrenOnly)
{
    // Loaded without a scene, since searching by path needs only the tree itself.
    Ptr<Node> root = LayoutLoader::load("main_scene.csb");
    ASSERT_TRUE(root);
    Node* button = LayoutLoader::findChildByPath(root, "LayerGui/ButtonSave");
    ASSERT_NE(button, nullptr);
    // Empty parts of a path are ignored, so leading, doubled and trailing slashes change nothing.
    EXPECT_EQ(LayoutLoader::findChildByPath(root, "/LayerGui//ButtonSave/"), button);
    EXPECT_EQ(LayoutLoader::findChildByPath(root, "ButtonSave"), nullptr); // not a direct child
    // The search by name does look through deeper levels, unlike a path.
    EXPECT_EQ(root->findDescendantByName("ButtonSave"), button);
    EXPECT_EQ(LayoutLoader::findChildByPath(root, "LayerGui/NoSuchButton"), nullptr);
    EXPECT_EQ(LayoutLoader::findChildByPath(root, ""), nullptr);
    // A null root gives null, so the result of a failed load can be passed on directly.
    EXPECT_EQ(LayoutLoader::findChildByPath(nullptr, "LayerGui"), nullptr);
    EXPECT_EQ(LayoutLoader::findChild<Label>(root, "LayerGui/ButtonSave"), nullptr); // wrong type
}

// The layout names three absent things: a sheet, a sprite picture and a button picture. Each gives
// one warning, in the order they are met, so the sprite's is at index 1.
TEST_F(LayoutLoaderTest, MissingPicturesAreWarningsNotFailures)
{
    writeText("holes.csb", R"({"version": 1, "spriteSheets": ["nowhere.plist"], "root": {"children": [
        {"type": "Sprite", "name": "Ghost", "file": "no/such.png"},
        {"type": "Button", "name": "Blank", "normal": "no/such_button.png"}]}})");
    Ptr<Node> root = LayoutLoader::load("holes.csb");
    ASSERT_TRUE(root) << LayoutLoader::lastError();
    // Fatal, because the next line reads the second entry.
    ASSERT_EQ(LayoutLoader::lastWarnings().size(), 3u);
    EXPECT_NE(LayoutLoader::lastWarnings()[1].find("no/such.png"), std::string::npos);
    auto* ghost = LayoutLoader::findChild<Sprite>(root, "Ghost");
    ASSERT_NE(ghost, nullptr);
    // The sprite stays in the tree without a texture, so code that looks it up by name still finds
    // it.
    EXPECT_EQ(ghost->getTexture(), nullptr);
    EXPECT_NE(LayoutLoader::findChild<Button>(root, "Blank"), nullptr);
}

// One bad layout with the part of the error message it must produce. The text is a std::string
// because some cases are put together at run time and one contains a zero byte.
struct BrokenLayout
{
    const char* what;
    std::string json;
    const char* expected; // part of the message
};

// Builds `depth` objects that each hold the next, with an empty node innermost, so the tree has
// depth + 1 nodes. nested(1) gives a root whose only child is {}. The test uses it on both sides
// of kMaxDepth.
std::string nested(int depth)
{
    std::string json = R"({"version": 1, "root": )";
    for (int i = 0; i < depth; ++i)
        json += R"({"children": [)";
    json += "{}";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    return json + "}";
}

TEST_F(LayoutLoaderTest, BrokenLayoutsFailWithAClearMessage)
{
    const BrokenLayout cases[] = {
        {"syntax", "{\"version\": 1,\n \"root\": {\"name\": \"a\" \"tag\": 1}}", "line 2, column 23"},
        {"truncated", R"({"version": 1, "root": {"children": [{"type": "Node")", "line 1"},
        {"not an object", "[1, 2, 3]", "must be an object"},
        {"no version", R"({"root": {}})", "\"version\" is missing"},
        {"future version", R"({"version": 7, "root": {}})", "version 7"},
        {"no root", R"({"version": 1})", "\"root\" is missing"},
        {"unknown type", R"({"version": 1, "root": {"type": "Sprit"}})", "unknown type \"Sprit\""},
        {"typo in a key", R"({"version": 1, "root": {"children": [{"name": "A", "positon": [1, 2]}]}})",
         "root > A: unknown key \"positon\""},
        {"key of another type", R"({"version": 1, "root": {"type": "Sprite", "title": "x"}})", "unknown key \"title\""},
        {"opacity out of range", R"({"version": 1, "root": {"opacity": 300}})", "\"opacity\" must lie in 0 .. 255"},
        {"position not a pair", R"({"version": 1, "root": {"position": [1]}})", "\"position\" must be an array"},
        {"bad colour", R"({"version": 1, "root": {"color": "#12345"}})", "\"color\" must be"},
        {"negative size", R"({"version": 1, "root": {"size": [-1, 2]}})", "\"size\" must be"},
        {"bad alignment", R"({"version": 1, "root": {"type": "Label", "hAlign": "middle"}})", "one of \"left\""},
        {"children not an array", R"({"version": 1, "root": {"children": {}}})", "must be an array of nodes"},
        {"list item not a button", R"({"version": 1, "root": {"type": "ListView", "items": [{"type": "Label"}]}})",
         "must be of type \"Button\""},
        {"list children", R"({"version": 1, "root": {"type": "ListView", "children": []}})", "\"items\", not"},
        {"sprite with file and frame", R"({"version": 1, "root": {"type": "Sprite", "file": "a", "frame": "b"}})",
         "not both"},
        {"too deep", nested(LayoutLoader::kMaxDepth + 1), "deeper than"},
        {"deeply nested value", R"({"version": 1, "root": {"name": )" + std::string(100000, '[') +
                                    std::string(100000, ']') + "}}",
         "\"name\" must be a text"},
        {"empty text", "", "line 1"},
        {"binary junk", std::string("\x01\xff\xfe\x00garbage", 11), "line 1"},
    };
    for (const auto& c : cases)
    {
        // Adds the name of the case to each failure message, as all cases share the same checks.
        SCOPED_TRACE(c.what);
        Ptr<Node> root = LayoutLoader::loadFromString(c.json, "broken.csb");
        EXPECT_FALSE(root);
        // The name passed as second argument has to appear in the message, so that whoever edits
        // layouts knows which one is at fault.
        EXPECT_NE(LayoutLoader::lastError().find("broken.csb"), std::string::npos) << LayoutLoader::lastError();
        EXPECT_NE(LayoutLoader::lastError().find(c.expected), std::string::npos) << LayoutLoader::lastError();
    }
    // A tree just within the limit loads.
    EXPECT_TRUE(LayoutLoader::loadFromString(nested(LayoutLoader::kMaxDepth - 1)));
}

TEST_F(LayoutLoaderTest, MissingOrEmptyFilesFail)
{
    // The error text is read straight after each load, before the next one replaces it.
    EXPECT_FALSE(LayoutLoader::load("no_such_scene.csb"));
    EXPECT_NE(LayoutLoader::lastError().find("\"no_such_scene.csb\" not found"), std::string::npos);
    writeText("empty.csb", "");
    EXPECT_FALSE(LayoutLoader::load("empty.csb"));
    EXPECT_NE(LayoutLoader::lastError().find("empty"), std::string::npos);
    // A success clears the message.
    EXPECT_TRUE(LayoutLoader::load("main_scene.csb"));
    EXPECT_TRUE(LayoutLoader::lastError().empty());
}

// Loads the example from the format description itself, so the description cannot drift away from
// what the loader accepts.
TEST_F(LayoutLoaderTest, TheDocumentedExampleLoads)
{
    const std::string doc = FileUtils::instance().getStringFromFile(std::string(MX_TEST_FIXTURES) +
                                                                    "/../../engine/ui/LAYOUT_FORMAT.md");
    // Starts at the heading, so JSON blocks earlier in the description are passed over.
    const size_t section = doc.find("## Example");
    ASSERT_NE(section, std::string::npos);
    const size_t start = doc.find("```json", section);
    ASSERT_NE(start, std::string::npos);
    // The 7 is the length of the opening fence with its "json". Searching from behind it finds the
    // closing fence and not the opening one again.
    const size_t end = doc.find("```", start + 7);
    ASSERT_NE(end, std::string::npos);
    Ptr<Node> root = LayoutLoader::loadFromString(doc.substr(start + 7, end - start - 7), "LAYOUT_FORMAT.md");
    ASSERT_TRUE(root) << LayoutLoader::lastError();
    // The example has to keep these two node names for the test to pass.
    EXPECT_NE(LayoutLoader::findChild<ListView>(root, "LayerGui/ListViewItem"), nullptr);
    EXPECT_NE(LayoutLoader::findChild<TextField>(root, "LayerGui/TextFieldName"), nullptr);
}

} // namespace
