#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

// Steps every running action once per frame, per target, in the order they were started.
class ActionManager
{
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAll();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    // Forgets a node that is going away.
    void removeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry
    {
        std::vector<Ptr<Action>> actions;
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> m_targets;
};

} // namespace eng
