#pragma once

#include "engine/base/Node.h"

namespace eng {

// A full-screen container: the design size, its lower-left corner at its position.
class Layer : public Node
{
public:
    static Ptr<Layer> create();
    const char* typeName() const override { return "Layer"; }

protected:
    Layer();
};

} // namespace eng
