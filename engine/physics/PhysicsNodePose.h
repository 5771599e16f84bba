#pragma once

// Where a node stands in its scene, and back. Internal to engine/physics.

#include "engine/base/Types.h"

namespace eng {

class Node;

namespace physics_pose {

struct ScenePose
{
    Vec2 position;  // the node's anchor point in scene coordinates
    float rotation; // degrees clockwise, the node's and its ancestors' together
};

ScenePose poseInScene(const Node& node);
// Scale of the node on screen: its own times that of every ancestor.
Vec2 scaleInScene(const Node& node);
// The node-local position and rotation that put the node at `pose` in its scene.
void localPose(const Node& node, const ScenePose& pose, Vec2& position, float& rotation);

} // namespace physics_pose
} // namespace eng
