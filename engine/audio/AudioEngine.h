#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Sound effects and background music on SDL2_mixer. The audio device opens on first use;
// without one every call still updates the state below (and the recorder), so the game and
// its tests behave the same with or without sound hardware.
class AudioEngine
{
public:
    using EffectId = unsigned;
    static constexpr EffectId kInvalidEffect = 0;

    // What the recorder sees, in call order.
    struct Event
    {
        enum class Kind { PlayEffect, StopEffect, StopAllEffects, PlayMusic, StopMusic, PauseAll, ResumeAll };
        Kind kind;
        std::string path; // effect or music name as the caller gave it; empty for the others
        bool loop = false;
    };

    static AudioEngine& instance();

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Plays a loaded (or now loaded) effect; an id for stopEffect, kInvalidEffect when nothing
    // could be played (no device, missing or unreadable file).
    EffectId playEffect(const std::string& path, bool loop = false);
    void stopEffect(EffectId id);
    void stopAllEffects();
    bool isEffectPlaying(EffectId id) const;

    void pauseAll();
    void resumeAll();

    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop = true);
    void stopMusic();
    // Started and neither stopped nor (when not looping) run to its end.
    bool isMusicPlaying() const;
    const std::string& getMusicPath() const { return m_musicPath; }

    // 0..1, applied to every channel and to the music.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return m_musicVolume; }

    // Stops everything, frees every sound and closes the device; the next call opens it again.
    void end();
    bool isDeviceOpen() const { return m_deviceOpen; }

    // --- recording, for the test driver
    void setRecorder(std::function<void(const Event&)> recorder) { m_recorder = std::move(recorder); }
    // Every effect name passed to playEffect, in order.
    const std::vector<std::string>& getPlayedEffects() const { return m_playedEffects; }
    void clearPlayedEffects() { m_playedEffects.clear(); }

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool ensureDevice();
    Mix_Chunk* loadChunk(const std::string& path);
    Mix_Music* loadMusic(const std::string& path);
    void record(Event::Kind kind, const std::string& path = std::string(), bool loop = false);
    int channelOf(EffectId id) const;

    struct ChunkDeleter { void operator()(Mix_Chunk* chunk) const; };
    struct MusicDeleter { void operator()(Mix_Music* music) const; };

    bool m_deviceTried = false;
    bool m_deviceOpen = false;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks; // by full path
    // Music streams from its bytes while it plays, so they live as long as the music.
    struct LoadedMusic
    {
        std::vector<unsigned char> bytes;
        std::unique_ptr<Mix_Music, MusicDeleter> music;
    };
    std::map<std::string, LoadedMusic> m_music; // by full path
    std::vector<EffectId> m_channelEffect; // the id last played on each channel
    EffectId m_nextEffectId = 1;

    std::string m_musicPath;
    bool m_musicPlaying = false;
    bool m_musicLoop = false;
    bool m_musicOnDevice = false;
    bool m_paused = false;

    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;

    std::function<void(const Event&)> m_recorder;
    std::vector<std::string> m_playedEffects;
};

} // namespace eng
