// What a player hears: the mixed output of the audio device, written to a file by SDL's disk
// driver, while stones are placed in Go.

#include "test_board_fixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

namespace {

using mxtest::BoardSceneTest;

class BoardAudioTest : public BoardSceneTest
{
protected:
    void SetUp() override
    {
        m_output = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/mx-board-audio-" +
                   std::to_string(::getpid()) + ".raw";
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        m_oldDriver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        eng::AudioEngine::instance().end(); // the next sound opens the disk device
        BoardSceneTest::SetUp();
    }

    void TearDown() override
    {
        BoardSceneTest::TearDown();
        eng::AudioEngine::instance().end();
        setenv("SDL_AUDIODRIVER", m_oldDriver.empty() ? "dummy" : m_oldDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        std::remove(m_output.c_str());
    }

    std::string Written() const
    {
        std::ifstream in(m_output, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Lets what was mixed so far reach the file, and leaves it out of the next measure.
    void SkipWhatWasMixed()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        m_read = Written().size() & ~size_t(1);
    }

    // Places a stone, lets its sound run out on the wall clock, and returns the loudest sample
    // the device mixed since the previous measure.
    int LoudestWhilePlaying(int x, int y)
    {
        Play(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::string written = Written();
        int loudest = 0;
        for (size_t i = m_read; i + 1 < written.size(); i += 2)
        {
            int16_t sample;
            std::memcpy(&sample, written.data() + i, 2);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        m_read = written.size() & ~size_t(1);
        return loudest;
    }

    std::string m_output;
    std::string m_oldDriver;
    size_t m_read = 0;
};

TEST_F(BoardAudioTest, SoundAtZeroMeansSilenceWhenAStoneIsPlaced)
{
    Start(false, 0.0f);
    MxOption::GetInstance()->SetMusicVolume(0.0f);
    RunBaduk();
    PressStart();
    SkipWhatWasMixed();
    EXPECT_EQ(LoudestWhilePlaying(9, 9), 0);
    EXPECT_EQ(StoneAt(9, 9), kBlack);
}

TEST_F(BoardAudioTest, MuteSilencesTheOutputAndUnmuteBringsItBack)
{
    RunBaduk();
    PressStart();
    eng::AudioEngine::instance().playMusic("sound/nature.mp3", true);
    Tap("ButtonMute");
    SkipWhatWasMixed(); // the start click and the music before the mute
    EXPECT_EQ(LoudestWhilePlaying(9, 9), 0) << "muted: neither the stone nor the music is heard";
    EXPECT_FLOAT_EQ(MxOption::GetInstance()->GetSoundVolume(), 1.0f);

    Tap("ButtonMute");
    EXPECT_GT(LoudestWhilePlaying(10, 10), 1000) << "the placing sound and the music are heard again";
}

} // namespace
