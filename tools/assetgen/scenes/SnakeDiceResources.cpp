/*
 * Produces the pictures and short sound effects of a snakes-and-ladders board game. Frames are
 * drawn by name, gathered into two sprite sheets and written with their frame lists, while a few
 * pictures go out as single PNG files. The sounds are computed sample by sample: Sweep makes one
 * gliding tone, Notes and Siren chain several of them, and Fizzle shapes filtered noise. Success
 * of all the writes is folded into one flag for the caller.
 */
#include "scenes/SnakeDiceResources.h"

#include "scenes/RunmanPictures.h"
#include "scenes/SnakeDicePictures.h"
#include "sheet/SpriteSheet.h"
#include "sound/Audio.h"

#include <cmath>
#include <functional>
#include <string>
#include "core/MxSharedResources.h"
#include "snake_dice/MxSnakeDiceResources.h"

namespace assetgen {

namespace {

// Each name serves twice: DrawSnakeMark picks the picture by it, and the sheet stores the frame
// under it. A name DrawSnakeMark does not know yields an empty canvas, not an error.
const char* const g_MarkFrames[] = {MxSnakeDiceRes::kFrameSdBomb,     MxSnakeDiceRes::kFrameSdQuestion,  MxSnakeDiceRes::kFrameSdQuestionBoard, MxSnakeDiceRes::kFrameSdWing,
                                    MxSnakeDiceRes::kFrameSdShield,   MxSnakeDiceRes::kFrameSdInjury,    MxSnakeDiceRes::kFrameSdSnake,          MxSnakeDiceRes::kFrameSdLaddder,
                                    MxSnakeDiceRes::kFrameSdSnakeBody, MxSnakeDiceRes::kFrameSdLadderBody, MxSnakeDiceRes::kFrameSdGoal,       MxSnakeDiceRes::kFrameSdDiceZone};
const char* const g_PodiumFrames[] = {MxSnakeDiceRes::kFrameSdRankStand, MxSnakeDiceRes::kFrameSd1st,    MxSnakeDiceRes::kFrameSdLaurel,
                                      MxSnakeDiceRes::kFrameSdAmbulance,  MxSnakeDiceRes::kFrameSdSelect};

// A tone whose pitch runs from `fromHz` to `toHz`, shaped by `envelope(t / seconds)`.
AudioBuffer Sweep(double seconds, double fromHz, double toHz, const std::function<double(double)>& envelope,
                  double buzz = 0.0)
{
    AudioBuffer out;
    const long frames = static_cast<long>(seconds * kSampleRate);
    out.samples.resize(static_cast<size_t>(frames));
    double phase = 0;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        // The phase is summed step by step because the pitch moves; sin(2 * pi * hz * time) with a
        // changing hz would glide at the wrong rate. Going from 700 to 160 Hz, the midpoint is at
        // 430 Hz and advances about 0.061 radians per sample.
        phase += 2 * M_PI * (fromHz + (toHz - fromHz) * t) / kSampleRate;
        const double tone = std::sin(phase) + buzz * std::sin(3 * phase);
        out.samples[static_cast<size_t>(i)] = static_cast<float>(envelope(t) * tone);
    }
    // With buzz the tone can exceed 1, so the level is set here. This also means only the shape of
    // the envelope counts: a constant 0.7 still ends with a peak of 0.8.
    Normalize(out, 0.8);
    FadeEdges(out, 0.003, 0.03);
    return out;
}

// Notes of equal length, `hz` one after another.
AudioBuffer Notes(std::initializer_list<double> hz, double each)
{
    AudioBuffer out;
    for (double f : hz) {
        // Equal start and end pitch turns the sweep into a steady note. Each note arrives with its
        // own faded edges, so the notes can be joined without clicks.
        AudioBuffer note = Sweep(each, f, f, [](double t) { return std::exp(-3 * t); }, 0.2);
        out.samples.insert(out.samples.end(), note.samples.begin(), note.samples.end());
    }
    return out;
}

AudioBuffer Siren()
{
    AudioBuffer out;
    // Three rounds of two 0.3 second notes give 1.8 seconds in all.
    for (int k = 0; k < 3; ++k)
        for (double f : {960.0, 720.0}) {
            AudioBuffer note = Sweep(0.3, f, f, [](double) { return 0.7; }, 0.3);
            out.samples.insert(out.samples.end(), note.samples.begin(), note.samples.end());
        }
    FadeEdges(out, 0.05, 0.2);
    return out;
}

// A falling noise burst: a fizzled fuse.
AudioBuffer Fizzle()
{
    AudioBuffer out;
    const long frames = static_cast<long>(0.6 * kSampleRate);
    out.samples.resize(static_cast<size_t>(frames));
    uint32_t seed = 12345;
    double low = 0;
    for (long i = 0; i < frames; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the fixed seed gives the same
        // noise on every run.
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, 0 to 16777215; dividing by 2^23 and subtracting 1 maps them to
        // [-1, 1).
        const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        // One-pole low-pass: the value moves a fifth of the way to the new noise sample, which
        // dulls the hiss.
        low += 0.2 * (noise - low);
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        out.samples[static_cast<size_t>(i)] = static_cast<float>(low * (1 - t) * (1 - t));
    }
    Normalize(out, 0.6);
    FadeEdges(out, 0.003, 0.05);
    return out;
}

bool WriteSounds(const OutputDir& out)
{
    const auto bell = [](double t) { return std::exp(-4 * t); };
    bool ok = WriteMp3(out.Prepare(MxRes::kSoundLevelup), Notes({523.3, 659.3, 784.0, 1046.5}, 0.12), 96);
    // The write stands left of && so that it runs even when ok is already false; swapped, one
    // failure would skip the sounds after it.
    ok = WriteMp3(out.Prepare(MxRes::kSoundLeveldown), Sweep(0.7, 700, 160, bell, 0.4), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundIya), Sweep(0.35, 420, 880, [](double t) { return std::sin(M_PI * t); }, 0.5), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundAmbulance), Siren(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundQuestionMove), Sweep(0.4, 300, 1200, [](double t) { return 1 - t; }), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundBombFail), Fizzle(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxRes::kSoundShield), Notes({1318.5, 1760.0}, 0.18), 96) && ok;
    return ok;
}

} // namespace

bool MakeSnakeDiceResources(const OutputDir& out)
{
    SpriteSheet marks;
    for (const char* name : g_MarkFrames)
        marks.Add(name, DrawSnakeMark(name));
    bool ok = marks.Write(out, std::string("graphic/") + MxSnakeDiceRes::kSheetSnakeDice, "snake_dice.png");

    SpriteSheet podium;
    for (const char* name : g_PodiumFrames)
        podium.Add(name, DrawSnakeMark(name));
    podium.Add(MxSnakeDiceRes::kFrameBoardTile01, DrawSnakeTile(false));
    podium.Add(MxSnakeDiceRes::kFrameBoardTile04, DrawSnakeTile(true));
    ok = podium.Write(out, std::string("graphic/") + MxSnakeDiceRes::kSheetSnakeDice2, "snake_dice2.png") && ok;

    for (const char* name : {"trap.png", "spear.png", "gripspear.png"})
        ok = DrawSnakeMark(name).WritePng(out.Prepare(std::string("graphic/snake_dice/") + name)) && ok;
    ok = DrawRunmanFlag(0xf4f4f4).WritePng(out.Prepare(MxSnakeDiceRes::kPictureFlagWhite)) && ok;
    ok = DrawRunmanPawn(0xf4f4f4).WritePng(out.Prepare(MxSnakeDiceRes::kPictureUnitWhite)) && ok;
    // WriteSounds comes first for the same reason: a failed picture must not suppress the sounds.
    return WriteSounds(out) && ok;
}

} // namespace assetgen
