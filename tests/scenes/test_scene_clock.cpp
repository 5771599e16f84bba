// The clock every game scene shows stands wholly on the screen.

#include "test_board_fixture.h"

#include "core/MxGameRegistry.h"
#include "core/MxSceneRegistry.h"

#include <string>
#include <vector>

namespace mxtest {
namespace {

// Opens the scene of one registered game, lets two frames run and checks that its clock shows some
// text and lies within 1024 by 600. The parameter is a scene class name, and a scene without a
// clock is skipped, not failed.
class SceneClockTest : public BoardSceneTest,
                       public ::testing::WithParamInterface<std::string>
{
};

TEST_P(SceneClockTest, TheClockIsWhollyOnTheScreen)
{
    const stGameInfo* game = MxGameRegistry::GetInstance()->Find(GetParam());
    ASSERT_NE(game, nullptr);
    eng::Ptr<eng::Scene> scene = MxSceneRegistry::GetInstance()->Create(game->sceneClass);
    ASSERT_TRUE(scene);
    m_driver->runScene(scene);
    m_driver->frames(2);
    const eng::Node* clock = m_driver->find("Clock");
    if (!clock)
        GTEST_SKIP() << "no clock";
    ASSERT_FALSE(m_driver->textOf("Clock").empty());
    const eng::Rect at = WorldRect(clock);
    EXPECT_GE(at.minX(), 0.0f);
    EXPECT_LE(at.maxX(), 1024.0f);
    EXPECT_GE(at.minY(), 0.0f);
    EXPECT_LE(at.maxY(), 600.0f);
}

// Called while the parameterised tests are registered, before any fixture runs, so both registries
// must answer without one. Scene names also become test names, which have to be unique.
std::vector<std::string> EveryGame()
{
    std::vector<std::string> scenes;
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
        if (MxSceneRegistry::GetInstance()->IsRegistered(game.sceneClass))
            scenes.push_back(game.sceneClass);
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SceneClockTest, ::testing::ValuesIn(EveryGame()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace mxtest
