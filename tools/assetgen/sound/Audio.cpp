/*
 * Scales and fades float samples in place, then converts them to 16-bit integers and writes them
 * as WAV or MP3. Both writers convert through ToPcm, which clips, so levels have to be brought
 * into range with Normalize beforehand. Each writer builds the complete file in memory and passes
 * it to WriteBytes in one call.
 */
#include "sound/Audio.h"

#include "core/OutputDir.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace assetgen {

void Normalize(AudioBuffer& buffer, double peak)
{
    float loudest = 0;
    for (float s : buffer.samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer stays as it is, which also avoids dividing by zero below.
    if (loudest <= 0)
        return;
    // One gain for all channels keeps the stereo balance; a loudest sample of 0.5 and a peak of
    // 0.8 give 1.6.
    const float gain = static_cast<float>(peak) / loudest;
    for (float& s : buffer.samples)
        s *= gain;
}

void FadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds)
{
    const size_t frames = buffer.Frames();
    const size_t in = std::min(frames, static_cast<size_t>(fadeInSeconds * kSampleRate));
    const size_t out = std::min(frames, static_cast<size_t>(fadeOutSeconds * kSampleRate));
    // The fades are linear and reach exactly zero on the first and last frame: with in = 4 the
    // gains start 0, 0.25, 0.5, 0.75, and with out = 4 they end 0.75, 0.5, 0.25, 0. Where the two
    // overlap in a short buffer, the smaller gain wins. A length of zero never enters its branch,
    // so nothing is divided by it.
    for (size_t f = 0; f < frames; ++f) {
        double g = 1.0;
        if (f < in)
            g = static_cast<double>(f) / static_cast<double>(in);
        if (frames - f <= out)
            g = std::min(g, static_cast<double>(frames - f - 1) / static_cast<double>(out));
        for (int c = 0; c < buffer.channels; ++c)
            buffer.samples[f * static_cast<size_t>(buffer.channels) + static_cast<size_t>(c)] *= static_cast<float>(g);
    }
}

namespace {

// Scaling by 32767 on both sides keeps the range symmetric: 1.5 becomes 32767 and -1 becomes
// -32767.
int16_t ToPcm(float s)
{
    const float c = std::clamp(s, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}

// RIFF numbers are little-endian, so 44100 (0xAC44) is stored as 44 AC.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

bool WriteWav(const std::string& path, const AudioBuffer& buffer)
{
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(buffer.channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own field and the tag before it, hence 44 - 8 = 36 header bytes
    // plus the data. One second of mono gives 88200 + 36 = 88236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : buffer.samples)
        Put16(out, static_cast<uint16_t>(ToPcm(s)));
    return WriteBytes(path, out.data(), out.size());
}

bool WriteMp3(const std::string& path, const AudioBuffer& buffer, int kbps)
{
    lame_global_flags* gf = lame_init();
    if (!gf)
        return false;
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, buffer.channels);
    lame_set_mode(gf, buffer.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);
    // All settings must be in place before this call, and from here on each way out has to close
    // the encoder.
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }

    const size_t frames = buffer.Frames();
    // LAME takes one array per channel, so interleaved samples are split and mono is copied to
    // both sides.
    std::vector<short> left(frames), right(frames);
    for (size_t f = 0; f < frames; ++f) {
        left[f] = ToPcm(buffer.samples[f * static_cast<size_t>(buffer.channels)]);
        right[f] = buffer.channels > 1 ? ToPcm(buffer.samples[f * 2 + 1]) : left[f];
    }
    std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 * 2);
    int written = 0;
    const size_t chunk = 8192;
    for (size_t pos = 0; pos < frames; pos += chunk) {
        const int n = static_cast<int>(std::min(chunk, frames - pos));
        // LAME's worst case for n samples is 1.25 n + 7200 bytes, so a chunk of 8192 needs 17440
        // bytes free.
        if (mp3.size() - static_cast<size_t>(written) < static_cast<size_t>(n) * 5 / 4 + 7200)
            mp3.resize(mp3.size() * 2);
        const int r = lame_encode_buffer(gf, left.data() + pos, right.data() + pos, n,
                                         mp3.data() + written, static_cast<int>(mp3.size()) - written);
        if (r < 0) {
            lame_close(gf);
            return false;
        }
        written += r;
    }
    mp3.resize(static_cast<size_t>(written) + 7200);
    const int tail = lame_encode_flush(gf, mp3.data() + written, 7200);
    if (tail < 0) {
        lame_close(gf);
        return false;
    }
    written += tail;
    mp3.resize(static_cast<size_t>(written));
    // The encoder left room for the Info/LAME frame (delay and padding) at the start.
    unsigned char tag[2880];
    // The tag describes the finished stream, so it is fetched after the flush and before the
    // encoder is closed. It overwrites the reserved first frame, leaving the file size unchanged.
    const size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= mp3.size())
        std::memcpy(mp3.data(), tag, tagSize);
    lame_close(gf);
    return WriteBytes(path, mp3.data(), mp3.size());
}

} // namespace assetgen
