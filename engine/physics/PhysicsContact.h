#pragma once

#include "engine/base/Types.h"

namespace eng {

class Node;
class PhysicsBody;

// One reported contact, handed to the world's listeners on the main thread after the step
// in which it began or ended. The bodies are alive and in the world during the call.
struct PhysicsContact
{
    enum class Phase
    {
        Begin,
        End,
    };

    Phase phase = Phase::Begin;
    PhysicsBody* bodyA = nullptr;
    PhysicsBody* bodyB = nullptr;
    int shapeIndexA = -1; // index into PhysicsBody::getShapes()
    int shapeIndexB = -1;
    // Whether the two bounce off each other (false: they pass through, only reported).
    bool collision = false;
    // Touching points in the scene (0 for sensors and at the end), and the normal from A to B.
    int pointCount = 0;
    Vec2 points[2];
    Vec2 normal;

    Node* getNodeA() const;
    Node* getNodeB() const;
    bool involves(const PhysicsBody* body) const { return body == bodyA || body == bodyB; }
    // The body touching `body` in this contact (null when `body` is not part of it).
    PhysicsBody* getOther(const PhysicsBody* body) const;
};

} // namespace eng
