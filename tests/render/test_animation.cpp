/*
 * Tests frame animation from the plist that describes it to the colour a sprite shows at a given
 * moment. The fixture writes a three-colour sheet, its frame list and an animation list that names
 * the sheet, so loading the last one brings in the others. Tests then fetch an animation by name
 * from the AnimationCache, wrap it in an Animate action, run that on a sprite and advance time in
 * chosen steps. The caches are shared by the whole process, so loading comes first and the fixture
 * clears up afterwards.
 */
#include "RenderFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace eng;
using namespace rendertest;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

// A sheet of three 16 x 16 frames (red, green, blue) and an animation list that loads it.
class AnimationTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        scene = startScene();
        // Each frame is one plain colour, so a single pixel tells which frame is on show: x below
        // 16 is red, below 32 green, the rest blue.
        Image strip(48, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 48; ++x)
                strip.setPixel(x, y, x < 16 ? kRed : x < 32 ? kGreen : kBlue);
        writePng("blink_sheet.png", strip);
        writePng("white.png", solidImage(16, 16, kWhite));
        ValueMap frames;
        const char* names[] = {"blink_01.png", "blink_02.png", "blink_03.png"};
        for (int i = 0; i < 3; ++i)
            frames[names[i]] = ValueMap{{"x", 16 * i}, {"y", 0}, {"width", 16}, {"height", 16}};
        write("blink_sheet.plist", ValueMap{{"frames", frames}, {"metadata", ValueMap{{"textureFileName", "blink_sheet.png"}}}});
        // Three frames of 0.1 seconds each make one loop of 0.3 seconds.
        ValueMap blink{{"frames", ValueVector{"blink_01.png", "blink_02.png", "blink_03.png"}},
                       {"delayPerUnit", 0.1},
                       {"loops", 1},
                       {"restoreOriginalFrame", true}};
        // A copy, so the changes below leave the values of blink as they are.
        ValueMap twice = blink;
        twice["loops"] = 2;
        twice["restoreOriginalFrame"] = false;
        write("animations.plist", ValueMap{{"spritesheets", ValueVector{"blink_sheet.plist"}},
                                           {"animations", ValueMap{{"blink", blink}, {"blink_twice", twice}}}});
    }
    void TearDown() override
    {
        // The cache outlives the fixture. Animations left in it could be found by the next test,
        // and the last test here expects a count of zero.
        AnimationCache::instance().removeAllAnimations();
        RenderTest::TearDown();
    }

    std::string write(const std::string& name, const ValueMap& map)
    {
        const std::string path = folder() + name;
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(FileUtils::instance().writeValueMapToFile(map, path));
        return path;
    }

    // The returned pointer does not own the sprite; it stays valid because the scene keeps the
    // sprite as a child.
    Sprite* addSprite(const std::string& frameName)
    {
        Ptr<Sprite> sprite = Sprite::createWithSpriteFrameName(frameName);
        EXPECT_TRUE(sprite) << frameName;
        sprite->setPosition(200, 200);
        // At four times its size the 16 x 16 frame covers 64 x 64, so the probe at its centre is
        // far from any edge.
        sprite->setScale(4.0f);
        scene->addChild(sprite);
        return sprite.get();
    }

    // Gives null for a name that is not loaded, so the animation list or the sheet must be loaded
    // first.
    SpriteFrame* frameNamed(const char* name) { return SpriteFrameCache::instance().getSpriteFrameByName(name); }

    Scene* scene = nullptr;
};

TEST_F(AnimationTest, AnimateStepsThroughTheFramesAndRestoresTheFirst)
{
    std::string error;
    ASSERT_TRUE(AnimationCache::instance().addAnimationsWithFile(folder() + "animations.plist", &error)) << error;
    Animation* blink = AnimationCache::instance().getAnimation("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.3f);
    EXPECT_TRUE(blink->getRestoreOriginalFrame());

    Sprite* sprite = addSprite("blink_01.png");
    Ptr<Animate> animate = Animate::create(blink);
    ASSERT_TRUE(animate);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);

    // Each dt is the step since the row before. The frames change at 0.1 and 0.2, so the samples
    // at 0.05, 0.15 and 0.25 fall in the middle of a frame, where rounding cannot tip them over.
    const struct
    {
        float dt;
        const char* frame;
        Color4B colour;
    } steps[] = {
        {0.05f, "blink_01.png", kRed},   // t = 0.05
        {0.10f, "blink_02.png", kGreen}, // 0.15
        {0.10f, "blink_03.png", kBlue},  // 0.25
        {0.10f, "blink_01.png", kRed},   // 0.35: over, the first frame is back
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.frame);
        const Image shot = frame(step.dt);
        // The first check covers the sprite's state, the next one what was really drawn.
        EXPECT_TRUE(sprite->isFrameDisplayed(frameNamed(step.frame)));
        EXPECT_TRUE(near(at(shot, {200, 200}), step.colour));
    }
    // A finished action has to leave the sprite by itself.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, LoopsRepeatAndTheLastFrameStaysWithoutRestore)
{
    ASSERT_TRUE(AnimationCache::instance().addAnimationsWithFile(folder() + "animations.plist"));
    Animation* twice = AnimationCache::instance().getAnimation("blink_twice");
    ASSERT_NE(twice, nullptr);
    // The sprite starts on the second frame, so seeing the first one right after runAction proves
    // that the animation put it there.
    Sprite* sprite = addSprite("blink_02.png");
    Ptr<Animate> animate = Animate::create(twice);
    ASSERT_TRUE(animate);
    // Two loops of 0.3 seconds.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);
    EXPECT_TRUE(sprite->isFrameDisplayed(frameNamed("blink_01.png"))); // shown as it starts
    // 0.35 - 0.3 = 0.05 into the second loop, so the first frame again. The next step leads to
    // 0.15 into that loop, which is the second frame.
    frame(0.35f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frameNamed("blink_01.png"))); // second loop
    frame(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frameNamed("blink_02.png")));
    // The sum is now 0.95, well past 0.6. Nothing is restored for this animation, so the third
    // frame remains.
    frame(0.5f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frameNamed("blink_03.png")));
}

TEST_F(AnimationTest, RestoreGivesBackWhatTheSpriteShowedBefore)
{
    ASSERT_TRUE(AnimationCache::instance().addAnimationsWithFile(folder() + "animations.plist"));
    // The picture is not part of the sheet, so its return cannot be mistaken for the animation's
    // own first frame.
    Ptr<Sprite> sprite = Sprite::create(folder() + "white.png");
    ASSERT_TRUE(sprite);
    sprite->setPosition(200, 200);
    sprite->setScale(4.0f);
    scene->addChild(sprite);
    Ptr<Animate> animate = Animate::create(AnimationCache::instance().getAnimation("blink"));
    sprite->runAction(Sequence::create(DelayTime::create(0.1f), animate));
    // The delay uses up 0.1 of the 0.25 seconds. The animation is then 0.15 in, on its green
    // second frame.
    EXPECT_TRUE(near(at(frame(0.25f), {200, 200}), kGreen));
    sprite->stopAllActions(); // stopped early: restored all the same
    EXPECT_TRUE(near(at(frame(0.01f), {200, 200}), kWhite));
}

TEST_F(AnimationTest, MissingFramesAreReportedAndLeftOut)
{
    // One sheet and one frame name do not exist. The last frame of "partial" is written as a map
    // to give it a longer delay, while plain names count as one unit.
    write("broken.plist",
          ValueMap{{"spritesheets", ValueVector{"blink_sheet.plist", "nowhere.plist"}},
                   {"animations",
                    ValueMap{{"partial", ValueMap{{"frames", ValueVector{"blink_01.png", "gone.png",
                                                                         ValueMap{{"spriteframe", "blink_03.png"},
                                                                                  {"delayUnits", 2.0}}}},
                                                  {"delayPerUnit", 0.1}}},
                             {"empty", ValueMap{{"frames", ValueVector{"gone.png"}}}}}}});
    std::string error;
    // The result is false although part of the list is usable. The good sheet and the "partial"
    // animation are kept, and the error text names each thing that was missing.
    EXPECT_FALSE(AnimationCache::instance().addAnimationsWithFile(folder() + "broken.plist", &error));
    EXPECT_NE(error.find("nowhere.plist"), std::string::npos) << error;
    EXPECT_NE(error.find("gone.png"), std::string::npos) << error;
    Animation* partial = AnimationCache::instance().getAnimation("partial");
    ASSERT_NE(partial, nullptr);
    ASSERT_EQ(partial->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(partial->getDuration(), 0.3f); // 1 + 2 units
    // An animation left with no frames at all is not stored.
    EXPECT_EQ(AnimationCache::instance().getAnimation("empty"), nullptr);

    EXPECT_FALSE(AnimationCache::instance().addAnimationsWithFile("no_such_animations.plist", &error));
    EXPECT_NE(error.find("not found"), std::string::npos);
    EXPECT_FALSE(Animate::create(nullptr));
}

TEST_F(AnimationTest, ASheetHandedToTheCacheLoadsItsFrames)
{
    // Emptied first, so a frame found afterwards can only have come from the call below.
    SpriteFrameCache::instance().removeAllSpriteFrames();
    // The file holds frames and no animations. It still counts as a success, but adds nothing to
    // the animation cache.
    EXPECT_TRUE(AnimationCache::instance().addAnimationsWithFile(folder() + "blink_sheet.plist"));
    EXPECT_NE(frameNamed("blink_02.png"), nullptr);
    EXPECT_EQ(AnimationCache::instance().getAnimationCount(), 0u);
}

} // namespace
