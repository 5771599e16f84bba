#pragma once
// What every scene test starts from: a fresh driver, the build's resources and string table,
// the shared sheets, English, fresh settings, fixed random numbers and full engine volumes.

#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxStringMgr.h"
#include "scene/MxGameScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mxtest {

inline void StartSceneTest(std::unique_ptr<eng::TestDriver>& driver, bool render)
{
    // Destroys the old driver before the new one is built; assigning alone would construct the
    // second while the first still lives.
    driver.reset();
    eng::TestDriver::Options options;
    options.render = render;
    driver = std::make_unique<eng::TestDriver>(options);
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setResourceRoot(MX_TEST_RESOURCE_ROOT);
    files.setSearchPaths({"res", "res/graphic", "res/scene"});
    eng::Director::instance().setDesignResolution(1024.0f, 600.0f, eng::FitPolicy::FitWidth);

    MxOption* option = MxOption::GetInstance();
    option->Reset();
    option->SetLanguage(MxOption::LANGUAGE_ENGLISH);
    // A failed ASSERT returns from this function only: the sheets, seed and volumes below are then
    // not set, and the caller still runs on.
    ASSERT_TRUE(MxStringMgr::GetInstance()->FileOpen("data/string_table.txt"));
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("tile_pattern.plist", "tile_pattern.png"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("stone.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("common/common.plist"));
    MxRandomMgr::GetInstance()->SetFixedSeed(20240601u);

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopMusic();
    audio.setEffectsVolume(1.0f);
    audio.setMusicVolume(1.0f);
}

// The refusal a damaged slot gets, in the test's language.
inline std::string RefusedText(int slot)
{
    return MxGameScene::SlotText("ID_LOAD_REFUSED", slot);
}

// The warnings logged while it lives, one line each.
class LoggedWarnings
{
public:
    LoggedWarnings()
    {
        eng::Log::setObserver([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Warning)
                m_text += line + "\n";
        });
    }
    ~LoggedWarnings() { eng::Log::setObserver({}); }
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// A new scene of a game with an autosave asks whether to continue; answers it when asked.
inline bool AnswerContinue(eng::TestDriver& driver, bool continueGame)
{
    if (!driver.findVisible("ContinueBox"))
        return false;
    const bool tapped = driver.tapNode(continueGame ? "ContinueBox/MsgButtons/Ok" : "ContinueBox/MsgButtons/No");
    driver.frames(1);
    return tapped;
}

// Pixels whose colour differs between two pictures of one size (every pixel when the sizes differ).
inline size_t DifferingPixels(const eng::Image& a, const eng::Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return static_cast<size_t>(-1);
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        differing += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                     a.pixels[i + 2] != b.pixels[i + 2];
    return differing;
}

} // namespace mxtest
