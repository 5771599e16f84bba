#pragma once

#include "engine/base/Scene.h"

// The way back to the main menu that every scene takes.
class MxSceneChange
{
public:
    static constexpr float kTransitionSeconds = 1.0f;

    // A new main menu scene; while no main menu is registered, a scene holding one empty
    // full-screen layer (what the program starts on without it).
    static eng::Ptr<eng::Scene> NewMainScene();
    // Replaces the running scene by a new main menu with the shrink-and-grow transition.
    static void ReplaceWithMainScene();
    // Leaving a game: every listener stops at once (no touch reaches the scene on its way
    // out), then ReplaceWithMainScene.
    static void LeaveForMainScene();
};
