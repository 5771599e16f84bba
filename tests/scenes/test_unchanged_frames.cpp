// Frames that would draw what the last one drew are not drawn: the picture left on screen must
// then be exactly what a full redraw gives, in every scene, idle and after play.

#include "scene_test_setup.h"

#include "core/MxSceneRegistry.h"

#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

class UnchangedFramesTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        mxtest::StartSceneTest(driver, true);
        if (!driver->hasRenderer())
            GTEST_SKIP() << "no renderer";
    }
    void TearDown() override { driver.reset(); }

    // The kept picture equals a fresh full drawing of the same state.
    void ExpectKeptPictureIsAFullRedraw(const char* when)
    {
        const Image kept = driver->readKeptPixels();
        const Image redrawn = driver->readPixels();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(mxtest::DifferingPixels(kept, redrawn), 0u) << GetParam() << " " << when;
    }

    std::unique_ptr<TestDriver> driver;
};

std::vector<std::string> AllScenes()
{
    return MxSceneRegistry::GetInstance()->GetNames();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, UnchangedFramesTest, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_P(UnchangedFramesTest, TheKeptPictureIsWhatAFullRedrawDraws)
{
    Ptr<Scene> scene = MxSceneRegistry::GetInstance()->Create(GetParam());
    ASSERT_NE(scene, nullptr);
    driver->runScene(scene.get());
    driver->advance(0.3f);
    ExpectKeptPictureIsAFullRedraw("after opening");

    // A touch in the middle of the screen: whatever it starts, the frames after it stay true.
    driver->tap(Vec2(512.0f, 300.0f));
    driver->advance(0.3f);
    ExpectKeptPictureIsAFullRedraw("after a touch");
}

} // namespace
