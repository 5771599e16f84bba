// A frame that draws exactly what the last drawn frame drew is not sent to GL; anything that
// changes the picture (a node moved, new pixels in a texture, a model turned) is drawn.
#include "RenderFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render3d/Model.h"

using namespace eng;
using namespace rendertest;

namespace {

// A one-unit square around the origin, cut into two triangles that face +z. Scaled by 80 in the
// model test, it reaches 40 units to each side of the model's position.
const char* const kQuadObj = "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\n"
                             "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n";

class UnchangedFrames : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        scene = startScene();
        scene->addChild(LayerColor::create(Color4B(20, 30, 40, 255)));
        // 8 pixels at scale 10 make the sprite 80 units wide, so a probe at its position finds the
        // texture's colour, while the other probe at (600, 300) still finds the layer behind it.
        texture = Texture2D::createWithImage(solidImage(8, 8, Color4B(200, 0, 0, 255)));
        Ptr<Sprite> made = Sprite::createWithTexture(texture);
        made->setScale(10.0f);
        made->setPosition(Vec2(300.0f, 300.0f));
        scene->addChild(made);
        // The local Ptr ends with this method, so the raw pointer is good only while the scene
        // keeps the sprite as its child.
        sprite = made.get();
        // Draws the finished setup once. Without it the first drawnFrame() of a test would still
        // see the new scene as a change.
        frame();
    }

    // Runs one frame; true when it was drawn.
    bool drawnFrame()
    {
        const uint64_t before = renderer().getFramesDrawn();
        Director::instance().mainLoop(1.0f / 60.0f);
        // The counter must rise by exactly one and the flag must agree. If the two contradict each
        // other the result is false, as for a frame that was not drawn.
        return renderer().getFramesDrawn() == before + 1 && renderer().wasLastFrameDrawn();
    }

    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    Ptr<Texture2D> texture;
};

TEST_F(UnchangedFrames, AStillPictureIsDrawnOnceAndThenKept)
{
    EXPECT_FALSE(drawnFrame());
    EXPECT_FALSE(drawnFrame());
    // Nothing drawn since, yet the kept picture still holds the sprite.
    const Image kept = renderer().readPixels();
    EXPECT_TRUE(near(at(kept, Vec2(300.0f, 300.0f)), Color4B(200, 0, 0, 255)));
    EXPECT_TRUE(near(at(kept, Vec2(600.0f, 300.0f)), Color4B(20, 30, 40, 255)));
}

TEST_F(UnchangedFrames, EveryKindOfChangeIsDrawn)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        Vec2 probe;
        Color4B expected;
    };
    // The cases run in order on the same scene and build on each other. The sprite stays at (600,
    // 300) after the first, and "shown again" expects blue because the second replaced the red
    // pixels. The last changes no node or texture, so only the invalidation can cause its draw.
    const std::vector<Case> cases = {
        {"moved", [&] { sprite->setPosition(Vec2(600.0f, 300.0f)); }, Vec2(600.0f, 300.0f), Color4B(200, 0, 0, 255)},
        {"new pixels, same place",
         [&] { texture->updatePremultiplied(solidImage(8, 8, Color4B(0, 0, 200, 255))); }, Vec2(600.0f, 300.0f),
         Color4B(0, 0, 200, 255)},
        {"faded", [&] { sprite->setOpacity(0); }, Vec2(600.0f, 300.0f), Color4B(20, 30, 40, 255)},
        {"shown again", [&] { sprite->setOpacity(255); }, Vec2(600.0f, 300.0f), Color4B(0, 0, 200, 255)},
        {"told the window was spoilt", [&] { renderer().invalidate(); }, Vec2(600.0f, 300.0f),
         Color4B(0, 0, 200, 255)},
    };
    for (const Case& c : cases)
    {
        c.change();
        EXPECT_TRUE(drawnFrame()) << c.what;
        EXPECT_TRUE(near(at(renderer().readPixels(), c.probe), c.expected)) << c.what;
        EXPECT_FALSE(drawnFrame()) << c.what << ": the frame after the change is unchanged";
    }
}

TEST_F(UnchangedFrames, AModelIsDrawnAgainOnlyWhenItChanges)
{
    FileUtils::instance().setResourceRoot(folder());
    const std::string quad = writeText("quad.obj", kQuadObj);
    Ptr<Model> model = Model::create(quad);
    ASSERT_TRUE(model);
    model->setPosition3D(Vec3(700.0f, 300.0f, 0.0f));
    model->setScale(80.0f);
    // With lighting off, the probe can expect the tint itself.
    model->setLightEnabled(false);
    model->setColor(Color3B(0, 200, 0));
    scene->addChild(model);
    EXPECT_TRUE(drawnFrame());
    EXPECT_FALSE(drawnFrame());
    EXPECT_TRUE(near(at(renderer().readPixels(), Vec2(700.0f, 300.0f)), Color4B(0, 200, 0, 255), 20));

    // A quarter of a right angle either way leaves the middle of the square covered, so turning
    // shows no change at the probe. This step therefore checks only that the frame was drawn; the
    // tint after it is checked by colour as well.
    model->setRotation3D(Vec3(0.0f, 0.0f, 45.0f));
    EXPECT_TRUE(drawnFrame()) << "turned";
    model->setColor(Color3B(200, 200, 0));
    EXPECT_TRUE(drawnFrame()) << "tinted";
    EXPECT_TRUE(near(at(renderer().readPixels(), Vec2(700.0f, 300.0f)), Color4B(200, 200, 0, 255), 20));
    EXPECT_FALSE(drawnFrame());
}

} // namespace
