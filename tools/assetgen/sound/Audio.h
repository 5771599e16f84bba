#pragma once
// Sample buffers and the two writers: 16-bit PCM WAV and MP3 (libmp3lame).
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct AudioBuffer {
    int channels = 1;
    std::vector<float> samples; // interleaved, nominally in [-1, 1]

    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Scales so that the loudest sample reaches `peak`.
void Normalize(AudioBuffer& buffer, double peak);
// Short fades against clicks at the start and the end.
void FadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);

bool WriteWav(const std::string& path, const AudioBuffer& buffer);
// Constant bit rate with an Info/LAME tag, so players that honour it loop without a gap.
bool WriteMp3(const std::string& path, const AudioBuffer& buffer, int kbps);

} // namespace assetgen
