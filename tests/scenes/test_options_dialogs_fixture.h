#pragma once
// Shared set-up of the dialog and options tests: the resources and the string table of the
// build, the shared sheets, fixed random numbers, fresh settings, and a stand-in for the
// scene layer that opens a dialog (it counts the touches and keys it hears).

#include "scene_test_setup.h"

#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxStringMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/NodeQuery.h"
#include "engine/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mxtest {

// What a game layer is to a dialog: it swallows every touch on the screen and hears the keys.
class ProbeLayer : public eng::Layer
{
public:
    static eng::Ptr<ProbeLayer> create()
    {
        eng::Ptr<ProbeLayer> layer(new ProbeLayer());
        layer->setName("Probe");
        auto touches = eng::TouchListener::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [raw = layer.get()](eng::Touch&) {
            ++raw->touches;
            return true;
        };
        auto keys = eng::KeyListener::create();
        keys->onKeyReleased = [raw = layer.get()](eng::KeyCode) { ++raw->keys; };
        eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
        dispatcher.addListener(touches, layer);
        dispatcher.addListener(keys, layer);
        return layer;
    }

    int touches = 0;
    int keys = 0;

private:
    ProbeLayer() = default;
};

class MenuSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(false); }

    void TearDown() override
    {
        eng::AudioEngine::instance().setRecorder(nullptr); // a test's recorder may outlive it no longer
        m_driver.reset();
        MxRandomMgr::GetInstance()->SetSeedSource(nullptr);
    }

    // Restarts on a renderer (for screenshots) when asked.
    void Start(bool render) { StartSceneTest(m_driver, render); }

    eng::TestDriver& Driver() { return *m_driver; }

    // A scene holding the stand-in game layer, running.
    ProbeLayer* RunProbeScene()
    {
        auto scene = eng::Scene::create();
        auto layer = ProbeLayer::create();
        scene->addChild(layer);
        m_driver->runScene(scene);
        return layer.get();
    }

    // The payloads posted on "notification" so far.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const auto& n : m_driver->getNotifications())
            if (n.name == "notification")
                commands.push_back(n.payload);
        return commands;
    }

    // Taps a spot of the screen that no dialog control covers.
    void TapBackground() { m_driver->tap(eng::Vec2(20.0f, 580.0f)); }

    std::string Screenshot(const std::string& name)
    {
        const std::string path = "/tmp/" + name;
        m_driver->frames(2);
        return m_driver->screenshot(path) ? path : std::string();
    }

    std::unique_ptr<eng::TestDriver> m_driver;
};

} // namespace mxtest
