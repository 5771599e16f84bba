// Every 3D die shows the face that is used: the pips are counted on the drawn picture, for
// all six faces of each die texture, and on Marble Land's and the main menu's dice after a
// throw.

#include "test_board_fixture.h"

#include "core/MxDiceFace.h"
#include "core/MxMisc.h"
#include "core/MxSharedResources.h"
#include "marble_land/MxMarbleLandResources.h"
#include "marble_land/MxMarbleLandScene.h"
#include "menus/MxMainScene.h"
#include "snake_dice/MxSnakeDiceResources.h"

#include "engine/render/LayerColor.h"
#include "engine/render3d/Model.h"
#include "engine/testing/NodeQuery.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mxtest {
namespace {

// Pips on the face a die of `side` design units at `at` turns to the player: blobs whose
// brightness stands well apart from the face's own, inside the face's middle (its rim and the
// sides the perspective shows are left out). The face stands side / 2 nearer the camera, so it
// is drawn larger and farther from the screen's centre than the die's position.
int CountPips(const eng::Image& image, const eng::Vec2& at, float side)
{
    // The count works on the finished picture alone, so a wrong texture, a wrong rotation or a
    // wrongly wound model would all show up as a wrong number.
    const eng::Director& director = eng::Director::instance();
    const float distance = director.getCameraDistance();
    // Perspective magnifies by distance over depth, and the near face is half a side closer. A
    // side of 70 at a distance of 700 would give 700 / 665, about 1.05. The side must stay well
    // below twice the camera distance, or the divisor reaches zero.
    const float grow = distance / (distance - side * 0.5f);
    const eng::Vec2 screen = MxMisc::GetDesignCenter();
    const eng::Vec2 centre = screen + (at - screen) * grow;
    // The window reaches 36 percent of the drawn side each way from the centre, 72 percent in all.
    // A side of 70 gives at least 25 pixels before the perspective growth is added.
    const int half = static_cast<int>(side * grow * 0.36f);
    const int cx = static_cast<int>(centre.x);
    // Design y grows upwards while the picture's rows are counted from the top, so y is mirrored:
    // 150 in a picture 600 high becomes row 449. Positions are used as pixels unscaled, which
    // needs one pixel per design unit.
    const int cy = image.height - 1 - static_cast<int>(centre.y);
    const int w = 2 * half + 1;
    std::vector<int> light(static_cast<size_t>(w * w));
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
        {
            const eng::Color4B c = image.pixel(cx - half + x, cy - half + y);
            light[static_cast<size_t>(y * w + x)] = (c.r + c.g + c.b) / 3;
        }
    // The median is taken from a copy, because nth_element reorders its input and the blob search
    // still needs each brightness at its own place.
    std::vector<int> sorted = light;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    // The median is the face's own brightness as long as the pips cover less than half of the
    // window. An average would be pulled towards the pips, more so on a six than on a one.
    const int face = sorted[sorted.size() / 2];
    std::vector<char> pip(light.size());
    // The absolute difference finds dark pips on a light face and light pips on a dark one. With a
    // face of 200, a pixel of 130 is marked and one of 145 is not.
    for (size_t k = 0; k < light.size(); ++k)
        pip[k] = std::abs(light[k] - face) > 60 ? 1 : 0;
    int blobs = 0;
    std::vector<int> stack;
    for (size_t start = 0; start < pip.size(); ++start)
    {
        if (!pip[start])
            continue;
        int size = 0;
        // Each unvisited marked pixel starts a flood fill that consumes its whole blob, so the
        // outer loop meets a blob once.
        stack.assign(1, static_cast<int>(start));
        pip[start] = 0;
        while (!stack.empty())
        {
            const int at = stack.back();
            stack.pop_back();
            ++size;
            // The index is split back into column and row: with w = 51, index 105 is column 3 of
            // row 2.
            const int x = at % w, y = at / w;
            // Only the four direct neighbours join a blob, so two pips that touch at a corner
            // still count as two. The range check below keeps a step off the right edge from
            // landing on the next row.
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next)
                if (n[0] >= 0 && n[0] < w && n[1] >= 0 && n[1] < w && pip[static_cast<size_t>(n[1] * w + n[0])])
                {
                    // The mark is cleared when the pixel is pushed, not when it is popped;
                    // otherwise several neighbours could push it and the size would be too large.
                    pip[static_cast<size_t>(n[1] * w + n[0])] = 0;
                    stack.push_back(n[1] * w + n[0]);
                }
        }
        // Blobs under six pixels are taken for specks of texture or edge smoothing, not pips.
        if (size >= 6)
            ++blobs;
    }
    return blobs;
}

// These tests read pixels back, so SetUp calls Start(true) in place of the base SetUp, and each
// test skips itself when the driver reports no renderer.
class DiceFaceTest : public BoardSceneTest
{
protected:
    void SetUp() override { Start(true); }
};

TEST_F(DiceFaceTest, EveryTextureShowsEveryFaceItIsTurnedTo)
{
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    // The index in this list is also the row on the screen and the number of extra turns given to
    // the die.
    const char* const textures[] = {MxRes::kPictureDice, MxMarbleLandRes::kPictureDice1, MxSnakeDiceRes::kPictureDice2};
    const float side = 70.0f;
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(40, 60, 90, 255)));
    m_driver->runScene(scene);
    std::vector<std::pair<eng::Vec2, int>> placed;
    for (int t = 0; t < 3; ++t)
        for (int face = 0; face < MxDiceFace::FACE_COUNT; ++face)
        {
            eng::Ptr<eng::Model> die = eng::Model::create(MxRes::kModelDice, textures[t]);
            ASSERT_TRUE(die) << textures[t];
            // Columns run from x = 162 to 862 and rows from y = 150 to 450, centred on a 1024 x
            // 600 screen. The steps of 140 and 150 keep dice of side 70 apart even after the
            // perspective growth.
            const eng::Vec2 at(162.0f + 140.0f * static_cast<float>(face), 150.0f + 150.0f * static_cast<float>(t));
            die->setPosition(at);
            // The scale is the side in design units, which is why the tests below can pass
            // getScale() to CountPips as the side.
            die->setScale(side);
            // Whole extra turns of a throw land on the same face.
            die->setRotation3D(MxDiceFace::GetThrowRotation(face, face + t));
            scene->addChild(die);
            // Entries go in texture by texture, so the failure text can recover the texture by
            // division: entry 8 is texture 1, face index 2, three pips.
            placed.emplace_back(at, face);
        }
    m_driver->frames(2);
    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    for (size_t k = 0; k < placed.size(); ++k)
        EXPECT_EQ(CountPips(image, placed[k].first, side), placed[k].second + 1)
            << textures[k / MxDiceFace::FACE_COUNT] << " turned to face " << placed[k].second + 1;
}

TEST_F(DiceFaceTest, MarbleLandsDiceShowTheThrownPair)
{
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    MxRandomMgr::GetInstance()->SetFixedSeed(4242u);
    m_driver->runScene(MxMarbleLandScene::newScene());
    m_driver->frames(2);
    auto* scene = static_cast<MxMarbleLandScene*>(m_driver->find("MxMarbleLandScene"));
    ASSERT_NE(scene, nullptr);
    for (int k = 0; k < 2; ++k)
        Tap("RowToggle1");
    Tap("ID_CTRL_START");
    m_driver->advance(1.6f);
    // Digit 3: the forced pair one and four.
    m_driver->key(eng::KeyCode::Digit3);
    m_driver->tap(MxMisc::GetDesignCenter() + eng::Vec2(0, -120));
    m_driver->advance(1.2f);
    // Faces are counted from zero, so the pair one and four reads as 0 and 3. Checking the game's
    // state first separates a wrong throw from a wrong picture.
    ASSERT_EQ(scene->GetGame().GetDiceFace(0), 0);
    ASSERT_EQ(scene->GetGame().GetDiceFace(1), 3);
    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    for (int i = 0; i < 2; ++i)
    {
        const eng::Node* die = m_driver->find("Dice" + std::to_string(i));
        ASSERT_NE(die, nullptr);
        // A die's position is relative to its parent, while CountPips needs a point on the screen.
        const eng::Vec2 at = die->getParent()->convertToWorldSpace(die->getPosition());
        EXPECT_EQ(CountPips(image, at, die->getScale()), scene->GetGame().GetDiceFace(i) + 1) << "die " << i;
    }
}

TEST_F(DiceFaceTest, TheMainMenusDiceRestOnTheirFaces)
{
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    auto* menu = dynamic_cast<MxMainScene*>(m_driver->find("MxMainScene"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(m_driver->tapNode("Button_3"));
    m_driver->frames(1);
    {
        const eng::Node* area = m_driver->find("DiceArea");
        ASSERT_NE(area, nullptr);
        m_driver->tap(eng::worldCentre(area));
        m_driver->advance(2.0f);
        // The picture is worth reading only once the dice rest; a die still turning could show
        // parts of several faces.
        ASSERT_FALSE(menu->IsThrowing());
        const eng::Image image = m_driver->readPixels();
        ASSERT_FALSE(image.empty());
        for (int i = 0; i < 3; ++i)
        {
            const eng::Node* die = m_driver->find("Dice" + std::to_string(i));
            ASSERT_NE(die, nullptr);
            const eng::Vec2 at = die->getParent()->convertToWorldSpace(die->getPosition());
            // The throw is not fixed here, so the drawn pips are compared with the face the menu
            // itself reports.
            EXPECT_EQ(CountPips(image, at, die->getScale()), menu->GetDieFace(i) + 1) << "die " << i;
        }
    }
}

} // namespace
} // namespace mxtest
