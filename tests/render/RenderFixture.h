#pragma once

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace rendertest {

// One offscreen window for the whole program: a GL context per test would cost more than the tests.
eng::Window& window();

// Writes a picture with one colour per quadrant (top-left, top-right, bottom-left, bottom-right).
eng::Image quadrantImage(int width, int height, eng::Color4B tl, eng::Color4B tr, eng::Color4B bl, eng::Color4B br);
eng::Image solidImage(int width, int height, eng::Color4B color);

class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    eng::Renderer& renderer() { return window().getRenderer(); }
    // A fresh scene that becomes the running one.
    eng::Scene* startScene();
    // Advances the clock, draws one frame and reads it back (top row first).
    eng::Image frame(float dt = 1.0f / 60.0f);
    // The frame's pixel under a design point.
    static eng::Color4B at(const eng::Image& image, eng::Vec2 design);
    // Writes `image` into the test's folder and returns the full path.
    std::string writePng(const std::string& name, const eng::Image& image);
    std::string writeText(const std::string& name, const std::string& text);
    // Keeps a screenshot: in the test's folder, and in $MX_RENDER_SHOT_DIR when set.
    void keepShot(const std::string& name, const eng::Image& image);
    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
};

// Colours within `tolerance` per channel.
::testing::AssertionResult near(eng::Color4B actual, eng::Color4B expected, int tolerance = 3);

} // namespace rendertest
