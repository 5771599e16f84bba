#include "engine/physics/PhysicsScene.h"

namespace eng {

Ptr<PhysicsScene> PhysicsScene::create()
{
    return Ptr<PhysicsScene>(new PhysicsScene());
}

PhysicsScene::PhysicsScene() : m_world(PhysicsWorld::create(this)) {}

PhysicsScene::~PhysicsScene()
{
    // Bodies go before the nodes they hold, while the tree is still whole; a world kept
    // by someone else goes on without an owner.
    m_world->stopStepping();
    m_world->removeAllBodies();
    m_world->m_scene = nullptr;
}

void PhysicsScene::onEnter()
{
    Scene::onEnter();
    m_world->startStepping();
}

void PhysicsScene::onExit()
{
    m_world->stopStepping();
    Scene::onExit();
}

} // namespace eng
