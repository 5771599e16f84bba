// The skinned pirate and its clips: clip files and the model's own clips, durations, poses
// that change with time, looping and clips that end.
#include "RenderFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/render3d/Model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace eng;
using namespace rendertest;

namespace {

// The model is drawn at 8 times its size, yet joint heights and the local box are expected in the
// model's own units: the hat's top reads 40, not 320.
class SkinnedModel : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
        FileUtils::instance().setSearchPaths({"res", "res/graphic"});
        scene = startScene();
        scene->addChild(LayerColor::create(Color4B(90, 150, 210, 255)));
        pirate = Model::create("3d/pirate.c3b", "3d/pirate_tex.png");
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
        // the model without checking it again.
        ASSERT_TRUE(pirate);
        pirate->setPosition(512, 160);
        pirate->setScale(8.0f);
        scene->addChild(pirate);
    }

    // A name that is not found fails the test without stopping it, and the trace names the joint.
    Vec3 joint(const std::string& name) const
    {
        Vec3 p;
        EXPECT_TRUE(pirate->getNodePosition(name, p)) << name;
        return p;
    }

    void run(float seconds)
    {
        // Whole steps are run until the time is covered, so 0.2 s takes 12 steps and 0.174 s takes
        // 11. The 1e-4 of slack keeps rounding in the running sum from adding a step when the time
        // is an exact number of them.
        for (float t = 0.0f; t < seconds - 1e-4f; t += TestDriverStep)
            Director::instance().mainLoop(TestDriverStep);
    }

    static constexpr float TestDriverStep = 1.0f / 60.0f;
    Scene* scene = nullptr;
    Ptr<Model> pirate;
};

// A pixel counts when its red, green and blue differences add up to more than 60: 20 in each
// channel does not count, 21 does. Alpha is ignored. The loops run over the size of a, so b must
// be at least as large.
int differingPixels(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            const Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60)
                ++count;
        }
    return count;
}

TEST_F(SkinnedModel, LoadsSkeletonAndOwnClips)
{
    EXPECT_TRUE(pirate->isSkinned());
    const std::vector<std::string> clips = pirate->getClipNames();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "idle1"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "jump"), clips.end());
    EXPECT_NEAR(joint("spine").y, 14.0f, 1e-4f);
    // Rest pose: feet on the ground, hat 40 units up.
    EXPECT_NEAR(pirate->getLocalAABB().min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(pirate->getLocalAABB().max.y, 40.0f, 1e-4f);
}

TEST_F(SkinnedModel, ClipFileReportsItsDurationAndMovesThePose)
{
    // The clip files carry the skeleton and one clip each; every one of them plays.
    struct Clip
    {
        const char* file;
        float duration;
    };
    const Clip table[] = {{"3d/pirate_idle1.c3b", 2.0f}, {"3d/pirate_idle2.c3b", 2.4f}, {"3d/pirate_idle3.c3b", 1.6f},
                          {"3d/pirate_hit1.c3b", 0.8f},  {"3d/pirate_hit2.c3b", 0.8f},  {"3d/pirate_victory.c3b", 2.6f},
                          {"3d/pirate_jump.c3b", 0.58f}, {"3d/pirate_fall.c3b", 1.0f},  {"3d/pirate_jumpland.c3b", 0.42f},
                          {"3d/pirate_death.c3b", 1.0f}};
    for (const Clip& clip : table)
    {
        SCOPED_TRACE(clip.file);
        ASSERT_TRUE(pirate->playClip(clip.file, false));
        EXPECT_NEAR(pirate->getClipDuration(), clip.duration, 1e-4f);
        const AABB before = pirate->getLocalAABB();
        // Under a third of the clip has passed even after rounding up to whole steps, so a clip
        // that does not loop is still under way: 0.42 s gives 0.126 s, run as 8 steps or 0.133 s.
        run(clip.duration * 0.3f);
        const AABB during = pirate->getLocalAABB();
        // Adding up the shifts of all six faces of the box catches movement along whichever axis
        // the clip uses.
        const float moved = std::fabs(during.min.x - before.min.x) + std::fabs(during.max.x - before.max.x) +
                            std::fabs(during.min.y - before.min.y) + std::fabs(during.max.y - before.max.y) +
                            std::fabs(during.min.z - before.min.z) + std::fabs(during.max.z - before.max.z);
        EXPECT_GT(moved, 0.5f);
    }
}

TEST_F(SkinnedModel, JumpRaisesTheBodyOverTimeAndStopsAtItsEnd)
{
    ASSERT_TRUE(pirate->playClip("3d/pirate_jump.c3b", false));
    EXPECT_NEAR(pirate->getClipDuration(), 0.58f, 1e-4f);
    // A step of zero draws the picture without moving the clip on, so the root can still be
    // checked at its starting height.
    const Image start = frame(0.0f);
    keepShot("pirate_start.png", start);
    EXPECT_NEAR(joint("root").y, 0.0f, 1e-4f);

    run(0.2f);
    EXPECT_LT(joint("root").y, -2.0f); // crouching
    // Together with the 0.2 s above this makes 0.7 s, past the clip's 0.58 s. The clip time must
    // stop at the duration, not run on to 0.7.
    run(0.5f);
    EXPECT_FALSE(pirate->isClipPlaying());
    EXPECT_NEAR(pirate->getClipTime(), 0.58f, 1e-4f);
    EXPECT_NEAR(joint("root").y, 10.0f, 1e-3f);
    // The skin follows its joints: the whole figure is 10 up, the hat's top at 50.
    EXPECT_NEAR(pirate->getLocalAABB().min.y, 10.0f, 0.5f);
    EXPECT_GT(pirate->getLocalAABB().max.y, 48.0f);

    const Image end = frame(0.0f);
    keepShot("pirate_end.png", end);
    EXPECT_GT(differingPixels(start, end), 2000);
    run(0.5f);
    EXPECT_NEAR(joint("root").y, 10.0f, 1e-3f); // held at the last pose
}

TEST_F(SkinnedModel, LoopingClipWrapsAndBendsOnlyTheUpperBody)
{
    ASSERT_TRUE(pirate->playClip("idle1", true));
    EXPECT_NEAR(pirate->getClipDuration(), 2.0f, 1e-4f);
    const Image rest = frame(0.0f);
    run(0.5f); // the sway's peak: 6 degrees about z at the waist
    const Image swayed = frame(0.0f);
    keepShot("pirate_idle.png", swayed);
    EXPECT_GT(differingPixels(rest, swayed), 200);
    EXPECT_NEAR(joint("spine").y, 14.0f, 1e-4f);
    // Legs stay: the lowest corners are where they were; the hat has swung sideways.
    EXPECT_NEAR(pirate->getLocalAABB().min.y, 0.0f, 1e-3f);
    // A box centred on x = 0 has max.x + min.x = 0. The sum is twice the sideways shift of the
    // centre, and fabs accepts a lean to either side.
    EXPECT_GT(std::fabs(pirate->getLocalAABB().max.x + pirate->getLocalAABB().min.x), 1.0f);

    run(2.0f);
    EXPECT_TRUE(pirate->isClipPlaying());
    // 2.5 s have passed in a clip of 2 s, which leaves 0.5 s into the second round. The tolerance
    // is a little more than one step of 1/60 s.
    EXPECT_NEAR(pirate->getClipTime(), 0.5f, 0.02f);

    // An unknown clip leaves the playing one alone.
    EXPECT_FALSE(pirate->playClip("3d/no_such_clip.c3b", true));
    EXPECT_FALSE(pirate->playClip("no_such_name", true));
    EXPECT_EQ(pirate->getClip()->getName(), "idle1");
    pirate->stopClip();
    const float stoppedAt = pirate->getClipTime();
    run(0.3f);
    // Exact equality is meant: a stopped clip keeps its time and must not gain even one step.
    EXPECT_EQ(pirate->getClipTime(), stoppedAt);
}

TEST_F(SkinnedModel, ClipWaitsWhileTheModelIsOffTheScene)
{
    Ptr<Model> offstage = Model::create("3d/pirate.c3b");
    ASSERT_TRUE(offstage);
    ASSERT_TRUE(offstage->playClip("jump", true));
    run(0.3f);
    // The clip was started before the model had a parent. Had its time run on regardless, it would
    // read about 0.3 here.
    EXPECT_EQ(offstage->getClipTime(), 0.0f);
    scene->addChild(offstage);
    run(0.3f);
    // Counting starts from the moment the model joins the scene; the bound lies three steps below
    // the 0.3 s that were run.
    EXPECT_GT(offstage->getClipTime(), 0.25f);
}

} // namespace
