/*
 * Checks the node tree and event system through the Director singleton: enter and exit hooks, draw
 * order, transforms, cascaded colour and opacity, and the delivery of touches, keys and
 * notifications. The fixture resets the Director around each test and runs a fresh scene, so nodes
 * added to that scene are live at once. Callbacks append to a log owned by the test, and the
 * expectations compare its exact order. The touch tests run a frame before the first tap, so that
 * draw order is settled by then.
 */
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Writes its label and the hook's name to a log held by reference, so the log has to outlive any
// later enter or exit.
class Tracked : public Node
{
public:
    static Ptr<Tracked> create(std::vector<std::string>& log, std::string name)
    {
        return Ptr<Tracked>(new Tracked(log, std::move(name)));
    }
    void onEnter() override
    {
        // The base call comes before the log entry; it reaches the children, which is why a child
        // is logged ahead of its parent.
        Node::onEnter();
        m_log.push_back(m_label + ":enter");
    }
    void onExit() override
    {
        Node::onExit();
        m_log.push_back(m_label + ":exit");
    }

private:
    Tracked(std::vector<std::string>& log, std::string name) : m_log(log), m_label(std::move(name)) {}
    std::vector<std::string>& m_log;
    std::string m_label;
};

struct Fixture : ::testing::Test
{
    void SetUp() override
    {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::instance().reset(); }
    void frame() { Director::instance().mainLoop(1.0f / 60); }
    void tap(Vec2 p)
    {
        auto& d = Director::instance().getEventDispatcher();
        d.dispatchTouch(TouchPhase::Began, 0, p);
        d.dispatchTouch(TouchPhase::Ended, 0, p);
    }

    // A square button-like node at (x, y) with a touch listener that logs its name.
    Node* addTarget(Node* parent, const std::string& name, Vec2 pos, int z, bool swallow, std::vector<std::string>& log)
    {
        auto n = Node::create();
        n->setName(name);
        n->setContentSize(Size(100, 100));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(pos);
        parent->addChild(n, z);
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        Node* raw = n.get();
        // Returning false declines the touch, and this listener then gets no ended call for it.
        // The name is captured by value because the parameter may refer to a temporary string.
        l->onTouchBegan = [raw, &log, name](Touch& t) {
            if (!raw->hitTest(t.getLocation()))
                return false;
            log.push_back(name + ":began");
            return true;
        };
        l->onTouchEnded = [&log, name](Touch&) { log.push_back(name + ":ended"); };
        Director::instance().getEventDispatcher().addListener(l, raw);
        return raw;
    }

    Ptr<Scene> scene;
};

TEST_F(Fixture, LifeCycleHooksFollowTheTree)
{
    std::vector<std::string> log;
    auto parent = Tracked::create(log, "parent");
    auto child = Tracked::create(log, "child");
    parent->addChild(child);
    EXPECT_TRUE(log.empty()); // not in a running tree yet
    scene->addChild(parent);
    // Adding the parent to the running scene enters the whole subtree.
    EXPECT_EQ(log, (std::vector<std::string>{"child:enter", "parent:enter"}));
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child:exit", "parent:exit"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(Fixture, ChildrenDrawInZOrderThenArrival)
{
    auto a = Node::create(), b = Node::create(), c = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, -1);
    scene->addChild(c, 5);
    frame();
    EXPECT_LT(b->getDrawOrder(), scene->getDrawOrder()); // negative z below the parent
    EXPECT_LT(scene->getDrawOrder(), a->getDrawOrder());
    // Both have z 5, so the order of the addChild calls decides.
    EXPECT_LT(a->getDrawOrder(), c->getDrawOrder());
    a->setLocalZOrder(10);
    frame();
    EXPECT_GT(a->getDrawOrder(), c->getDrawOrder());
}

TEST_F(Fixture, TransformsConvertBetweenSpaces)
{
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    auto child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);
    scene->addChild(parent);
    const Vec2 world = child->convertToWorldSpace(Vec2(5, 5)); // the child's centre
    // 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70: the parent scales the child's offset before adding
    // its own position.
    EXPECT_NEAR(world.x, 120.0f, 1e-3f);
    EXPECT_NEAR(world.y, 70.0f, 1e-3f);
    // Scaled by 2, the child covers x 110 to 130 and y 60 to 80, so this point lies just inside a
    // corner and the next one just past the right edge.
    EXPECT_TRUE(child->hitTest(Vec2(110.5f, 60.5f)));
    EXPECT_FALSE(child->hitTest(Vec2(131.0f, 70.0f)));
    parent->setRotation(90); // clockwise: the child's offset (+10, +10) turns to (+10, -10)
    const Vec2 turned = child->convertToWorldSpace(Vec2(5, 5));
    EXPECT_NEAR(turned.x, 120.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 30.0f, 1e-3f);
}

TEST_F(Fixture, TurnsAboutXAndYFollowTheRightHandRule)
{
    auto barrel = Node::create();
    barrel->setRotation3D(Vec3(-90, 0, 0)); // how a model whose axis is +z is stood up
    glm::vec4 axis = barrel->getNodeToParentTransform() * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(axis.y, 1.0f, 1e-5f);
    // Turning about the vertical axis by t moves a point at angle a (in x, z) to a - t.
    barrel->setRotation3D(Vec3(-90, 30, 0));
    const glm::vec4 local(0, -1, 0, 0); // lands on world +z when the barrel is not turned
    const glm::vec4 world = barrel->getNodeToParentTransform() * local;
    // The x turn takes (0, -1, 0) to +z, and the y turn then gives (0.5, 0, 0.866), which is at 60
    // degrees. With the y turn first, the vector would stay on its own axis and the result would
    // be 90.
    EXPECT_NEAR(std::atan2(world.z, world.x) * 180.0f / 3.14159265f, 90.0f - 30.0f, 1e-3f);
    // The 2D rotation stays clockwise.
    barrel->setRotation3D(Vec3(0, 0, 90));
    axis = barrel->getNodeToParentTransform() * glm::vec4(1, 0, 0, 0);
    EXPECT_NEAR(axis.y, -1.0f, 1e-5f);
}

TEST_F(Fixture, OpacityAndColourCascadeUnlessDisabled)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(Color3B(255, 0, 255));
    // 128 * 128 / 255 is about 64.25, which is stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 255));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(Fixture, TopmostSwallowingListenerTakesTheTouch)
{
    std::vector<std::string> log;
    // This square covers x 150 to 250 and the upper one 180 to 280. Where they overlap, the upper
    // one swallows the touch and this one hears neither phase.
    addTarget(scene, "below", Vec2(200, 200), 1, true, log);
    addTarget(scene, "above", Vec2(230, 200), 2, true, log);
    frame();
    tap(Vec2(220, 200)); // both overlap here
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "above:ended"}));
    log.clear();
    tap(Vec2(160, 200)); // only the lower one
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(Fixture, NonSwallowingListenersLetTheTouchThrough)
{
    std::vector<std::string> log;
    addTarget(scene, "below", Vec2(200, 200), 1, true, log);
    addTarget(scene, "above", Vec2(200, 200), 2, false, log);
    frame();
    tap(Vec2(200, 200));
    // Each phase goes through both listeners, topmost first, before the next phase is dispatched.
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "below:began", "above:ended", "below:ended"}));
}

TEST_F(Fixture, PausedHiddenAndRemovedListenersHearNothing)
{
    std::vector<std::string> log;
    auto layer = Node::create();
    scene->addChild(layer);
    Node* button = addTarget(layer, "button", Vec2(200, 200), 1, true, log);
    frame();
    auto& dispatcher = Director::instance().getEventDispatcher();

    // The listener belongs to the button, so the recursive flag is needed to reach it from the
    // layer.
    dispatcher.pauseListenersForNode(layer, true); // what a modal dialog does
    tap(Vec2(200, 200));
    EXPECT_TRUE(log.empty());
    dispatcher.resumeListenersForNode(layer, true);
    tap(Vec2(200, 200));
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    // Hiding the layer silences the button beneath it, although the button's own visibility is
    // untouched.
    layer->setVisible(false);
    tap(Vec2(200, 200));
    EXPECT_TRUE(log.empty());
    layer->setVisible(true);

    button->removeFromParent();
    tap(Vec2(200, 200));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dispatcher.hasListenersForNode(button));
}

TEST_F(Fixture, KeyReleaseReachesEveryKeyListener)
{
    std::vector<int> digits;
    for (int i = 0; i < 2; ++i)
    {
        auto l = KeyListener::create();
        // No press callback is set, so the press adds nothing and the release adds one 3 per
        // listener.
        l->onKeyReleased = [&](KeyCode k) { digits.push_back(digitOfKey(k)); };
        Director::instance().getEventDispatcher().addListener(l, scene);
    }
    Director::instance().getEventDispatcher().dispatchKey(KeyCode::Digit3, true);
    Director::instance().getEventDispatcher().dispatchKey(KeyCode::Digit3, false);
    EXPECT_EQ(digits, (std::vector<int>{3, 3}));
    EXPECT_EQ(digitOfKey(KeyCode::Back), -1);
}

// The centre is a singleton and the handlers capture locals by reference, so it is emptied before
// and after the test. The addresses of the counters serve as observer keys.
TEST(Notifications, DeliveredInOrderAndSafeAgainstRemovalDuringPost)
{
    auto& centre = NotificationCenter::instance();
    centre.removeEverything();
    int a = 0, b = 0, c = 0;
    std::string payload;
    centre.addObserver(&a, "notification", [&](const std::string& text) {
        ++a;
        payload = text;
        centre.removeAllObservers(&b); // b must not be called any more
    });
    centre.addObserver(&b, "notification", [&](const std::string&) { ++b; });
    centre.addObserver(&c, "other", [&](const std::string&) { ++c; });
    centre.post("notification", "execute_save:3");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(payload, "execute_save:3");
    // Had this been accepted, the second post would have added 100; instead a rises only from 1 to
    // 2.
    centre.addObserver(&a, "notification", [&](const std::string&) { a += 100; }); // duplicate ignored
    centre.post("notification", "x");
    EXPECT_EQ(a, 2);
    centre.removeEverything();
}

} // namespace
