/*
 * Takes its size from the Director's design size once, in the constructor, at each creation.
 */
#include "engine/render/Layer.h"

#include "engine/base/Director.h"

namespace eng {

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getDesignSize());
}

Ptr<Layer> Layer::create()
{
    return Ptr<Layer>(new Layer());
}

} // namespace eng
