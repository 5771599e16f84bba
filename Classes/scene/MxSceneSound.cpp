/*
 * Copies the volumes from the settings to the audio engine, and loads or unloads a scene's effects
 * around its life.
 */
#include "scene/MxSceneSound.h"

#include "core/MxOption.h"

#include "engine/audio/AudioEngine.h"

void MxSceneSound::ApplyVolumes()
{
    const MxOption* option = MxOption::GetInstance();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.setEffectsVolume(option->GetSoundVolume());
    audio.setMusicVolume(option->GetMusicVolume());
}

void MxSceneSound::PrepareEffects(std::initializer_list<const char*> effects)
{
    ApplyVolumes();
    // Written as a negated comparison, so a NaN volume also counts as silent.
    if (!(MxOption::GetInstance()->GetSoundVolume() > 0.0f))
        return;
    for (const char* effect : effects)
        eng::AudioEngine::instance().preloadEffect(effect);
}

void MxSceneSound::ReleaseEffects(std::initializer_list<const char*> effects)
{
    for (const char* effect : effects)
        eng::AudioEngine::instance().unloadEffect(effect);
}


void MxSceneSound::SetMuted(bool muted)
{
    if (!muted)
    {
        // Reads the settings afresh, so a volume changed while muted takes effect here.
        ApplyVolumes();
        return;
    }
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.setEffectsVolume(0.0f);
    audio.setMusicVolume(0.0f);
}
