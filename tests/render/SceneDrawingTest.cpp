/*
 * Draws small scenes and compares pixels of the frame with colours worked out by hand. The fixture
 * gives each test a running scene with a plain background layer and two picture files to build
 * sprites from. Most tests add nodes, call frame() and sample the returned image at design points;
 * the scissor test issues renderer calls directly instead. Others look at what drawing leaves
 * behind: draw call and vertex counts, the upload state of textures, and which textures the cache
 * still holds after a scene change. Because the window and its renderer serve the whole program, a
 * renderer setting changed by a test has to be put back.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Transitions.h"
#include "engine/text/Label.h"

using namespace eng;
using namespace rendertest;

namespace {

const Color4B kBackground(30, 40, 90, 255);
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);
const Color4B kMagenta(255, 0, 255, 255);

// Gives each test a running scene whose first child is the background layer, so nodes added later
// are drawn over a known colour.
class SceneDrawing : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        scene = startScene();
        scene->addChild(LayerColor::create(kBackground));
        quadrants = writePng("quadrants.png", quadrantImage(64, 64, kRed, kGreen, kBlue, kYellow));
        white = writePng("white.png", solidImage(32, 32, Color4B(255, 255, 255, 255)));
    }

    // Adds a sprite to the running scene and returns a plain pointer to it. The local owner ends
    // with this call, so the pointer is valid only as long as the scene keeps the sprite. If the
    // picture cannot be loaded, the test is marked as failed and the result is null.
    Sprite* addSprite(const std::string& file, Vec2 position)
    {
        Ptr<Sprite> sprite = Sprite::create(file);
        EXPECT_TRUE(sprite) << file;
        if (!sprite)
            return nullptr;
        sprite->setPosition(position);
        scene->addChild(sprite);
        return sprite.get();
    }

    // Does not own the scene, so it is of no use once another scene has replaced this one.
    Scene* scene = nullptr;
    std::string quadrants;
    std::string white;
};

TEST_F(SceneDrawing, LayerSpriteLabelAndProgressLandWhereTheyBelong)
{
    Sprite* plain = addSprite(quadrants, {200, 450});
    plain->setScale(2.0f);
    Sprite* mirrored = addSprite(quadrants, {400, 450});
    mirrored->setFlippedX(true);
    Sprite* upsideDown = addSprite(quadrants, {500, 450});
    upsideDown->setFlippedY(true);

    Ptr<Label> label = Label::createWithTTF(u8"한국어 日本語 Русский", "Liberation Sans", 32);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setPosition(512, 300);
    scene->addChild(label);

    Ptr<ProgressTimer> progress =
        ProgressTimer::create(Sprite::create(writePng("magenta.png", solidImage(100, 100, kMagenta))));
    progress->setType(ProgressTimer::Type::Radial);
    progress->setPercentage(25.0f);
    progress->setPosition(800, 150);
    scene->addChild(progress);

    const Image shot = frame();
    keepShot("scene.png", shot);

    EXPECT_TRUE(near(at(shot, {20, 20}), kBackground));
    EXPECT_TRUE(near(at(shot, {1000, 580}), kBackground));

    // y is up: the picture's top-left quadrant is above and left of the centre.
    EXPECT_TRUE(near(at(shot, {200 - 32, 450 + 32}), kRed));
    // The 64x64 picture at scale 2 is 128 units wide, so an offset of 32 from the centre hits the
    // middle of a quadrant.
    EXPECT_TRUE(near(at(shot, {200 + 32, 450 + 32}), kGreen));
    EXPECT_TRUE(near(at(shot, {200 - 32, 450 - 32}), kBlue));
    EXPECT_TRUE(near(at(shot, {200 + 32, 450 - 32}), kYellow));
    // Scale 2 covers 128 units; just outside it is background again.
    EXPECT_TRUE(near(at(shot, {200 - 68, 450}), kBackground));
    // The picture spans x 136 to 264: the point at 132 above is just outside, and the one at 140
    // here is 4 units inside.
    EXPECT_TRUE(near(at(shot, {200 - 60, 450 + 60}), kRed));

    // At scale 1 the quadrant centres lie 16 units from the middle. The horizontal flip brings
    // green to the top left and blue to the bottom right; the vertical flip of the next sprite
    // does the opposite.
    EXPECT_TRUE(near(at(shot, {400 - 16, 450 + 16}), kGreen));
    EXPECT_TRUE(near(at(shot, {400 + 16, 450 - 16}), kBlue));
    EXPECT_TRUE(near(at(shot, {500 - 16, 450 + 16}), kBlue));
    EXPECT_TRUE(near(at(shot, {500 + 16, 450 - 16}), kGreen));

    // The label's glyphs are yellow ink inside its box, with every script drawn.
    ASSERT_TRUE(label->allGlyphsFound());
    const Rect box = label->getBoundingBox();
    EXPECT_GT(box.size.width, 200.0f);
    // Counts ink separately for the left, middle and right third of the box, so that a missing
    // word in one script cannot be hidden by the others.
    int inkThirds[3] = {0, 0, 0};
    int inkOutside = 0;
    // Scans 312 units to either side of the label's centre and 40 above and below it. The sprites
    // end at y 386 and the progress picture at y 200, so yellow found here comes from the label.
    for (int y = 260; y < 340; ++y)
        for (int x = 200; x < 824; ++x)
        {
            const Color4B c = at(shot, {x + 0.5f, y + 0.5f});
            // The background's blue of 90 passes the last condition, so it is red and green that
            // tell ink from background. Faint glyph edges are left uncounted.
            const bool ink = c.r > 180 && c.g > 180 && c.b < 120;
            if (!ink)
                continue;
            // The third is the position within the box times 3, cut to an integer: halfway across
            // gives 1.5 and so index 1. A point exactly on the right edge would give 3, which
            // min() brings back to 2.
            if (!box.containsPoint({x + 0.5f, y + 0.5f}))
                ++inkOutside;
            else
                ++inkThirds[std::min(2, static_cast<int>((x + 0.5f - box.minX()) / box.size.width * 3.0f))];
        }
    EXPECT_GT(inkThirds[0], 100);
    EXPECT_GT(inkThirds[1], 100);
    EXPECT_GT(inkThirds[2], 100);
    EXPECT_EQ(inkOutside, 0);

    // 25 %: only the quadrant from twelve to three o'clock is filled.
    EXPECT_TRUE(near(at(shot, {800 + 25, 150 + 25}), kMagenta));
    // The picture is 100 units wide, so offsets of 25 hit the middle of each quarter; the three
    // unfilled ones must show the background.
    EXPECT_TRUE(near(at(shot, {800 - 25, 150 + 25}), kBackground));
    EXPECT_TRUE(near(at(shot, {800 - 25, 150 - 25}), kBackground));
    EXPECT_TRUE(near(at(shot, {800 + 25, 150 - 25}), kBackground));
}

TEST_F(SceneDrawing, OpacityAndTintCascadeWithPremultipliedBlending)
{
    Ptr<Node> group = Node::create();
    // Set on the parent only: the child sprite keeps its own full opacity and must still come out
    // half transparent.
    group->setOpacity(128);
    scene->addChild(group);
    Ptr<Sprite> half = Sprite::create(white);
    half->setPosition(100, 100);
    group->addChild(half);

    Sprite* tinted = addSprite(white, {200, 100});
    tinted->setColor(Color3B(255, 0, 0));

    // A translucent picture (alpha 50 %) over the background.
    addSprite(writePng("glass.png", solidImage(32, 32, Color4B(0, 255, 0, 128))), {300, 100});

    Sprite* hidden = addSprite(white, {400, 100});
    hidden->setOpacity(0);

    Ptr<LayerColor> veil = LayerColor::create(Color4B(255, 255, 255, 64), 40, 40);
    // A layer is placed by its lower-left corner, so this one covers x 480 to 520 and y 80 to 120,
    // with the sampled point (500, 100) at its centre.
    veil->setPosition(480, 80);
    scene->addChild(veil);

    const Image shot = frame();
    keepShot("opacity.png", shot);
    // Gives the expected colour of `over` with coverage `a` on the background; adding 0.5 rounds
    // instead of truncating. White at 128/255 over the background's red of 30 gives 128 + 14.9 +
    // 0.5, stored as 143. If a colour were multiplied by its alpha twice, the result would be
    // clearly darker than this.
    auto mix = [](Color4B over, float a) {
        return Color4B(static_cast<uint8_t>(over.r * a + kBackground.r * (1 - a) + 0.5f),
                       static_cast<uint8_t>(over.g * a + kBackground.g * (1 - a) + 0.5f),
                       static_cast<uint8_t>(over.b * a + kBackground.b * (1 - a) + 0.5f), 255);
    };
    EXPECT_TRUE(near(at(shot, {100, 100}), mix(Color4B(255, 255, 255, 255), 128 / 255.0f)));
    EXPECT_TRUE(near(at(shot, {200, 100}), kRed));
    EXPECT_TRUE(near(at(shot, {300, 100}), mix(kGreen, 128 / 255.0f)));
    EXPECT_TRUE(near(at(shot, {400, 100}), kBackground));
    EXPECT_TRUE(near(at(shot, {500, 100}), mix(Color4B(255, 255, 255, 255), 64 / 255.0f)));
}

TEST_F(SceneDrawing, SpritesOfOneTextureShareADrawCall)
{
    for (int i = 0; i < 40; ++i)
        addSprite(quadrants, {20.0f + 24.0f * i, 300});
    // Added between the two groups of sprites, this untextured layer splits them: drawing them in
    // one call would break the drawing order.
    Ptr<LayerColor> between = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
    scene->addChild(between);
    for (int i = 0; i < 10; ++i)
        addSprite(quadrants, {20.0f + 24.0f * i, 100});
    frame();
    // Background layer, the first 40 sprites, the white square, the last 10 sprites.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 4u);
    // Each layer or sprite is one quad of four vertices: 1 + 40 + 1 + 10 = 52 quads, 208 vertices.
    EXPECT_EQ(renderer().getLastFrameStats().vertices, 4u * 52);
}

TEST_F(SceneDrawing, TexturesKnowTheirSizeBeforeAnyDrawAndUploadOnFirstDraw)
{
    Ptr<Texture2D> texture = Texture2D::createWithFile(quadrants);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 64);
    EXPECT_FALSE(texture->isUploaded());
    // The sprite takes its size from the given part of the texture, 32x16, and not from the whole
    // 64x64 picture.
    Ptr<Sprite> sprite = Sprite::createWithTexture(texture, Rect(0, 0, 32, 16));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    sprite->setPosition(300, 300);
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(texture->isUploaded());

    // A missing file and a file that is not a picture both give an empty pointer, for textures and
    // sprites alike.
    EXPECT_FALSE(Texture2D::createWithFile(folder() + "missing.png"));
    EXPECT_FALSE(Sprite::create(folder() + "missing.png"));
    EXPECT_FALSE(Texture2D::createWithFile(writeText("broken.png", "not a picture")));
}

TEST_F(SceneDrawing, ScissorClipsToADesignRectangle)
{
    // Drives the renderer without visiting the scene, so the background layer is absent and
    // untouched pixels are black.
    renderer().beginFrame();
    renderer().pushScissor(Rect(100, 100, 50, 50));
    // Covers the whole design area, but only x and y from 100 to 150 may survive the scissor. The
    // blue square lies outside that range and is drawn after the pop, so it shows that clipping
    // has ended.
    renderer().drawSolidRect(glm::mat4(1.0f), Rect(0, 0, 1024, 600), kGreen);
    renderer().popScissor();
    renderer().drawSolidRect(glm::mat4(1.0f), Rect(500, 500, 10, 10), kBlue);
    renderer().endFrame();
    const Image shot = renderer().readPixels();
    EXPECT_TRUE(near(at(shot, {125, 125}), kGreen));
    EXPECT_TRUE(near(at(shot, {90, 125}), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(at(shot, {160, 160}), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(near(at(shot, {505, 505}), kBlue));
}

// Nearest sampling and unblended drawing are taken only where they cannot change a pixel: a
// noisy picture shows any texel read from the wrong place or any lost translucency.
TEST_F(SceneDrawing, FillShortcutsDrawTheSamePictureAsPlainDrawing)
{
    Image noise(160, 160);
    Image seeThrough(160, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
        {
            // Values jump from texel to texel, by 97 along the top row, so sampling a neighbour by
            // mistake shows up. At (1, 1) the sum is 97 + 57 + 31 = 185.
            const auto v = static_cast<uint8_t>((x * 97 + y * 57 + x * y * 31) % 256);
            noise.setPixel(x, y, Color4B(v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v * 3), 255));
            // Alpha runs from 64 to 191, never opaque, so drawing this picture without blending
            // would change the result.
            seeThrough.setPixel(x, y, Color4B(v, 40, 200, static_cast<uint8_t>(64 + v / 2)));
        }
    const std::string opaqueFile = writePng("noise.png", noise);
    const std::string translucentFile = writePng("see_through.png", seeThrough);
    struct stCase
    {
        const char* file;
        Vec2 position;
        float scale;
        float rotation;
        uint8_t opacity;
    };
    // The pictures are spaced so that they do not overlap, even when scaled or turned; each case
    // is compared on its own pixels.
    const stCase cases[] = {
        {"noise.png", {100, 480}, 1.0f, 0.0f, 255},   // 1:1 on pixels: nearest, unblended
        {"noise.png", {290.5f, 480}, 1.0f, 0.0f, 255}, // between pixels: filtered
        {"noise.png", {480, 480}, 1.1f, 0.0f, 255},    // scaled
        {"noise.png", {670, 480}, 1.0f, 7.0f, 255},    // turned
        {"noise.png", {860, 480}, 1.0f, 0.0f, 180},    // faded: blended
        {"see_through.png", {100, 250}, 1.0f, 0.0f, 255},
        {"see_through.png", {290, 250.5f}, 1.0f, 0.0f, 255},
    };
    for (const stCase& c : cases)
    {
        Sprite* sprite = addSprite(folder() + c.file, c.position);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setOpacity(c.opacity);
    }
    Ptr<LayerColor> band = LayerColor::create(kYellow, 400, 150);
    band->setPosition(500, 100);
    scene->addChild(band);

    // Without this check, both frames could come from plain drawing and the comparison would prove
    // nothing.
    ASSERT_TRUE(renderer().hasFillShortcuts());
    const Image cheap = frame();
    // A different frame between keeps an unchanged one from being skipped.
    scene->setVisible(false);
    frame();
    scene->setVisible(true);
    renderer().setFillShortcuts(false);
    const Image plain = frame();
    // Switched on again because later tests use the same renderer.
    renderer().setFillShortcuts(true);

    ASSERT_EQ(cheap.width, plain.width);
    ASSERT_EQ(cheap.height, plain.height);
    // Holds the largest difference of a single channel over the whole frame. One step is allowed
    // for rounding. The sizes are compared first, as the loop uses one index for both images.
    int worst = 0;
    for (size_t i = 0; i < cheap.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(cheap.pixels[i]) - int(plain.pixels[i])));
    EXPECT_LE(worst, 1);
    // Texel (0, 0) has v = 0 and so the colour (0, 255, 0). The picture's top-left corner is at
    // (20, 560), which puts the centre of that texel at (20.5, 559.5). This catches the case of
    // both frames being wrong in the same way.
    EXPECT_TRUE(near(at(cheap, {100 - 80 + 0.5f, 480 + 80 - 0.5f}), Color4B(0, 255, 0, 255), 1));
}

// A scene's pictures leave memory with it; those the next scene shows (directly or through a
// transition) stay loaded.
TEST_F(SceneDrawing, TexturesOfALeftSceneAreReleased)
{
    const std::string onlyFirst = writePng("only_first.png", solidImage(16, 16, kRed));
    addSprite(quadrants, {100, 100});
    addSprite(onlyFirst, {200, 100});
    frame();
    ASSERT_TRUE(TextureCache::instance().getTextureForKey(onlyFirst));

    Ptr<Scene> next = Scene::create();
    // The next scene uses the same file before the switch happens, so this texture must survive
    // while the one used only by the first scene goes.
    Ptr<Sprite> kept = Sprite::create(quadrants);
    next->addChild(kept);
    Director::instance().replaceScene(next);
    frame();
    EXPECT_FALSE(TextureCache::instance().getTextureForKey(onlyFirst));
    EXPECT_TRUE(TextureCache::instance().getTextureForKey(quadrants));
    // Drops the test's own references, so nothing here keeps the second scene or its sprite alive
    // during the next switch.
    next.reset();
    kept.reset();

    const std::string second = writePng("second.png", solidImage(16, 16, kGreen));
    Ptr<Scene> third = Scene::create();
    third->addChild(Sprite::create(second));
    Director::instance().replaceScene(TransitionShrinkGrow::create(0.2f, third));
    // The transition lasts 0.2 s, which is 12 frames of 1/60 s; 20 frames leave room for it to
    // finish and hand over to the third scene.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(Director::instance().getRunningScene(), third.get());
    EXPECT_FALSE(TextureCache::instance().getTextureForKey(quadrants));
    EXPECT_TRUE(TextureCache::instance().getTextureForKey(second));
}

} // namespace
