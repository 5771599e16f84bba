/*
 * Finds the nodes and the opposite body of a contact; a side without a body gives null, as does a
 * body not involved.
 */
#include "engine/physics/PhysicsContact.h"

#include "engine/physics/PhysicsBody.h"

namespace eng {

Node* PhysicsContact::getNodeA() const
{
    return bodyA ? bodyA->getNode() : nullptr;
}

Node* PhysicsContact::getNodeB() const
{
    return bodyB ? bodyB->getNode() : nullptr;
}

PhysicsBody* PhysicsContact::getOther(const PhysicsBody* body) const
{
    if (body == bodyA)
        return bodyB;
    if (body == bodyB)
        return bodyA;
    return nullptr;
}

} // namespace eng
