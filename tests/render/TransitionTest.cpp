/*
 * Puts several scene transitions through one common set of tests, from a normal hand-over to a
 * reset or replacement halfway. The fixture starts a red outgoing scene and prepares a green
 * incoming one. Both append their life-cycle hooks to one shared log, which the tests compare as
 * an exact sequence. Tests choose every time step themselves, so progress and the moment of
 * hand-over can be worked out by adding the steps.
 */
#include "RenderFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Transitions.h"
#include "engine/text/Label.h"

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using namespace rendertest;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255);

// A scene that logs its life-cycle hooks.
class LoggingScene : public Scene
{
public:
    // Only the name "out" gets the OLD title; every other name, "third" included, shows NEW page.
    static Ptr<LoggingScene> create(std::vector<std::string>& log, const std::string& name, Color4B colour)
    {
        Ptr<LoggingScene> scene(new LoggingScene(log, name));
        scene->addChild(LayerColor::create(colour));
        // Writing shows in screenshots which way up each picture is.
        Ptr<Label> title = Label::createWithTTF(name == "out" ? "OLD page" : "NEW page", "Liberation Sans", 96);
        title->setTextColor(Color4B(0, 0, 0, 255));
        title->setPosition(512, 400);
        scene->addChild(title);
        return scene;
    }
    // As in the other hooks, the base version runs first, so the entry is logged only once the
    // engine's own work for that step is done.
    void onEnter() override
    {
        Scene::onEnter();
        m_log.push_back(m_name + ":enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        m_log.push_back(m_name + ":enterDone");
    }
    void onExitTransitionDidStart() override
    {
        Scene::onExitTransitionDidStart();
        m_log.push_back(m_name + ":exitStart");
    }
    void onExit() override
    {
        Scene::onExit();
        m_log.push_back(m_name + ":exit");
    }
    void cleanup() override
    {
        Scene::cleanup();
        m_log.push_back(m_name + ":cleanup");
    }

private:
    LoggingScene(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // A reference to the fixture's vector, which must outlive the scene.
    std::vector<std::string>& m_log;
    std::string m_name;
};

using Factory = std::function<Ptr<TransitionScene>(float, Scene*)>;

struct Kind
{
    // Serves as the test name suffix and as part of the screenshot's file name, so it must be
    // unique and made of letters, digits and underscores only.
    const char* name;
    // Takes the duration in seconds and the incoming scene; the outgoing one is whatever the
    // director is running.
    Factory make;
};

class Transition : public RenderTest, public ::testing::WithParamInterface<Kind>
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        outgoing = LoggingScene::create(log, "out", kRed);
        incoming = LoggingScene::create(log, "in", kGreen);
        Director::instance().runWithScene(outgoing);
        // Something for cleanup to stop.
        outgoing->runAction(MoveBy::create(10.0f, Vec2(100, 0)));
        outgoing->schedule([](float) {}, "tick");
        // Starting the outgoing scene has already logged its own hooks. Clearing them lets each
        // expected sequence begin with the transition.
        log.clear();
    }

    // Declared before the scenes and therefore destroyed after these pointers, since the scenes
    // write to it by reference.
    std::vector<std::string> log;
    Ptr<LoggingScene> outgoing;
    Ptr<LoggingScene> incoming;
};

TEST_P(Transition, HandsOverWithTheHooksInOrderAndCleansUpTheOutgoingScene)
{
    Ptr<TransitionScene> transition = GetParam().make(1.0f, incoming);
    ASSERT_TRUE(transition);
    Director::instance().replaceScene(transition);
    // A step of zero starts the transition without using up any of its time, so only the two
    // opening hooks are logged.
    frame(0.0f);
    EXPECT_TRUE(Director::instance().isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"out:exitStart", "in:enter"}));
    EXPECT_TRUE(incoming->isRunning());

    for (int i = 0; i < 5; ++i)
        frame(0.15f);
    EXPECT_TRUE(Director::instance().isInTransition());
    // Five steps of 0.15 make 0.75 of the one second. The tolerance allows for rounding in the
    // float sum.
    EXPECT_NEAR(transition->getProgress(), 0.75f, 1e-4f);

    // 0.75 + 0.3 = 1.05, just past the end, so this single frame has to complete the hand-over.
    frame(0.3f);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().getRunningScene(), incoming.get());
    // The outgoing scene has exited and been cleaned up before the incoming one hears that the
    // transition is over.
    EXPECT_EQ(log, (std::vector<std::string>{"out:exitStart", "in:enter", "out:exit", "out:cleanup", "in:enterDone"}));
    EXPECT_FALSE(outgoing->isRunning());
    EXPECT_EQ(outgoing->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(outgoing->isScheduled("tick"));
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_EQ(transition->referenceCount(), 1u); // the director let go of it

    const Image shot = frame();
    EXPECT_TRUE(near(at(shot, {512, 300}), kGreen));
}

TEST_P(Transition, ShowsBothScenesHalfway)
{
    Director::instance().replaceScene(GetParam().make(1.0f, incoming));
    frame(0.0f);
    const Image shot = frame(0.5f);
    keepShot(std::string("transition-") + GetParam().name + ".png", shot);
    int red = 0, green = 0;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4)
        {
            const Color4B c = shot.pixel(x, y);
            // Each comparison adds 0 or 1. The wide limits still accept red or green that the
            // effect has shaded, while the black writing counts as neither.
            red += c.r > 100 && c.g < 60;
            green += c.g > 100 && c.r < 60;
        }
    const int samples = (shot.width / 4) * (shot.height / 4);
    // Each colour must fill over a twentieth of the samples. A 1024 x 600 shot gives 256 * 150 =
    // 38400 samples, so more than 1920.
    EXPECT_GT(red, samples / 20) << GetParam().name;
    EXPECT_GT(green, samples / 20) << GetParam().name;
}

TEST_P(Transition, RunsOnTheClockWithoutDrawing)
{
    Director::instance().setRenderer(nullptr, nullptr, nullptr);
    Director::instance().replaceScene(GetParam().make(0.5f, incoming));
    // The limit of 40 frames, about 0.67 seconds, makes a transition that never ends fail the test
    // instead of hanging it.
    for (int i = 0; i < 40 && Director::instance().getRunningScene() != incoming.get(); ++i)
        Director::instance().mainLoop(1.0f / 60.0f);
    EXPECT_EQ(Director::instance().getRunningScene(), incoming.get());
    EXPECT_FALSE(outgoing->isRunning());
    // Half a second at 60 frames a second, give or take the rounding of the clock.
    EXPECT_GE(Director::instance().getTotalFrames(), 30u);
    // The count is a running total, so no frame may be run before the loop. 31 is reached when the
    // summed sixtieths fall just short of 0.5 after 30 frames.
    EXPECT_LE(Director::instance().getTotalFrames(), 31u);
}

TEST_P(Transition, ResetInTheMiddleLeavesNoSceneRunning)
{
    Director::instance().replaceScene(GetParam().make(1.0f, incoming));
    frame(0.0f);
    frame(0.3f);
    // At 0.3 of 1 second both scenes are running, so the reset has to stop both, along with the
    // outgoing scene's ten-second move.
    Director::instance().reset();
    EXPECT_FALSE(outgoing->isRunning());
    EXPECT_FALSE(incoming->isRunning());
    EXPECT_EQ(outgoing->getNumberOfRunningActions(), 0u);
}

TEST_P(Transition, AZeroDurationHandsOverOnTheFirstFrame)
{
    Director::instance().replaceScene(GetParam().make(0.0f, incoming));
    // With no duration there is no fraction of progress to wait for, so one ordinary step must be
    // enough.
    frame(1.0f / 60.0f);
    EXPECT_EQ(Director::instance().getRunningScene(), incoming.get());
    EXPECT_FALSE(outgoing->isRunning());
}

TEST_P(Transition, ATransitionReplacedMidwayEndsWithoutHandingOver)
{
    Ptr<LoggingScene> third = LoggingScene::create(log, "third", Color4B(0, 0, 255, 255));
    Director::instance().replaceScene(GetParam().make(1.0f, incoming));
    frame(0.0f);
    frame(0.5f);
    // The first transition is only half done. Replacing it ends the outgoing scene for good and
    // makes the incoming scene the one to leave.
    Director::instance().replaceScene(GetParam().make(1.0f, third));
    frame(0.0f);
    EXPECT_FALSE(outgoing->isRunning());
    EXPECT_TRUE(incoming->isRunning()); // now on its way out
    // Four steps of 0.3 give 1.2 seconds, enough to finish the second transition.
    for (int i = 0; i < 4; ++i)
        frame(0.3f);
    EXPECT_EQ(Director::instance().getRunningScene(), third.get());
    EXPECT_FALSE(incoming->isRunning());
    EXPECT_TRUE(third->isRunning());
    // There is no in:enterDone, because that scene goes from entering straight to leaving.
    EXPECT_EQ(log, (std::vector<std::string>{"out:exitStart", "in:enter", "out:exit", "out:cleanup", "in:exitStart",
                                             "third:enter", "in:exit", "in:cleanup", "third:enterDone"}));
}

// The six tests above run once for each entry, 18 runs in all. A new transition needs only another
// entry here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Transition,
    ::testing::Values(
        Kind{"pageturn", [](float d, Scene* s) { return Ptr<TransitionScene>(TransitionPageTurn::create(d, s)); }},
        Kind{"pageturn_backwards",
             [](float d, Scene* s) { return Ptr<TransitionScene>(TransitionPageTurn::create(d, s, true)); }},
        Kind{"shrinkgrow", [](float d, Scene* s) { return Ptr<TransitionScene>(TransitionShrinkGrow::create(d, s)); }}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
