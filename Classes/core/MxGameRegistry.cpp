/*
 * Keeps the game descriptors sorted as they are registered, so readers walk them without sorting.
 */
#include "core/MxGameRegistry.h"

#include <algorithm>

MxGameRegistry* MxGameRegistry::GetInstance()
{
    static MxGameRegistry g_MxGameRegistry;
    return &g_MxGameRegistry;
}

bool MxGameRegistry::Register(stGameInfo info)
{
    if (info.sceneClass.empty() || info.textId.empty() || Find(info.sceneClass))
        return false;
    auto before = [](const stGameInfo& a, const stGameInfo& b) {
        return a.menuOrder != b.menuOrder ? a.menuOrder < b.menuOrder : a.sceneClass < b.sceneClass;
    };
    // Inserting at the upper bound keeps the order: menuOrder 2 arriving between 1 and 3 lands
    // there. This may move the elements, so pointers from an earlier Find become invalid.
    m_games.insert(std::upper_bound(m_games.begin(), m_games.end(), info, before), std::move(info));
    return true;
}

const stGameInfo* MxGameRegistry::Find(const std::string& sceneClass) const
{
    for (const stGameInfo& game : m_games)
        if (game.sceneClass == sceneClass)
            return &game;
    return nullptr;
}
