#pragma once

#include <initializer_list>

// Sound set-up of a scene being built or left. The engine volumes always follow the settings,
// so a scene built with the sound at 0 stays silent; effects are loaded only while it is above 0.
class MxSceneSound
{
public:
    // Effects volume from SoundVolume, music volume from MusicVolume.
    static void ApplyVolumes();
    // ApplyVolumes, then preloads the effects when SoundVolume is above 0.
    static void PrepareEffects(std::initializer_list<const char*> effects);
    // Muted: both volumes 0; not muted: the volumes from the settings, which muting never changes.
    static void SetMuted(bool muted);
    // Unloads the effects (harmless for those never loaded).
    static void ReleaseEffects(std::initializer_list<const char*> effects);
};
