#pragma once

#include "engine/base/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// A scene with its own physics world. The world steps on every frame while the scene runs
// (from onEnter to onExit) and stops while the scene is paused; it lives as long as the scene.
class PhysicsScene : public Scene
{
public:
    static Ptr<PhysicsScene> create();
    ~PhysicsScene() override;
    const char* typeName() const override { return "PhysicsScene"; }

    PhysicsWorld* getPhysicsWorld() const { return m_world.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    PhysicsScene();

private:
    Ptr<PhysicsWorld> m_world;
};

} // namespace eng
