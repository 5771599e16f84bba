/*
 * Builds the main menu scene from the registered factory, or a one-layer scene when that yields
 * none, and hands it to the director wrapped in a transition.
 */
#include "scene/MxSceneChange.h"

#include "core/MxAppDelegate.h"
#include "core/MxSceneRegistry.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Layer.h"
#include "engine/render/Transitions.h"

eng::Ptr<eng::Scene> MxSceneChange::NewMainScene()
{
    if (eng::Ptr<eng::Scene> scene = MxSceneRegistry::GetInstance()->Create(MxAppDelegate::MainSceneName()))
        return scene;
    auto scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    return scene;
}

void MxSceneChange::ReplaceWithMainScene()
{
    eng::Director::instance().replaceScene(eng::TransitionShrinkGrow::create(kTransitionSeconds, NewMainScene()));
}

void MxSceneChange::LeaveForMainScene()
{
    // Comes before the new scene is created, so listeners registered while it is being built are
    // not wiped too.
    eng::Director::instance().getEventDispatcher().removeAllListeners();
    ReplaceWithMainScene();
}
