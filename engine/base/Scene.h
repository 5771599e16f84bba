#pragma once

#include "engine/base/Node.h"

namespace eng {

// Root of what the director runs; full design size, anchored at its lower-left corner.
class Scene : public Node
{
public:
    static Ptr<Scene> create();
    const char* typeName() const override { return "Scene"; }
    // Transition scenes wrap the scene that will run after them.
    virtual bool isTransition() const { return false; }

protected:
    Scene();
};

} // namespace eng
