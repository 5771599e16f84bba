/*
 * Steps a running scene frame by frame and checks what timers and actions have done to a node by
 * then. The fixture starts the shared Director afresh with a new scene and one child node, and its
 * time helper feeds the main loop, so results depend on virtual time and not on the clock.
 * Expected values come from adding up the durations. The easing test calls the curves directly and
 * the thread test has a Scheduler of its own, so neither needs the fixture.
 */
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace eng;

namespace {

class RunningScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::instance().reset(); }

    // Advances virtual time in 1/60 s frames.
    void advance(float seconds)
    {
        // A part of a frame counts as a whole one: 0.25 s gives 15 frames and 2.01 s gives 121.
        // The small tolerance keeps rounding in the summed t from adding a frame.
        const float frame = 1.0f / 60.0f;
        for (float t = 0; t < seconds - 1e-6f; t += frame)
            Director::instance().mainLoop(frame);
    }

    Ptr<Scene> scene;
    Ptr<Node> node;
};

TEST_F(RunningScene, TimersRunOnIntervalOnceAndStopWhenUnscheduled)
{
    int ticks = 0, once = 0;
    node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // The fourth tick is due at 2.0 s; the extra 0.01 s adds a frame so that rounding cannot push
    // it out of the count.
    advance(2.01f);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    node->unschedule("tick");
    advance(1.0f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(RunningScene, PausedNodeKeepsItsTimersAndActionsUntilResumed)
{
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "every-frame");
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    advance(0.5f);
    // Taken just before the pause, so the checks don't depend on how many frames fired.
    const int before = ticks;
    const float x = node->getPositionX();
    node->pause();
    advance(1.0f);
    EXPECT_EQ(ticks, before);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    node->resume();
    // Half of the 1 s move is left, so one more second finishes it.
    advance(1.0f);
    EXPECT_GT(ticks, before);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
}

TEST_F(RunningScene, UnscheduleInsideItsOwnCallbackIsSafe)
{
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            // Takes the timer away while it is being run; the key must match the one given to
            // schedule(). About 29 more frames follow, and none may call it again.
            node->unschedule("self");
        },
        "self");
    advance(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RunningScene, SequenceRunsStepsInOrderAndCallsBackAtTheEnd)
{
    std::vector<std::string> log;
    // The steps end at 0.3 s (move), 0.5 s (delay) and 0.6 s (scale). The int cast truncates, so a
    // callback that ran before the move was complete would log 29 or less.
    node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(30, 0)),
                                     CallFunc::create([&] { log.push_back("moved x=" + std::to_string(int(node->getPositionX()))); }),
                                     DelayTime::create(0.2f),
                                     ScaleTo::create(0.1f, 2.0f),
                                     CallFunc::create([&] { log.push_back("done"); })));
    advance(0.25f);
    EXPECT_TRUE(log.empty());
    // Now at 0.35 s: the move's callback has run and the delay is still going.
    advance(0.1f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "moved x=30");
    advance(0.5f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RunningScene, EveryIntervalActionEndsExactlyOnItsTarget)
{
    node->setPosition(10, 10);
    // The parts last from 0.1 to 0.4 s, so short ones must hold their end values while the longest
    // runs. The jump shares the position with the eased move but has no net distance, so the
    // move's target must still come out.
    node->runAction(Spawn::create(ease::backOut(MoveTo::create(0.4f, Vec2(200, 100))),
                                  JumpBy::create(0.2f, Vec2(0, 0), 50, 2),
                                  RotateBy::create(0.3f, Vec3(90, 180, 45)),
                                  FadeTo::create(0.1f, 0),
                                  TintTo::create(0.2f, 10, 20, 30)));
    advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 200.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3f);
    EXPECT_EQ(node->getRotation3D(), Vec3(90, 180, 45));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
}

TEST_F(RunningScene, RepeatCountsAndRepeatForeverKeepsRhythm)
{
    int repeated = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++repeated; })), 3));
    int forever = 0;
    // Four rounds of 15 frames take 60 of the 61 frames run here. Losing one frame between rounds
    // would need 63, and the count would stop at 3.
    auto pulse = RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++forever; })));
    pulse->setTag(7);
    node->runAction(pulse);
    advance(1.01f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 4);
    ASSERT_NE(node->getActionByTag(7), nullptr);
    node->stopActionByTag(7);
    advance(0.5f);
    EXPECT_EQ(forever, 4);
}

TEST_F(RunningScene, CallbackThatRemovesItsNodeEndsCleanly)
{
    auto child = Node::create();
    node->addChild(child);
    bool after = false;
    // A raw pointer, so the callback stored in the child's own action does not hold a reference to
    // the child.
    Node* raw = child.get();
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([raw] { raw->removeFromParent(); }),
                                      CallFunc::create([&] { after = true; })));
    // From here the test no longer keeps the child alive, so the removal happens without its help.
    child.reset();
    advance(0.3f);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_FALSE(after); // clean-up stops the rest of the sequence
}

TEST_F(RunningScene, RemoveSelfAndVisibilityInstants)
{
    auto child = Node::create();
    node->addChild(child);
    child->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(), RemoveSelf::create()));
    // One frame is enough for Hide, while the 0.1 s delay still holds Show back.
    Director::instance().mainLoop(1.0f / 60);
    EXPECT_FALSE(child->isVisible());
    advance(0.2f);
    EXPECT_TRUE(child->isVisible());
    // The local Ptr keeps the child alive after RemoveSelf, so it can still be asked for its
    // parent.
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST(Easing, CurvesStartAtZeroAndEndAtOne)
{
    // Other curves that take one float can join this list; the elastic one needs a second argument
    // and is checked apart.
    for (float (*curve)(float) : {ease::bounceOutCurve})
    {
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(curve(1.0f), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(ease::elasticOutCurve(1.0f, 0.3f), 1.0f, 1e-4f);
    EXPECT_GT(ease::elasticOutCurve(0.2f, 0.3f), 1.0f); // overshoots
}

TEST(SchedulerMainThread, FunctionsPostedFromAnotherThreadRunOnNextUpdate)
{
    Scheduler scheduler;
    int runs = 0;
    std::thread worker([&] { scheduler.performOnMainThread([&] { ++runs; }); });
    // Joining first makes sure the function has been posted, and leaves no other thread that could
    // touch the plain int. The count is still 0 then, so posting queues the function and update()
    // runs it on this thread.
    worker.join();
    EXPECT_EQ(runs, 0);
    scheduler.update(0.016f);
    EXPECT_EQ(runs, 1);
}

} // namespace
