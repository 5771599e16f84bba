/*
 * Checks drawing into an offscreen texture, reading pixels back, and the triangles a progress
 * timer builds. The first test draws a node tree by hand between the target's begin and end calls,
 * reads the target back, and then puts the target itself into the running scene to see it on
 * screen. The second draws an ordinary scene and looks at single rows of the frame. The progress
 * test draws nothing: it measures the area of the computed triangles. Design points have y up
 * while image rows run downwards, so both directions are checked with colours that differ from top
 * to bottom.
 */
#include "RenderFixture.h"

#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <cmath>

using namespace eng;
using namespace rendertest;

namespace {

using RenderTarget = RenderTest;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

TEST_F(RenderTarget, DrawsOffscreenAndShowsTheResultUpright)
{
    Scene* scene = startScene();
    // Drawn into the target only: top half red, bottom half blue.
    Ptr<Node> content = Node::create();
    // The two halves meet at y 300, so a vertically flipped result would swap red and blue at the
    // sampled points. The tree is never added to the scene, so the frames drawn below show it only
    // through the target.
    Ptr<LayerColor> top = LayerColor::create(kRed, 1024, 300);
    top->setPosition(0, 300);
    Ptr<LayerColor> bottom = LayerColor::create(kBlue, 1024, 300);
    content->addChild(top);
    content->addChild(bottom);

    Ptr<RenderTexture> target = RenderTexture::createForScreen();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getPixelsWide(), 1024);
    Director::instance().mainLoop(0); // a frame so the renderer has a target
    ASSERT_TRUE(target->beginWithClear(renderer(), Color4F(0, 0, 0, 0)));
    VisitContext context;
    context.renderer = &renderer();
    // The visit starts with an identity transform, full opacity and a white tint, so the node tree
    // reaches the target unchanged.
    content->visit(context, glm::mat4(1.0f), 255, Color3B::white());
    target->end(renderer());

    const Image offscreen = target->newImage(renderer());
    ASSERT_EQ(offscreen.width, 1024);
    EXPECT_TRUE(near(at(offscreen, {512, 450}), kRed));
    EXPECT_TRUE(near(at(offscreen, {512, 150}), kBlue));
    EXPECT_TRUE(target->saveToFile(renderer(), folder() + "target.png"));
    SDL_Surface* saved = IMG_Load((folder() + "target.png").c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 1024);
    EXPECT_EQ(saved->h, 600);
    SDL_FreeSurface(saved);

    // Shown at half size in the lower-left corner, still upright.
    target->setIgnoreAnchorPointForPosition(true);
    // With the anchor at (0, 0) and half scale, the 1024x600 target covers 512x300 units from the
    // corner. The design point (512, 450) inside the target therefore lands at (256, 225), and
    // (512, 150) at (256, 75). The point (700, 450) lies outside it and stays black.
    target->setPosition(0, 0);
    target->setScale(0.5f);
    target->setAnchorPoint(Vec2(0, 0));
    scene->addChild(target);
    const Image shot = frame();
    keepShot("target.png", shot);
    EXPECT_TRUE(near(at(shot, {256, 225}), kRed));
    EXPECT_TRUE(near(at(shot, {256, 75}), kBlue));
    EXPECT_TRUE(near(at(shot, {700, 450}), Color4B(0, 0, 0, 255)));
}

TEST_F(RenderTarget, ReadPixelsReturnsTheTopRowFirst)
{
    Scene* scene = startScene();
    Ptr<LayerColor> strip = LayerColor::create(kGreen, 1024, 10);
    // The strip covers y 590 to 600, the ten topmost rows, so row 0 is green and row 599 is not.
    strip->setPosition(0, 590);
    scene->addChild(strip);
    const Image shot = frame();
    EXPECT_TRUE(near(shot.pixel(5, 0), kGreen));
    EXPECT_TRUE(near(shot.pixel(5, 599), Color4B(0, 0, 0, 255)));
    // A partial read at (0, 0) must also hit the green strip, which shows that the rectangle's
    // origin is the top-left corner.
    const Image corner = renderer().readPixels(0, 0, 4, 4);
    ASSERT_EQ(corner.width, 4);
    EXPECT_TRUE(near(corner.pixel(0, 0), kGreen));
}

// Area of the progress shape in the unit square.
float area(const std::vector<Vec2>& triangles)
{
    // Sums half the absolute cross product of each triple, so the winding does not matter;
    // overlapping triangles would count twice. The points (0,0), (1,0), (0,1) give 0.5. One or two
    // leftover points are ignored, and an empty list gives 0.
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

TEST_F(RenderTarget, ProgressShapesCoverTheirPercentage)
{
    Ptr<ProgressTimer> timer = ProgressTimer::create(Sprite::create());
    struct Case
    {
        ProgressTimer::Type type;
        Vec2 midpoint;
        Vec2 rate;
        float percent;
        // A radial shape covers percent / 100 of the square. A bar grows only along the axes with
        // a rate of 1: 30 % along x gives 0.3 x 1, while 50 % along both gives 0.5 x 0.5 = 0.25.
        float expectedArea;
    } cases[] = {
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 0, 0.0f},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 12.5f, 0.125f},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 25, 0.25f},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 50, 0.5f},
        {ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 100, 1.0f},
        {ProgressTimer::Type::Bar, {0.0f, 0.5f}, {1, 0}, 30, 0.3f},
        {ProgressTimer::Type::Bar, {0.5f, 0.5f}, {1, 1}, 50, 0.25f},
    };
    for (const Case& c : cases)
    {
        // One timer serves all the cases, so each case sets every property and inherits nothing
        // from the one before.
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        EXPECT_NEAR(area(timer->computeTriangles()), c.expectedArea, 1e-4f) << c.percent;
    }
    // Values above 100 are clamped when they are stored.
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100.0f);

    // Radial 25 % clockwise lies right of the centre line; reversed, left of it.
    timer->setType(ProgressTimer::Type::Radial);
    timer->setMidpoint({0.5f, 0.5f});
    timer->setPercentage(25);
    for (const Vec2& p : timer->computeTriangles())
        EXPECT_GE(p.x, 0.5f - 1e-5f);
    timer->setReverseDirection(true);
    for (const Vec2& p : timer->computeTriangles())
        EXPECT_LE(p.x, 0.5f + 1e-5f);
}

} // namespace
