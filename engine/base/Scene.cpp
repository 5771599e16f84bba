/*
 * Builds a scene sized to the director's design size and placed by its lower-left corner.
 */
#include "engine/base/Scene.h"

#include "engine/base/Director.h"

namespace eng {

Ptr<Scene> Scene::create()
{
    return Ptr<Scene>(new Scene());
}

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getDesignSize());
}

} // namespace eng
