// Every party game stands still behind the to-main question: at any moment of a computer's
// turn (flag slide, throw, move, its delayed steps), nothing on the board changes while the
// box is open, and play goes on once it is answered "No".

#include "test_board_fixture.h"

#include "bull/MxBullScene.h"
#include "marble_land/MxMarbleLandScene.h"
#include "puzzle/MxPuzzleScene.h"
#include "snake_dice/MxSnakeDiceScene.h"

#include "engine/testing/NodeQuery.h"

#include <functional>
#include <string>

namespace mxtest {
namespace {

struct stPartyCase
{
    const char* layer;
    std::function<eng::Ptr<eng::Scene>()> make;
};

class PartyDialogPauseTest : public BoardSceneTest
{
};

TEST_F(PartyDialogPauseTest, NothingMovesBehindTheToMainQuestion)
{
    const stPartyCase cases[] = {
        {"MxBullScene", [] { return MxBullScene::newScene(); }},
        {"MxSnakeDiceScene", [] { return MxSnakeDiceScene::newScene(); }},
        {"MxMarbleLandScene", [] { return MxMarbleLandScene::newScene(); }},
        {"MxPuzzleScene", [] { return MxPuzzleScene::newScene(); }},
    };
    for (const stPartyCase& game : cases)
    {
        SCOPED_TRACE(game.layer);
        Start(false);
        m_driver->runScene(game.make());
        m_driver->frames(2);
        auto* scene = dynamic_cast<MxPartyScene*>(m_driver->find(game.layer));
        ASSERT_NE(scene, nullptr);
        // The computer on the first two seats, a person on the third (one person is needed).
        Tap("RowToggle0");
        Tap("RowToggle2");
        Tap("ID_CTRL_START");
        ASSERT_TRUE(scene->IsComputerSeat(0));
        ASSERT_TRUE(scene->IsComputerSeat(1));
        ASSERT_FALSE(scene->IsComputerSeat(2));
        const std::string first = eng::dumpTree(scene);
        // Every 0.35 s of play, the question comes up and is held for 2 s, through the first
        // computer's whole turn.
        for (int step = 0; step < 60 && (step < 16 || scene->GetCycle().GetTurn() == 0); ++step)
        {
            SCOPED_TRACE(step);
            m_driver->advance(0.35f);
            m_driver->key(eng::KeyCode::Back);
            ASSERT_NE(m_driver->find("No"), nullptr);
            const std::string held = eng::dumpTree(scene);
            const unsigned turn = scene->GetCycle().GetTurn();
            m_driver->advance(2.0f);
            EXPECT_EQ(scene->GetCycle().GetTurn(), turn);
            ASSERT_EQ(eng::dumpTree(scene), held) << "something moved behind the box";
            ASSERT_TRUE(m_driver->tapNode("No"));
            m_driver->frames(1);
        }
        EXPECT_GT(scene->GetCycle().GetTurn(), 0u) << "the computer played between the questions";
        EXPECT_NE(eng::dumpTree(scene), first);
    }
}

} // namespace
} // namespace mxtest
