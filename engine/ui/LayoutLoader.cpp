/*
 * Builds a tree of nodes from the JSON text of a layout. load() fetches the text and passes it to
 * loadFromString(), which parses it and hands the document to a Builder; this checks the version,
 * loads the sprite sheets and then builds from the root down, with buildNode() and addChildren()
 * calling each other for every level. A fault in structure or value ends the build with a null
 * root and one message, while a picture or sheet that cannot be loaded only adds a warning. Both
 * land in one static result that the next load overwrites.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Layer.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <limits>

namespace eng {

namespace {

// Outcome of the latest load. The error is empty after a success; warnings may be present either
// way.
struct LoadResult
{
    std::string error;
    std::vector<std::string> warnings;
};

// A function-local static, so it is constructed at first use and does not depend on the order in
// which static objects of other sources are set up.
LoadResult& lastResult()
{
    static LoadResult s_result;
    return s_result;
}

enum class Kind { Node, Layer, LayerColor, Panel, Sprite, Label, Button, ListView, TextField };

struct KindName
{
    const char* name;
    Kind kind;
};

// The names are matched exactly, including case, and the table also supplies the list in the
// "unknown type" message. A new Kind needs an entry here as well as a case in Builder::make().
constexpr KindName kKinds[] = {
    {"Node", Kind::Node},         {"Layer", Kind::Layer},   {"LayerColor", Kind::LayerColor},
    {"Panel", Kind::Panel},       {"Sprite", Kind::Sprite}, {"Label", Kind::Label},
    {"Button", Kind::Button},     {"ListView", Kind::ListView}, {"TextField", Kind::TextField},
};

// Limits for values with no natural range of their own: kBig bounds the list margin and the
// rotation, kMaxZ the z order in both directions.
constexpr float kBig = 1.0e6f;
constexpr int kMaxZ = 1000000;

std::string kindList()
{
    std::string list;
    for (const auto& k : kKinds)
        list += std::string(list.empty() ? "" : ", ") + k.name;
    return list;
}

// The index is the position in the "left", "center", "right" list given to LayoutFields::choice(),
// so the two must keep the same order. Any index other than 1 or 2 gives Left.
TextHAlignment hAlignOf(int index)
{
    return index == 1 ? TextHAlignment::Center : index == 2 ? TextHAlignment::Right : TextHAlignment::Left;
}

// Works on the order "top", "center", "bottom" used by makeLabel(); index 0 is Top.
TextVAlignment vAlignOf(int index)
{
    return index == 1 ? TextVAlignment::Center : index == 2 ? TextVAlignment::Bottom : TextVAlignment::Top;
}

// Holds the state of one load: the source name put in front of each message, the error and the
// warnings. Methods that fail return null or false with `error` filled in, and their callers pass
// the failure up without rewording it, so the message keeps naming the innermost place.
class Builder
{
public:
    explicit Builder(std::string source) : m_source(std::move(source)) {}

    Ptr<Node> build(const rapidjson::Value& document);
    std::string error;
    std::vector<std::string> warnings;

private:
    Ptr<Node> buildNode(const rapidjson::Value& value, const std::string& where, int depth, bool isRoot);
    Ptr<Node> make(Kind kind, LayoutFields& f, const std::string& where);
    Ptr<Node> makeSprite(LayoutFields& f, const std::string& where);
    Ptr<Node> makeLabel(LayoutFields& f);
    Ptr<Node> makeButton(LayoutFields& f, const std::string& where);
    Ptr<Node> makeTextField(LayoutFields& f);
    bool readPanel(Panel& panel, LayoutFields& f);
    bool applyCommon(Node& node, Kind kind, LayoutFields& f);
    bool addChildren(Node& parent, Kind kind, LayoutFields& f, const std::string& where, int depth);
    bool loadSheets(LayoutFields& f);

    // Returns a null node so that a caller can set the error and leave in one statement; failed()
    // does the same for methods that answer bool.
    Ptr<Node> fail(const std::string& where, const std::string& message)
    {
        error = m_source + ": " + where + ": " + message;
        return nullptr;
    }
    bool failed(const std::string& where, const std::string& message)
    {
        fail(where, message);
        return false;
    }
    // Unlike fail(), this leaves `error` alone and the build goes on.
    void warn(const std::string& where, const std::string& message)
    {
        warnings.push_back(m_source + ": " + where + ": " + message);
    }

    std::string m_source;
};

Ptr<Node> Builder::build(const rapidjson::Value& document)
{
    if (!document.IsObject())
        return fail("top level", "must be an object { \"version\": 1, \"root\": { ... } }");
    LayoutFields f(document);
    int version = 0;
    // integer() accepts an absent key, so a missing version has to be caught on its own; otherwise
    // it would be reported as version 0.
    if (!f.has("version"))
        return fail("top level", "\"version\" is missing (this loader reads version 1)");
    // The wide range is deliberate: version 2 passes this reader and then gets the clearer "is not
    // known" message below. The version is settled before anything else is read, so a layout of
    // another version is not blamed for its keys.
    if (!f.integer("version", version, 0, std::numeric_limits<int>::max()))
        return fail("top level", f.error());
    if (version != LayoutLoader::kFormatVersion)
        return fail("top level", "version " + std::to_string(version) + " is not known (this loader reads version 1)");
    // Sheets come before the nodes because sprites and buttons may ask for frames by name while
    // they are built.
    if (!loadSheets(f))
        return nullptr;
    const rapidjson::Value* root = f.get("root");
    if (!root)
        return fail("top level", "\"root\" is missing");
    // Valid only at this point, after "version", "spriteSheets" and "root" have all been asked
    // for; an earlier check would report one of them as unknown.
    const std::string unknown = f.firstUnknownKey();
    if (!unknown.empty())
        return fail("top level", "unknown key \"" + unknown + "\"");
    return buildNode(*root, "root", 1, true);
}

// Only a malformed list or a name outside the resource folder stops the load. A sheet that cannot
// be read gives a warning, and the nodes using its frames are still built.
bool Builder::loadSheets(LayoutFields& f)
{
    const rapidjson::Value* sheets = f.get("spriteSheets");
    if (!sheets)
        return true;
    if (!sheets->IsArray())
        return failed("top level", "\"spriteSheets\" must be an array of property-list names");
    for (const auto& sheet : sheets->GetArray())
    {
        if (!sheet.IsString())
            return failed("top level", "\"spriteSheets\" must be an array of property-list names");
        const std::string name = sheet.GetString();
        if (!FileUtils::isContainedName(name))
            return failed("top level", "\"spriteSheets\" names \"" + name + "\", which leaves the resource folder");
        SpriteFrameCache& cache = SpriteFrameCache::instance();
        // A sheet that is already loaded is not read again, so layouts can each name the sheets
        // they share.
        if (!cache.isSpriteFramesWithFileLoaded(name) && !cache.addSpriteFramesWithFile(name))
            warn("spriteSheets", "sprite sheet \"" + name + "\" cannot be read");
    }
    return true;
}

// Works in a fixed order: type and name, creation with the keys of that type, the common keys, the
// children, and last the check for unknown keys. All of them share one LayoutFields, so by the end
// it knows each key this type understands.
Ptr<Node> Builder::buildNode(const rapidjson::Value& value, const std::string& where, int depth, bool isRoot)
{
    // The root is level 1 and each step down adds 1, which bounds the recursion between this
    // method and addChildren().
    if (depth > LayoutLoader::kMaxDepth)
        return fail(where, "nodes nested deeper than " + std::to_string(LayoutLoader::kMaxDepth) + " levels");
    if (!value.IsObject())
        return fail(where, "a node must be an object { \"type\": ..., ... }");
    LayoutFields f(value);

    // Both defaults count: a node without "type" is a plain Node, and one without "name" is shown
    // by its type in messages.
    std::string typeName = "Node";
    std::string name;
    if (!f.string("type", typeName) || !f.string("name", name))
        return fail(where, f.error());
    // Builds the path shown in messages: under "root", a node named "menu" becomes "root > menu"
    // and an unnamed Sprite becomes "root > (Sprite)".
    const std::string here = isRoot ? where : where + " > " + (name.empty() ? "(" + typeName + ")" : name);
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const KindName& k) { return typeName == k.name; });
    if (found == std::end(kKinds))
        return fail(here, "unknown type \"" + typeName + "\" (known: " + kindList() + ")");
    const Kind kind = found->kind;

    Ptr<Node> node = make(kind, f, here);
    if (!node)
        return nullptr;
    // A root Node or Panel without its own size covers the design area. Other types keep the size
    // they were created with, and so do nodes below the root.
    if (isRoot && !f.has("size") && (kind == Kind::Node || kind == Kind::Panel))
        node->setContentSize(Director::instance().getDesignSize());
    if (!applyCommon(*node, kind, f))
        return fail(here, f.error());
    // addChildren() has already set the error for the exact child, so nothing is added here.
    if (!addChildren(*node, kind, f, here, depth))
        return nullptr;
    const std::string unknown = f.firstUnknownKey();
    if (!unknown.empty())
        return fail(here, "unknown key \"" + unknown + "\" for a " + typeName);
    return node;
}

// Creates the node and reads the keys that belong to its type; the common ones follow in
// applyCommon(). Cases that leave `node` null share the report at the end, which takes its text
// from the field reader.
Ptr<Node> Builder::make(Kind kind, LayoutFields& f, const std::string& where)
{
    Ptr<Node> node;
    switch (kind)
    {
    case Kind::Node:
        node = Node::create();
        break;
    case Kind::Layer:
        node = Layer::create();
        break;
    case Kind::LayerColor:
        node = LayerColor::create(Color4B(0, 0, 0, 255));
        break;
    case Kind::Panel:
    {
        Ptr<Panel> panel = Panel::create();
        if (readPanel(*panel, f))
            node = panel;
        break;
    }
    case Kind::Sprite:
        // Returned directly because makeSprite() and makeButton() also fail for reasons the field
        // reader knows nothing about; the shared report below would replace their message with
        // f.error().
        return makeSprite(f, where);
    case Kind::Label:
        node = makeLabel(f);
        break;
    case Kind::Button:
        return makeButton(f, where);
    case Kind::ListView:
    {
        Ptr<ListView> list = ListView::create();
        float margin = 0.0f;
        // Index 1 is "center", the gravity of a list that names none.
        int gravity = 1;
        bool enabled = true;
        // A ListView is read as a Panel first, so it takes the background and clipping keys too.
        // Nothing specific to the list is set until all its keys have been read.
        if (readPanel(*list, f) && f.number("itemsMargin", margin, 0.0f, kBig) &&
            f.choice("gravity", {"left", "center", "right"}, gravity) && f.boolean("enabled", enabled))
        {
            list->setItemsMargin(margin);
            list->setGravity(gravity == 0 ? ListView::Gravity::Left
                                          : gravity == 2 ? ListView::Gravity::Right : ListView::Gravity::Center);
            list->setEnabled(enabled);
            node = list;
        }
        break;
    }
    case Kind::TextField:
        node = makeTextField(f);
        break;
    }
    if (!node)
        return fail(where, f.error());
    return node;
}

// The panel's current values serve as defaults, so an absent key writes back what the panel
// already had. All three keys are read before the first setter runs, so a bad value changes
// nothing.
bool Builder::readPanel(Panel& panel, LayoutFields& f)
{
    Color3B background = panel.getBackgroundColor();
    uint8_t backgroundOpacity = panel.getBackgroundOpacity();
    bool clipping = panel.isClippingEnabled();
    if (!f.color("backgroundColor", background) || !f.byte("backgroundOpacity", backgroundOpacity) ||
        !f.boolean("clipping", clipping))
        return false;
    // A colour alone means an opaque background.
    if (f.has("backgroundColor") && !f.has("backgroundOpacity"))
        backgroundOpacity = 255;
    panel.setBackgroundColor(background);
    panel.setBackgroundOpacity(backgroundOpacity);
    panel.setClippingEnabled(clipping);
    return true;
}

// Chooses between a picture file and a sheet frame. With neither given, the result is an empty
// sprite and no warning, and an empty text counts as not given.
Ptr<Node> Builder::makeSprite(LayoutFields& f, const std::string& where)
{
    std::string file, frame;
    bool flipX = false, flipY = false;
    int blend = 0;
    if (!f.fileName("file", file) || !f.string("frame", frame) || !f.boolean("flipX", flipX) ||
        !f.boolean("flipY", flipY) || !f.choice("blend", {"normal", "additive"}, blend))
        return fail(where, f.error());
    if (!file.empty() && !frame.empty())
        return fail(where, "a Sprite takes \"file\" or \"frame\", not both");
    // The size is refused here with advice, since applyCommon() skips "size" for sprites and the
    // key would otherwise end up as merely unknown.
    if (f.has("size"))
        return fail(where, "a Sprite is as large as its picture: use \"scale\" instead of \"size\"");
    Ptr<Sprite> sprite;
    if (!file.empty())
        sprite = Sprite::create(file);
    else if (!frame.empty())
        sprite = Sprite::createWithSpriteFrameName(frame);
    // A missing picture must not cost the whole layout: an empty sprite takes its place, so its
    // name, position and children still work.
    if (!sprite)
    {
        if (!file.empty() || !frame.empty())
            warn(where, "picture \"" + (file.empty() ? frame : file) + "\" not found; the sprite stays empty");
        sprite = Sprite::create();
    }
    sprite->setFlippedX(flipX);
    sprite->setFlippedY(flipY);
    sprite->setBlendMode(blend == 1 ? BlendMode::Additive : BlendMode::Normal);
    return sprite;
}

// Here "size" is the box the text is laid out in and goes to the label at creation, which is why
// applyCommon() does not read it again. On a bad value the message stays in `f` and make() reports
// it.
Ptr<Node> Builder::makeLabel(LayoutFields& f)
{
    std::string text, font = "Arial";
    float fontSize = 20.0f;
    Size dimensions;
    int hAlign = 0, vAlign = 0;
    Color3B textColor = Color3B::white();
    if (!f.string("text", text) || !f.fileName("font", font) || !f.number("fontSize", fontSize, 1.0f, 1000.0f) ||
        !f.size("size", dimensions) || !f.choice("hAlign", {"left", "center", "right"}, hAlign) ||
        !f.choice("vAlign", {"top", "center", "bottom"}, vAlign) || !f.color("textColor", textColor))
        return nullptr;
    Ptr<Label> label = Label::createWithTTF(text, font, fontSize, dimensions, hAlignOf(hAlign), vAlignOf(vAlign));
    label->setTextColor(Color4B(textColor, 255));
    return label;
}

// Reads all the keys first, then makes an empty button and loads its looks one by one, so each
// missing picture gets its own warning and the others still appear.
Ptr<Node> Builder::makeButton(LayoutFields& f, const std::string& where)
{
    std::string normal, pressed, disabled, title, titleFont = "Arial";
    int source = 0;
    float titleSize = 20.0f;
    Color3B titleColor = Color3B::white();
    bool enabled = true, pressedAction = false;
    if (!f.string("normal", normal) || !f.string("pressed", pressed) || !f.string("disabled", disabled) ||
        !f.choice("source", {"file", "frame"}, source) || !f.string("title", title) ||
        !f.fileName("titleFont", titleFont) || !f.number("titleFontSize", titleSize, 1.0f, 1000.0f) ||
        !f.color("titleColor", titleColor) || !f.boolean("enabled", enabled) ||
        !f.boolean("pressedAction", pressedAction))
        return fail(where, f.error());
    const auto from = source == 1 ? Button::TextureSource::SpriteFrame : Button::TextureSource::File;
    if (from == Button::TextureSource::File)
        for (const std::string* picture : {&normal, &pressed, &disabled})
            if (!picture->empty() && !FileUtils::isContainedName(*picture))
                return fail(where, "picture \"" + *picture + "\" leaves the resource folder");
    Ptr<Button> button = Button::create();
    // Gives the button its normal picture as a name; applyCommon() replaces it when the layout has
    // a "name".
    button->setName(normal);
    // Pairs each name with the method that loads it, so that one loop handles the three looks
    // alike.
    const std::pair<const std::string*, bool (Button::*)(const std::string&, Button::TextureSource)> looks[] = {
        {&normal, &Button::loadTextureNormal},
        {&pressed, &Button::loadTexturePressed},
        {&disabled, &Button::loadTextureDisabled},
    };
    for (const auto& [picture, loader] : looks)
        if (!picture->empty() && !((*button).*loader)(*picture, from))
            warn(where, "picture \"" + *picture + "\" not found");
    // The title label is made on first use, so a button with no title key at all is left without
    // one. A single key is enough to set all four properties, the others taking the defaults
    // above.
    if (f.has("title") || f.has("titleFont") || f.has("titleFontSize") || f.has("titleColor"))
    {
        button->setTitleFontName(titleFont);
        button->setTitleFontSize(titleSize);
        button->setTitleColor(titleColor);
        button->setTitleText(title);
    }
    button->setPressedActionEnabled(pressedAction);
    button->setEnabled(enabled);
    return button;
}

// Follows the same pattern as makeLabel(): on a bad value it returns null and leaves the message
// in `f` for make().
Ptr<Node> Builder::makeTextField(LayoutFields& f)
{
    std::string text, placeholder, font = "Arial";
    float fontSize = 20.0f;
    Color3B textColor = Color3B::white(), placeholderColor = Color3B::gray();
    int maxLength = 0, hAlign = 0;
    bool enabled = true;
    if (!f.string("text", text) || !f.string("placeholder", placeholder) || !f.fileName("font", font) ||
        !f.number("fontSize", fontSize, 1.0f, 1000.0f) || !f.color("textColor", textColor) ||
        !f.color("placeholderColor", placeholderColor) || !f.integer("maxLength", maxLength, 0, 1000000) ||
        !f.choice("hAlign", {"left", "center", "right"}, hAlign) || !f.boolean("enabled", enabled))
        return nullptr;
    Ptr<TextField> field = TextField::create(placeholder, font, fontSize);
    field->setTextColor(textColor);
    field->setPlaceholderColor(placeholderColor);
    // The reader has limited the value to 0..1000000, so the cast to an unsigned type cannot wrap.
    field->setMaxLength(static_cast<size_t>(maxLength));
    field->setTextHorizontalAlignment(hAlignOf(hAlign));
    field->setString(text);
    field->setEnabled(enabled);
    return field;
}

// Reads all the common keys before changing the node, so a bad value leaves it as make() built it.
// Most defaults are taken from the node itself, which means an absent key keeps what its type
// chose; rotation, z and visibility start from fixed values instead.
bool Builder::applyCommon(Node& node, Kind kind, LayoutFields& f)
{
    int tag = node.getTag();
    int z = 0;
    Vec2 position = node.getPosition();
    Vec2 anchor = node.getAnchorPoint();
    Size size = node.getContentSize();
    float sx = node.getScaleX(), sy = node.getScaleY(), rotation = 0.0f;
    bool visible = true, cascadeOpacity = node.isCascadeOpacityEnabled(), cascadeColor = node.isCascadeColorEnabled();
    uint8_t opacity = node.getOpacity();
    Color3B color = node.getColor();
    std::string name;
    const bool sizeIsOwn = kind == Kind::Label || kind == Kind::Sprite; // read by the type itself
    if (!f.string("name", name) ||
        !f.integer("tag", tag, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) ||
        !f.vec2("position", position) || !f.vec2("anchor", anchor) || (!sizeIsOwn && !f.size("size", size)) ||
        !f.scale("scale", sx, sy) || !f.number("rotation", rotation, -kBig, kBig) ||
        !f.integer("z", z, -kMaxZ, kMaxZ) || !f.boolean("visible", visible) || !f.byte("opacity", opacity) ||
        !f.color("color", color) || !f.boolean("cascadeOpacity", cascadeOpacity) ||
        !f.boolean("cascadeColor", cascadeColor))
        return false;
    // Set only when given, since an unconditional call would wipe the picture name that
    // makeButton() assigned.
    if (f.has("name"))
        node.setName(name);
    node.setTag(tag);
    // Writing back an unchanged size would not be neutral: a Button takes setContentSize() as an
    // explicit size and stretches its pictures to it.
    if (!sizeIsOwn && f.has("size"))
        node.setContentSize(size);
    node.setAnchorPoint(anchor);
    node.setPosition(position);
    node.setScale(sx, sy);
    node.setRotation(rotation);
    node.setLocalZOrder(z);
    node.setVisible(visible);
    node.setCascadeOpacityEnabled(cascadeOpacity);
    node.setCascadeColorEnabled(cascadeColor);
    node.setOpacity(opacity);
    node.setColor(color);
    return true;
}

// Builds the nodes of "children", or of "items" for a ListView, in array order. The first child
// that fails ends the whole build. A missing list is fine, but a present one must be an array,
// even if empty.
bool Builder::addChildren(Node& parent, Kind kind, LayoutFields& f, const std::string& where, int depth)
{
    const char* key = kind == Kind::ListView ? "items" : "children";
    // Caught here for its clearer message; without it "children" would surface later as an unknown
    // key.
    if (kind == Kind::ListView && f.has("children"))
        return failed(where, "a ListView holds its buttons in \"items\", not \"children\"");
    const rapidjson::Value* list = f.get(key);
    if (!list)
        return true;
    if (!list->IsArray())
        return failed(where, std::string("\"") + key + "\" must be an array of nodes");
    // The cast relies on `kind`: make() creates a ListView for exactly that kind.
    auto* listView = kind == Kind::ListView ? static_cast<ListView*>(&parent) : nullptr;
    rapidjson::SizeType index = 0;
    for (const auto& value : list->GetArray())
    {
        // The index is added to messages about list items, such as "root > items[2] > (Button)".
        // Ordinary children are placed by name or type alone.
        const std::string childWhere = where + " > " + key + "[" + std::to_string(index++) + "]";
        Ptr<Node> child = buildNode(value, listView ? childWhere : where, depth + 1, false);
        if (!child)
        {
            // Keeps the message from deeper down when there is one and supplies a general one
            // otherwise, so a failure does not come back without a text.
            return error.empty() ? failed(childWhere, "cannot be built") : false;
        }
        if (listView)
        {
            // Checked on the built node, so an item of another type is built completely before it
            // is refused.
            auto* button = dynamic_cast<Button*>(child.get());
            if (!button)
                return failed(childWhere, "the items of a ListView must be of type \"Button\"");
            listView->pushBackItem(button);
        }
        else
        {
            // Passes on the z order that applyCommon() has just read for the child.
            parent.addChild(child, child->getLocalZOrder());
        }
    }
    return true;
}

size_t lineOf(const std::string& text, size_t offset, size_t& column)
{
    // An offset past the end is moved to the end, so the loop stays inside the text.
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
    column = offset - lineStart + 1;
    return line;
}

// Every way out of a load passes through here, so the stored result belongs to the latest load. A
// success clears the error of an earlier failure; warnings are kept even when the build failed.
Ptr<Node> finish(Ptr<Node> root, Builder& builder)
{
    LoadResult& result = lastResult();
    result.warnings = std::move(builder.warnings);
    result.error = root ? std::string() : builder.error;
    return root;
}

} // namespace

Ptr<Node> LayoutLoader::loadFromString(const std::string& json, const std::string& sourceName)
{
    Builder builder(sourceName);
    rapidjson::Document document;
    // Comments and trailing commas are accepted beyond plain JSON. The iterative parser keeps its
    // state off the call stack, so deep nesting is left for buildNode() to refuse with its own
    // message.
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag |
                   rapidjson::kParseTrailingCommasFlag>(json.data(), json.size());
    if (document.HasParseError())
    {
        size_t column = 0;
        const size_t line = lineOf(json, document.GetErrorOffset(), column);
        builder.error = sourceName + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": " + rapidjson::GetParseError_En(document.GetParseError());
        return finish(nullptr, builder);
    }
    // finish() takes the builder by reference and reads it only in its body, after build() has
    // filled in the error and warnings.
    return finish(builder.build(document), builder);
}

// Adds file access and logging to loadFromString(), which itself logs nothing. Warnings are not
// logged here either; a caller finds them in lastWarnings().
Ptr<Node> LayoutLoader::load(const std::string& fileName)
{
    FileUtils& files = FileUtils::instance();
    if (fileName.empty() || !files.isFileExist(fileName))
    {
        Builder builder(fileName);
        builder.error = "layout file \"" + fileName + "\" not found";
        Log::error("layout", "%s", builder.error.c_str());
        return finish(nullptr, builder);
    }
    const std::string text = files.getStringFromFile(fileName);
    // An empty text stands for both an empty file and a failed read, which is why the message
    // names both.
    if (text.empty())
    {
        Builder builder(fileName);
        builder.error = fileName + ": the file is empty or cannot be read";
        Log::error("layout", "%s", builder.error.c_str());
        return finish(nullptr, builder);
    }
    Ptr<Node> root = loadFromString(text, fileName);
    // A damaged layout is named once, where it fails; the scene then shows what it can.
    if (!root)
        Log::error("layout", "%s", lastError().c_str());
    return root;
}

// The reference leads to the shared result, so its text changes with the next load; copy it to
// keep it.
const std::string& LayoutLoader::lastError()
{
    return lastResult().error;
}

const std::vector<std::string>& LayoutLoader::lastWarnings()
{
    return lastResult().warnings;
}

// Walks down one name per step. "menu/play" asks the root for "menu" and that node for "play".
// Empty parts are skipped, so "/menu//play/" finds the same node. A null root, a name that is not
// found and a path without any name all give null.
Node* LayoutLoader::findChildByPath(Node* root, const std::string& path)
{
    Node* node = root;
    size_t start = 0;
    bool any = false;
    while (node && start <= path.size())
    {
        // Without a further slash, find() returns npos and min() turns it into the path length, so
        // the last name needs no special case. `start` then becomes one more than the length,
        // which ends the loop.
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
        {
            node = node->getChildByName(path.substr(start, slash - start));
            any = true;
        }
        start = slash + 1;
    }
    // Without `any`, a path such as "" or "/" would return the root itself.
    return any ? node : nullptr;
}

} // namespace eng
