/*
 * Exercises the audio engine through its public calls, with SDL's audio driver chosen by
 * environment variable. Most tests use the dummy driver, one names a driver that does not exist,
 * and one uses the disk driver to read back the mixed samples. The engine is a single shared
 * instance, so the fixture resets it around each test. A driver change takes effect only when the
 * device is opened again, which is why end() goes with it.
 */
#include "CoreFixture.h"

#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

using mxtest::CoreTest;
using mxtest::ReadFile;
using mxtest::WriteFile;

namespace {

// A 16-bit mono WAV of a 440 Hz tone at half of full scale.
std::string ToneWav(double seconds)
{
    const uint32_t rate = 44100;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string pcm;
    for (uint32_t i = 0; i < samples; ++i)
    {
        const int16_t value = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(reinterpret_cast<const char*>(&value), 2);
    }
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // 36 is the 44-byte header without its first 8 bytes. ToneWav(0.1) holds 4410 samples in 8820
    // bytes, so the RIFF size is 8856.
    return "RIFF" + u32(36 + static_cast<uint32_t>(pcm.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(pcm.size())) + pcm;
}

// Sets an environment variable for the scope, restoring the old value after.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        // Copied before setenv(), which may invalidate the pointer getenv() returned.
        if (old)
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        // A variable that was unset is removed again, since being set to an empty string is not
        // the same thing.
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

class AudioEngineTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // Whatever the runner set: these tests need the dummy driver unless they choose another.
        m_driver = std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "dummy");
        // Closes a device that is still open, so that the next one opens with the driver set
        // above.
        audio.end();
        audio.clearPlayedEffects();
        audio.setRecorder(nullptr);
        audio.setEffectsVolume(1.0f);
        audio.setMusicVolume(1.0f);
        WriteFile(Resource("sound/tone.wav"), ToneWav(0.1));
    }

    void TearDown() override
    {
        // The device is closed while the test's driver is still set; only then does m_driver put
        // the old value back.
        audio.end();
        audio.setRecorder(nullptr);
        m_driver.reset();
        CoreTest::TearDown();
    }

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    std::unique_ptr<ScopedEnv> m_driver;
};

TEST_F(AudioEngineTest, EffectsPlayWithIdsAndAreRecorded)
{
    std::vector<eng::AudioEngine::Event> events;
    audio.setRecorder([&](const eng::AudioEngine::Event& event) { events.push_back(event); });

    audio.preloadEffect("sound/tone.wav");
    ASSERT_TRUE(audio.isDeviceOpen()) << "the dummy driver is a device";
    // Looped, so it is certain to be still playing when checked, however slow the machine is.
    const auto first = audio.playEffect("sound/tone.wav", true);
    const auto second = audio.playEffect("sound/tone.wav");
    EXPECT_NE(first, eng::AudioEngine::kInvalidEffect);
    EXPECT_NE(second, first);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    // The file does not exist, so no id comes back, yet the request is still listed among the
    // played effects below.
    EXPECT_EQ(audio.playEffect("sound/missing.wav"), eng::AudioEngine::kInvalidEffect);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(second));

    EXPECT_EQ(audio.getPlayedEffects(),
              (std::vector<std::string>{"sound/tone.wav", "sound/tone.wav", "sound/missing.wav"}));
    // Two plays, one stop, the failed play and the stop of all; preloading adds no event.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, eng::AudioEngine::Event::Kind::PlayEffect);
    EXPECT_TRUE(events[0].loop);
    EXPECT_EQ(events[2].kind, eng::AudioEngine::Event::Kind::StopEffect);
    EXPECT_EQ(events[4].kind, eng::AudioEngine::Event::Kind::StopAllEffects);

    // Many at once: channels are added rather than effects dropped.
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(audio.playEffect("sound/tone.wav", true), eng::AudioEngine::kInvalidEffect);
    audio.unloadEffect("sound/tone.wav");
    EXPECT_NE(audio.playEffect("sound/tone.wav"), eng::AudioEngine::kInvalidEffect) << "loads again after unloading";
}

TEST_F(AudioEngineTest, MusicStateAndVolumes)
{
    audio.preloadMusic("sound/tone.wav");
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("sound/tone.wav");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.getMusicPath(), "sound/tone.wav");
    audio.pauseAll();
    audio.resumeAll();
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.setEffectsVolume(0.5f);
    audio.setMusicVolume(0.25f);
    // A volume of -1 only asks for the current value. SDL_mixer's full volume is 128, so 0.5 gives
    // 64 and 0.25 gives 32.
    EXPECT_EQ(Mix_Volume(-1, -1), 64);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    // Out-of-range values are clamped: 3 becomes 1 and -1 becomes 0. NaN must not get through
    // either.
    audio.setEffectsVolume(3.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setMusicVolume(-1.0f);
    EXPECT_EQ(audio.getMusicVolume(), 0.0f);
    audio.setMusicVolume(std::nanf(""));
    EXPECT_EQ(audio.getMusicVolume(), 0.0f);
}

TEST_F(AudioEngineTest, WithoutAnAudioDeviceEverythingIsStillRecorded)
{
    // Overrides the fixture's dummy driver until the end of this test, then puts it back.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    audio.setEffectsVolume(0.3f);
    EXPECT_EQ(audio.playEffect("sound/tone.wav"), eng::AudioEngine::kInvalidEffect);
    EXPECT_FALSE(audio.isDeviceOpen());
    audio.playMusic("sound/nature.mp3");
    // The music state follows the calls, not the device, so game code sees the same answers
    // without sound.
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseAll();
    audio.stopAllEffects();
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.getPlayedEffects(), std::vector<std::string>{"sound/tone.wav"});
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.3f);
}

// Plays the tone once through the disk driver and returns the loudest sample written.
int LoudestSampleOnDisk(eng::AudioEngine& audio, const std::string& output, float volume)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output);
    // Forces the device to reopen with the disk driver, which writes the mixed output to a file.
    audio.end();
    audio.setEffectsVolume(volume);
    const auto id = audio.playEffect("sound/tone.wav");
    EXPECT_TRUE(audio.isDeviceOpen());
    EXPECT_NE(id, eng::AudioEngine::kInvalidEffect);
    // The time limit keeps a stalled driver from hanging the test; the check after the loop then
    // reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.isEffectPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio.isEffectPlaying(id));
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // the last mixed buffers reach the file
    audio.end();

    const std::string written = ReadFile(output);
    // 0.1 s of 16-bit stereo at 44100 Hz is 17640 bytes.
    EXPECT_GT(written.size(), 44100u * 2 * 2 / 10) << "at least the tone's length of stereo samples";
    int loudest = 0;
    for (size_t i = 0; i + 1 < written.size(); i += 2)
    {
        int16_t sample;
        std::memcpy(&sample, written.data() + i, 2);
        // Widened to int first, because 32768, the size of the lowest sample, does not fit in 16
        // bits.
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

TEST_F(AudioEngineTest, AnEffectAtVolumeZeroIsSilentInTheMixedOutput)
{
    // The tone peaks at 16000, so at full volume a loudest sample above 8000 leaves ample room for
    // conversion. At volume 0 each sample must be exactly 0.
    EXPECT_EQ(LoudestSampleOnDisk(audio, Resource("muted.raw"), 0.0f), 0);
    EXPECT_GT(LoudestSampleOnDisk(audio, Resource("loud.raw"), 1.0f), 8000);
}

} // namespace
