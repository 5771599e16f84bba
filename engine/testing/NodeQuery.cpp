/*
 * Finds nodes in a scene tree by name, path or tag and writes the tree out as JSON, so that a test
 * can locate and inspect what is on screen. The searches and the dump are recursive walks over
 * getChildren, and the searches look below the root without matching the root itself. Returned
 * pointers are not owned by the caller: they refer to nodes that the tree holds.
 */
#include "engine/testing/NodeQuery.h"

#include "engine/base/Node.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/prettywriter.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Checks all direct children before going deeper, so a child wins over a grandchild of the same
// name. It is not breadth-first over the whole tree: with A/X/ok and B/ok under the root, A is
// searched to its end first and A/X/ok is found.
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

// Follows one child per part and does not go back to try a sibling with the same name. With
// visibleOnly, one hidden node on the way ends the search.
Node* findByPath(Node* root, const std::string& path, bool visibleOnly)
{
    Node* node = root;
    size_t start = 0;
    // Allowing start to equal the size makes a trailing '/' count as one last, empty part.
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

void writeNode(rapidjson::PrettyWriter<rapidjson::StringBuffer>& w, const Node* node)
{
    const glm::mat4 m = node->getNodeToWorldTransform();
    const Size size = node->getContentSize();
    // Two opposite corners of the content rectangle. A mirrored node can swap them, hence the min
    // and abs below: corners at x = 100 and x = 60 give x 60 and width 40.
    const glm::vec4 lo = m * glm::vec4(0, 0, 0, 1);
    const glm::vec4 hi = m * glm::vec4(size.width, size.height, 0, 1);
    w.StartObject();
    w.Key("name");
    w.String(node->getName().c_str());
    w.Key("type");
    w.String(node->typeName());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("x");
    w.Double(std::min(lo.x, hi.x));
    w.Key("y");
    w.Double(std::min(lo.y, hi.y));
    w.Key("width");
    w.Double(std::abs(hi.x - lo.x));
    w.Key("height");
    w.Double(std::abs(hi.y - lo.y));
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("opacity");
    w.Int(node->getDisplayedOpacity());
    w.Key("enabled");
    w.Bool(node->isEnabled());
    const std::string text = node->getDisplayedText();
    // The key is left out when there is no text, so readers must not expect it on every node.
    if (!text.empty())
    {
        w.Key("text");
        w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
    w.Key("children");
    w.StartArray();
    // Hidden children are written too, with their visible flag false.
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

// Unlike the search by name, this finishes the subtree of one child before it looks at the next,
// so a deep match in an earlier child wins over a later direct child.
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

// The middle is taken in the node's own space and then converted, so it stays the centre when the
// node is rotated or scaled. The node must not be null.
Vec2 worldCentre(const Node* node)
{
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

std::string dumpTree(const Node* root)
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // A null root gives the JSON value null, so the result can still be parsed.
    if (root)
        writeNode(writer, root);
    else
        writer.Null();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace eng
