#pragma once

#include "engine/base/Node.h"

#include <string>
#include <vector>

namespace eng {

// Builds a node tree from a scene-layout file: our own JSON format, described in
// engine/ui/LAYOUT_FORMAT.md (the files keep the names the scenes load, such as
// "main_scene.csb"). A file that cannot be read or does not follow the format gives null and
// lastError() tells where and why; pictures or sprite sheets that cannot be found do not stop
// the load and are listed in lastWarnings().
class LayoutLoader
{
public:
    static constexpr int kFormatVersion = 1;
    // Deeper trees are refused (a broken file must not exhaust the stack).
    static constexpr int kMaxDepth = 64;

    // `fileName` is found through the resource search folders.
    static Ptr<Node> load(const std::string& fileName);
    // `sourceName` names the text in messages.
    static Ptr<Node> loadFromString(const std::string& json, const std::string& sourceName = "layout");
    // The reason the last load failed; empty after a success.
    static const std::string& lastError();
    static const std::vector<std::string>& lastWarnings();

    // A node by path below `root`: "LayerGui/ButtonSave", each part the name of a direct child.
    // A single name is a direct child too; Node::findDescendantByName searches deeper.
    static Node* findChildByPath(Node* root, const std::string& path);
    template <typename T>
    static T* findChild(Node* root, const std::string& path)
    {
        return dynamic_cast<T*>(findChildByPath(root, path));
    }
};

} // namespace eng
