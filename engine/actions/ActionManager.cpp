/*
 * Keeps a list of actions for each target node and advances the unpaused ones by the frame time.
 * Removing a single action only empties its slot; update() closes the gaps after all steps have
 * run, so other code must expect null slots. Within one target, actions step in the order they
 * were added, but the hash map gives no order between targets.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    auto [it, inserted] = m_targets.try_emplace(target);
    // The paused argument counts only for a new entry; a target already known keeps its own state.
    if (inserted)
        it->second.paused = paused;
    it->second.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    for (auto& [target, entry] : m_targets)
    {
        for (auto& a : entry.actions)
        {
            if (a.get() == action)
            {
                // Stop comes first, because clearing the slot may release the last reference to
                // the action.
                a->stop();
                a.reset();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    for (auto& a : it->second.actions)
    {
        // Only the first match goes; a second action with the same tag stays.
        if (a && a->getTag() == tag)
        {
            a->stop();
            a.reset();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return;
    for (auto& a : it->second.actions)
    {
        if (a)
        {
            a->stop();
            a.reset();
        }
    }
}

void ActionManager::removeAll()
{
    m_targets.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return nullptr;
    for (const auto& a : it->second.actions)
        if (a && a->getTag() == tag)
            return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    auto it = m_targets.find(target);
    if (it == m_targets.end())
        return 0;
    return static_cast<size_t>(std::count_if(it->second.actions.begin(), it->second.actions.end(),
                                             [](const Ptr<Action>& a) { return a.get() != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target)
{
    // Creates the entry if needed, so a node paused before it has actions is remembered, and
    // actions added later wait too.
    m_targets[target].paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    auto it = m_targets.find(target);
    if (it != m_targets.end())
        it->second.paused = false;
}

void ActionManager::removeTarget(const Node* target)
{
    m_targets.erase(target);
}

void ActionManager::update(float dt)
{
    // Snapshot: completion callbacks may start, stop or remove actions and nodes.
    std::vector<std::pair<const Node*, Ptr<Action>>> running;
    for (auto& [target, entry] : m_targets)
    {
        if (entry.paused)
            continue;
        for (auto& a : entry.actions)
            if (a)
                running.emplace_back(target, a);
    }
    for (auto& [target, action] : running)
    {
        // Looked up afresh for each action, since an earlier callback may have erased this entry
        // or paused the target.
        auto it = m_targets.find(target);
        if (it == m_targets.end() || it->second.paused)
            continue;
        auto& actions = it->second.actions;
        if (std::find(actions.begin(), actions.end(), action) == actions.end())
            continue; // stopped meanwhile
        action->step(dt);
        if (action->isDone())
        {
            action->stop();
            // The step may have changed the map or the list, so the earlier iterator and positions
            // are not reused.
            auto now = m_targets.find(target);
            if (now == m_targets.end())
                continue;
            auto pos = std::find(now->second.actions.begin(), now->second.actions.end(), action);
            if (pos != now->second.actions.end())
                pos->reset();
        }
    }
    for (auto it = m_targets.begin(); it != m_targets.end();)
    {
        auto& actions = it->second.actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Ptr<Action>& a) { return !a; }),
                      actions.end());
        // An empty entry is kept while paused, otherwise the next addAction() would create a new
        // one and lose the pause.
        if (actions.empty() && !it->second.paused)
            it = m_targets.erase(it);
        else
            ++it;
    }
}

} // namespace eng
