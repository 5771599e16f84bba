/*
 * Converts a node's position, rotation and scale between its parent's space and the scene.
 * Positions go through the parent's transform, while rotations are added and scales multiplied up
 * the chain of ancestors. localPose reverses poseInScene by taking off the same ancestor sum.
 */
#include "engine/physics/PhysicsNodePose.h"

#include "engine/base/Node.h"

namespace eng::physics_pose {

namespace {

float ancestorsRotation(const Node& node)
{
    float rotation = 0.0f;
    for (const Node* p = node.getParent(); p; p = p->getParent())
        rotation += p->getRotation();
    return rotation;
}

} // namespace

ScenePose poseInScene(const Node& node)
{
    const Node* parent = node.getParent();
    ScenePose pose;
    pose.position = parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
    // A node at 30 degrees under a parent at 45 gives 75 here.
    pose.rotation = node.getRotation() + ancestorsRotation(node);
    return pose;
}

Vec2 scaleInScene(const Node& node)
{
    Vec2 scale(node.getScaleX(), node.getScaleY());
    for (const Node* p = node.getParent(); p; p = p->getParent())
    {
        scale.x *= p->getScaleX();
        scale.y *= p->getScaleY();
    }
    return scale;
}

void localPose(const Node& node, const ScenePose& pose, Vec2& position, float& rotation)
{
    const Node* parent = node.getParent();
    position = parent ? parent->convertToNodeSpace(pose.position) : pose.position;
    rotation = pose.rotation - ancestorsRotation(node);
}

} // namespace eng::physics_pose
