/*
 * Keeps a map from names to scene factories and builds scenes from it on demand. The header's
 * macro fills it through Register during static initialisation; Create then looks a name up and
 * returns whatever its factory makes.
 */
#include "core/MxSceneRegistry.h"

eng::Ptr<eng::Scene> MxSceneRegistry::SceneWith(eng::Ptr<eng::Node> layer)
{
    auto scene = eng::Scene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

MxSceneRegistry* MxSceneRegistry::GetInstance()
{
    // Built on first use, so initialisers in other source files can register in any order.
    static MxSceneRegistry g_MxSceneRegistry;
    return &g_MxSceneRegistry;
}

void MxSceneRegistry::Register(const std::string& className, Factory factory)
{
    // An empty factory would throw when Create calls it. Registering a name again replaces its
    // factory.
    if (!className.empty() && factory)
        m_factories[className] = std::move(factory);
}

bool MxSceneRegistry::IsRegistered(const std::string& className) const
{
    return m_factories.count(className) != 0;
}

eng::Ptr<eng::Scene> MxSceneRegistry::Create(const std::string& className) const
{
    auto it = m_factories.find(className);
    if (it == m_factories.end())
        return nullptr;
    return it->second();
}

std::vector<std::string> MxSceneRegistry::GetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : m_factories)
        names.push_back(name);
    return names;
}
