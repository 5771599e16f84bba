#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

// The scene layouts (".csb" files) as the game scenes place them.
class MxSceneLayout
{
public:
    // Loads `file` and adds it to `parent` at `z`, centred on the visible screen. A missing or
    // broken file is logged and stands as an empty design-sized node, so the scene still builds
    // and the missing file shows.
    static eng::Ptr<eng::Node> AddCentred(eng::Node* parent, const char* file, int z = 0);
    // The child `name` of `root`, added as an empty layer at `z` when the layout lacks it.
    static eng::Node* FindOrAddLayer(eng::Node* root, const char* name, int z = 0);
};
