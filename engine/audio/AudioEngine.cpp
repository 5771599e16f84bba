/*
 * Plays sound effects on SDL_mixer channels and music on the mixer's single music stream. The
 * device is opened by the first load that finds its file, and decoded sounds are cached by full
 * path until they are unloaded or end() runs. Each started effect gets an id, stored in a table
 * indexed by channel, through which later stop and query calls find it. Requests, volumes and the
 * pause state are kept even without a device, so callers need not care whether sound works.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kInitialChannels = 16;

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Limits to 0..1: 1.7 gives 1 and -0.2 gives 0. The negated test matters because std::min would
// let NaN through to the rounding.
float clampVolume(float volume)
{
    if (!(volume > 0.0f)) // NaN as well
        return 0.0f;
    return std::min(volume, 1.0f);
}

} // namespace

void AudioEngine::ChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

void AudioEngine::MusicDeleter::operator()(Mix_Music* music) const
{
    Mix_FreeMusic(music);
}

AudioEngine& AudioEngine::instance()
{
    static AudioEngine g_audioEngine;
    return g_audioEngine;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine()
{
    end();
}

// Tries once and remembers the outcome, so a machine without sound does not repeat the attempt on
// every call; end() allows a new try.
bool AudioEngine::ensureDevice()
{
    if (m_deviceTried)
        return m_deviceOpen;
    m_deviceTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0)
    {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_deviceOpen = true;
    // Sized by what the mixer really allocated, since table index and channel number must agree.
    m_channelEffect.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), kInvalidEffect);
    // Volumes set before the device existed were only stored, so they are applied here.
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    return true;
}

void AudioEngine::record(Event::Kind kind, const std::string& path, bool loop)
{
    if (m_recorder)
        m_recorder(Event{kind, path, loop});
}

// Returns null when the file is not found, the device will not open or decoding fails. Failures
// are not cached, so the next call reads the file again. The device must be open first because the
// mixer converts a chunk to the output format while loading.
Mix_Chunk* AudioEngine::loadChunk(const std::string& path)
{
    const std::string fullPath = FileUtils::instance().fullPathForFilename(path);
    if (fullPath.empty() || !ensureDevice())
        return nullptr;
    auto found = m_chunks.find(fullPath);
    if (found != m_chunks.end())
        return found->second.get();
    // Through the bytes, so an effect inside a resource archive loads like one in a folder.
    const std::vector<unsigned char> bytes = FileUtils::instance().getDataFromFile(fullPath);
    // The stream only points into bytes. That is enough here, as the chunk is fully decoded before
    // the vector goes out of scope.
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
    {
        Log::warning("sound", "%s cannot be decoded: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(fullPath, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return chunk;
}

Mix_Music* AudioEngine::loadMusic(const std::string& path)
{
    const std::string fullPath = FileUtils::instance().fullPathForFilename(path);
    if (fullPath.empty() || !ensureDevice())
        return nullptr;
    auto found = m_music.find(fullPath);
    if (found != m_music.end())
        return found->second.music.get();
    LoadedMusic loaded;
    // Music is decoded while it plays, so unlike an effect its file bytes have to stay in the
    // cache beside it.
    loaded.bytes = FileUtils::instance().getDataFromFile(fullPath);
    SDL_RWops* rw = loaded.bytes.empty()
                        ? nullptr
                        : SDL_RWFromConstMem(loaded.bytes.data(), static_cast<int>(loaded.bytes.size()));
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music)
    {
        Log::warning("music", "%s cannot be decoded: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    loaded.music.reset(music);
    Mix_Music* result = loaded.music.get();
    m_music.emplace(fullPath, std::move(loaded)); // the vector's buffer moves, its address stays
    return result;
}

void AudioEngine::preloadEffect(const std::string& path)
{
    loadChunk(path);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    const std::string fullPath = FileUtils::instance().fullPathForFilename(path);
    auto found = m_chunks.find(fullPath);
    if (found == m_chunks.end())
        return;
    // A chunk must not be freed while a channel still mixes it.
    for (size_t channel = 0; channel < m_channelEffect.size(); ++channel)
        if (Mix_GetChunk(static_cast<int>(channel)) == found->second.get())
            Mix_HaltChannel(static_cast<int>(channel));
    m_chunks.erase(found);
}

AudioEngine::EffectId AudioEngine::playEffect(const std::string& path, bool loop)
{
    // Noted before loading, with the path as given, so an effect that cannot be heard is still
    // listed.
    m_playedEffects.push_back(path);
    record(Event::Kind::PlayEffect, path, loop);
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk)
        return kInvalidEffect;
    // For effects the number counts repeats: 0 plays once, -1 loops until halted.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0)
    {
        // Every channel busy: add some and try once more.
        const int count = Mix_AllocateChannels(static_cast<int>(m_channelEffect.size()) * 2);
        // Doubles the table, 16 to 32 for instance, or to whatever count the mixer granted.
        m_channelEffect.resize(static_cast<size_t>(count), kInvalidEffect);
        // New channels start at full volume and need the current setting.
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0)
            return kInvalidEffect;
    }
    // An effect started during a pause waits silently for resumeAll().
    if (m_paused)
        Mix_Pause(channel);
    const EffectId id = m_nextEffectId++;
    // Skips the reserved value when the counter comes round to it, so a real effect never gets the
    // invalid id.
    if (m_nextEffectId == kInvalidEffect)
        m_nextEffectId = 1;
    if (static_cast<size_t>(channel) >= m_channelEffect.size())
        m_channelEffect.resize(static_cast<size_t>(channel) + 1, kInvalidEffect);
    // Overwriting the entry retires the id of the effect that used this channel before.
    m_channelEffect[static_cast<size_t>(channel)] = id;
    return id;
}

// An id is live only while its channel still carries it and is playing. If id 5 ran on channel 2
// and id 9 has since taken that channel, 5 yields -1, so a late stopEffect(5) cannot cut off the
// newer sound.
int AudioEngine::channelOf(EffectId id) const
{
    if (id == kInvalidEffect || !m_deviceOpen)
        return -1;
    for (size_t channel = 0; channel < m_channelEffect.size(); ++channel)
        if (m_channelEffect[channel] == id)
            return Mix_Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
    return -1;
}

void AudioEngine::stopEffect(EffectId id)
{
    record(Event::Kind::StopEffect);
    const int channel = channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

bool AudioEngine::isEffectPlaying(EffectId id) const
{
    // The mixer counts a paused channel as playing, so this stays true during pauseAll().
    return channelOf(id) >= 0;
}

void AudioEngine::stopAllEffects()
{
    record(Event::Kind::StopAllEffects);
    if (m_deviceOpen)
        Mix_HaltChannel(-1);
}

void AudioEngine::pauseAll()
{
    record(Event::Kind::PauseAll);
    // Set even without a device, because sounds started later check it.
    m_paused = true;
    if (!m_deviceOpen)
        return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioEngine::resumeAll()
{
    record(Event::Kind::ResumeAll);
    m_paused = false;
    if (!m_deviceOpen)
        return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void AudioEngine::preloadMusic(const std::string& path)
{
    loadMusic(path);
}

void AudioEngine::playMusic(const std::string& path, bool loop)
{
    record(Event::Kind::PlayMusic, path, loop);
    m_musicPath = path;
    m_musicPlaying = true;
    m_musicLoop = loop;
    // Stays false unless the mixer accepts the music, which tells isMusicPlaying() whether the
    // mixer can be asked.
    m_musicOnDevice = false;
    Mix_Music* music = loadMusic(path);
    // Music counts plays rather than repeats, so once is 1 here where an effect uses 0.
    if (music && Mix_PlayMusic(music, loop ? -1 : 1) == 0)
    {
        m_musicOnDevice = true;
        if (m_paused)
            Mix_PauseMusic();
    }
}

void AudioEngine::stopMusic()
{
    record(Event::Kind::StopMusic, m_musicPath);
    m_musicPlaying = false;
    m_musicOnDevice = false;
    if (m_deviceOpen)
        Mix_HaltMusic();
}

bool AudioEngine::isMusicPlaying() const
{
    if (!m_musicPlaying)
        return false;
    // Only a one-shot on the device can end by itself, so only then is the mixer asked. Looping
    // music, or music that never reached the device, counts as playing until stopMusic() or end().
    if (m_musicOnDevice && !m_musicLoop)
        return Mix_PlayingMusic() != 0;
    return true;
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = clampVolume(volume);
    if (m_deviceOpen)
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

void AudioEngine::setMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    if (m_deviceOpen)
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

// Returns to the state before the first sound, so the next load opens the device again. Volumes,
// the list of played effects and the id counter survive. A repeated call, such as the
// destructor's, finds nothing left to close.
void AudioEngine::end()
{
    if (m_deviceOpen)
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Chunks and music are freed after playback halts and before Mix_CloseAudio(), while the mixer
    // they belong to still exists.
    m_chunks.clear();
    m_music.clear();
    m_channelEffect.clear();
    m_musicPlaying = false;
    m_musicOnDevice = false;
    m_musicPath.clear();
    m_paused = false;
    if (m_deviceOpen)
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_deviceOpen = false;
    m_deviceTried = false;
}

} // namespace eng
