#pragma once

#include "engine/base/Scene.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Scenes that can be started by their class name: the main menu's game entries, the
// program's --scene option and the tests. A new game adds one registration line.
class MxSceneRegistry
{
public:
    using Factory = std::function<eng::Ptr<eng::Scene>()>;

    static MxSceneRegistry* GetInstance();
    // A new scene holding `layer`; empty when the layer could not be built.
    static eng::Ptr<eng::Scene> SceneWith(eng::Ptr<eng::Node> layer);

    void Register(const std::string& className, Factory factory);
    bool IsRegistered(const std::string& className) const;
    // A new scene of that class, or none when the class is not registered.
    eng::Ptr<eng::Scene> Create(const std::string& className) const;
    std::vector<std::string> GetNames() const;

private:
    MxSceneRegistry() = default;
    std::map<std::string, Factory> m_factories;
};

// Registers a scene class at start-up: MX_REGISTER_SCENE(MxBadukScene, &MxBadukScene::newScene)
#define MX_REGISTER_SCENE(ClassName, factory)                                                 \
    namespace {                                                                               \
    const bool g_registered##ClassName = [] {                                                 \
        MxSceneRegistry::GetInstance()->Register(#ClassName, factory);                        \
        return true;                                                                          \
    }();                                                                                      \
    }
