/*
 * Searches a node tree by path, name or tag, and writes it out as JSON. findNode tries a string
 * with a slash through findByPath first and falls back to findByName. The searches begin with the
 * children, so the root itself is not a result. dumpTree walks the tree through writeNode, which
 * sends names and texts through writeText and measurements through writeNumber to keep the output
 * parseable.
 */
#include "engine/testing/NodeQuery.h"

#include "engine/base/Node.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/prettywriter.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// All direct children are compared before any subtree is entered. With children A (holding "ok")
// and "ok", the direct child wins over the one inside A.
Node* findByName(Node* node, const std::string& name, bool visibleOnly)
{
    for (const auto& child : node->getChildren())
    {
        if (visibleOnly && !child->isVisible())
            continue;
        if (child->getName() == name)
            return child.get();
    }
    for (const auto& child : node->getChildren())
    {
        if (visibleOnly && !child->isVisible())
            continue;
        if (Node* found = findByName(child.get(), name, visibleOnly))
            return found;
    }
    return nullptr;
}

Node* findByPath(Node* root, const std::string& path, bool visibleOnly)
{
    Node* node = root;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash yields one last, empty part: for
    // "a/" the second round has start 2, and substr(2) is "" rather than out of range.
    while (node && start <= path.size())
    {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->getChildByName(part);
        if (node && visibleOnly && !node->isVisible())
            return nullptr;
        if (slash == std::string::npos)
            return node;
        start = slash + 1;
    }
    return nullptr;
}

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Length of the well-formed UTF-8 sequence at text[i], 0 when it is not one.
size_t utf8SequenceLength(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    // These bounds apply to the second byte only. The leads E0, ED, F0 and F4 narrow them to shut
    // out overlong forms, surrogates and values above U+10FFFF: ED A0 80 fails because A0 is above
    // 9F.
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
        return 0;
    // A sequence cut off by the end of the text is refused before its bytes are read.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
    {
        const unsigned char c = byte(i + k);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// Names and texts come from files a person can damage: bytes that are not UTF-8 become U+FFFD,
// so the dump stays valid JSON (the writer escapes quotes and control characters).
void writeText(Writer& w, const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = utf8SequenceLength(text, i);
        if (length == 0)
        {
            clean += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character after a bad byte survives: C3 41
            // becomes U+FFFD followed by "A".
            ++i;
            continue;
        }
        clean.append(text, i, length);
        i += length;
    }
    w.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
}

// JSON has no NaN or infinity.
void writeNumber(Writer& w, double value)
{
    if (std::isfinite(value))
        w.Double(value);
    else
        w.Null();
}

void writeNode(Writer& w, const Node* node)
{
    const glm::mat4 m = node->getNodeToWorldTransform();
    const Size size = node->getContentSize();
    // A mirrored node can put the second corner left of or below the first, hence min and abs
    // further down: corners at x 100 and 60 give x 60 and width 40.
    const glm::vec4 lo = m * glm::vec4(0, 0, 0, 1);
    const glm::vec4 hi = m * glm::vec4(size.width, size.height, 0, 1);
    w.StartObject();
    w.Key("name");
    writeText(w, node->getName());
    w.Key("type");
    writeText(w, node->typeName());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("x");
    writeNumber(w, std::min(lo.x, hi.x));
    w.Key("y");
    writeNumber(w, std::min(lo.y, hi.y));
    w.Key("width");
    writeNumber(w, std::abs(hi.x - lo.x));
    w.Key("height");
    writeNumber(w, std::abs(hi.y - lo.y));
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("opacity");
    w.Int(node->getDisplayedOpacity());
    w.Key("enabled");
    w.Bool(node->isEnabled());
    const std::string text = node->getDisplayedText();
    if (!text.empty())
    {
        w.Key("text");
        writeText(w, text);
    }
    w.Key("children");
    w.StartArray();
    for (const auto& child : node->getChildren())
        writeNode(w, child.get());
    w.EndArray();
    w.EndObject();
}

} // namespace

Node* findNode(Node* root, const std::string& nameOrPath, bool visibleOnly)
{
    if (!root || nameOrPath.empty())
        return nullptr;
    // A path is tried as written first; names may contain '/' too ("button/save_normal.png").
    if (nameOrPath.find('/') != std::string::npos)
        if (Node* found = findByPath(root, nameOrPath, visibleOnly))
            return found;
    return findByName(root, nameOrPath, visibleOnly);
}

// Each child's subtree is searched before its next sibling, unlike in findByName. If A holds a
// node with tag 5 and A's next sibling has tag 5 too, the one inside A is returned.
Node* findNodeByTag(Node* root, int tag, bool visibleOnly)
{
    if (!root)
        return nullptr;
    for (const auto& child : root->getChildren())
    {
        if (visibleOnly && !child->isVisible())
            continue;
        if (child->getTag() == tag)
            return child.get();
        if (Node* found = findNodeByTag(child.get(), tag, visibleOnly))
            return found;
    }
    return nullptr;
}

Vec2 worldCentre(const Node* node)
{
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

std::string dumpTree(const Node* root)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    // A null root gives the JSON literal null, so the caller still gets a valid document.
    if (root)
        writeNode(writer, root);
    else
        writer.Null();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace eng
