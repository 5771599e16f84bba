#pragma once

#include "engine/base/Types.h"

#include <string>

namespace eng {

class Node;

// Finds a node below `root` by path ("Panel/ButtonOk": each part a direct child) or, for a
// single name, by depth-first search. With visibleOnly, hidden nodes and subtrees are skipped.
Node* findNode(Node* root, const std::string& nameOrPath, bool visibleOnly = false);
Node* findNodeByTag(Node* root, int tag, bool visibleOnly = false);
// Centre of the node's content rectangle in design units.
Vec2 worldCentre(const Node* node);
// The tree as JSON: name, type, tag, world position and size, visible, opacity, enabled,
// text and children.
std::string dumpTree(const Node* root);

} // namespace eng
