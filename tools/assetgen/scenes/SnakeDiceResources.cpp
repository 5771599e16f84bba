/*
 * Draws the pictures for the snake-dice board, gathers most of them into two sprite sheets, writes
 * the rest as single PNG files and synthesises the sounds as MP3. MakeSnakeDiceResources drives it
 * all: canvases go into a SpriteSheet or straight to WritePng, then WriteSounds handles the audio.
 * Sweep is the base of the pitched sounds, and Notes and Siren join its buffers end to end, while
 * Fizzle filters noise instead. The success of each write is folded into the one bool that is
 * returned.
 */
#include "scenes/SnakeDiceResources.h"

#include "scenes/RunmanPictures.h"
#include "scenes/SnakeDicePictures.h"
#include "sheet/SpriteSheet.h"
#include "sound/Audio.h"

#include <cmath>
#include <functional>
#include <string>

namespace assetgen {

namespace {

// Each string is used twice, as the name DrawSnakeMark looks up and as the frame's name in the
// sheet, so a spelling changed here has to change wherever it is looked up.
const char* const g_MarkFrames[] = {"sd_bomb.png",     "sd_question.png",  "sd_question_board.png", "sd_wing.png",
                                    "sd_shield.png",   "sd_injury.png",    "sd_snake.png",          "sd_laddder.png",
                                    "sd_snake_body.png", "sd_ladder_body.png", "sd_goal.png",       "sd_dice_zone.png"};
const char* const g_PodiumFrames[] = {"sd_rank_stand.png", "sd_1st.png",    "sd_laurel.png",
                                      "sd_ambulance.png",  "sd_select.png"};

// A tone whose pitch runs from `fromHz` to `toHz`, shaped by `envelope(t / seconds)`.
AudioBuffer Sweep(double seconds, double fromHz, double toHz, const std::function<double(double)>& envelope,
                  double buzz = 0.0)
{
    AudioBuffer out;
    const long frames = static_cast<long>(seconds * kSampleRate);
    out.samples.resize(static_cast<size_t>(frames));
    // The phase is summed step by step because the pitch moves. Taking the sine of pitch times
    // time would overshoot: a sweep from 300 to 1200 Hz would end sounding like 2100 Hz.
    double phase = 0;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        phase += 2 * M_PI * (fromHz + (toHz - fromHz) * t) / kSampleRate;
        // `buzz` is the strength of the third harmonic. The sum can pass 1, for instance with a
        // buzz of 0.5, so the level is settled only after the loop.
        const double tone = std::sin(phase) + buzz * std::sin(3 * phase);
        out.samples[static_cast<size_t>(i)] = static_cast<float>(envelope(t) * tone);
    }
    Normalize(out, 0.8);
    FadeEdges(out, 0.003, 0.03);
    return out;
}

// Notes of equal length, `hz` one after another.
AudioBuffer Notes(std::initializer_list<double> hz, double each)
{
    AudioBuffer out;
    for (double f : hz) {
        // Equal start and end pitches make a steady tone. Sweep fades the edges of each note, so
        // the joins do not click.
        AudioBuffer note = Sweep(each, f, f, [](double t) { return std::exp(-3 * t); }, 0.2);
        out.samples.insert(out.samples.end(), note.samples.begin(), note.samples.end());
    }
    return out;
}

AudioBuffer Siren()
{
    AudioBuffer out;
    for (int k = 0; k < 3; ++k)
        for (double f : {960.0, 720.0}) {
            AudioBuffer note = Sweep(0.3, f, f, [](double) { return 0.7; }, 0.3);
            out.samples.insert(out.samples.end(), note.samples.begin(), note.samples.end());
        }
    // This fade spans the whole clip, on top of the short fades each of the six notes already has.
    FadeEdges(out, 0.05, 0.2);
    return out;
}

// A falling noise burst: a fizzled fuse.
AudioBuffer Fizzle()
{
    AudioBuffer out;
    const long frames = static_cast<long>(0.6 * kSampleRate);
    out.samples.resize(static_cast<size_t>(frames));
    // A fixed seed gives the same noise on every run.
    uint32_t seed = 12345;
    double low = 0;
    for (long i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, so the quotient runs from 0 to just under 2 and the
        // noise from -1 to just under 1.
        const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        // A one-pole low-pass: each sample moves a fifth of the way to the noise, which dulls the
        // hiss.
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
    bool ok = WriteMp3(out.Prepare("sound/levelup.mp3"), Notes({523.3, 659.3, 784.0, 1046.5}, 0.12), 96);
    // The write stands left of `&& ok` so that it still runs after an earlier failure; the other
    // way round, the first failure would skip the remaining files.
    ok = WriteMp3(out.Prepare("sound/leveldown.mp3"), Sweep(0.7, 700, 160, bell, 0.4), 96) && ok;
    ok = WriteMp3(out.Prepare("sound/iya.mp3"), Sweep(0.35, 420, 880, [](double t) { return std::sin(M_PI * t); }, 0.5), 96) && ok;
    ok = WriteMp3(out.Prepare("sound/ambulance.mp3"), Siren(), 96) && ok;
    ok = WriteMp3(out.Prepare("sound/question_move.mp3"), Sweep(0.4, 300, 1200, [](double t) { return 1 - t; }), 96) && ok;
    ok = WriteMp3(out.Prepare("sound/bomb_fail.mp3"), Fizzle(), 96) && ok;
    ok = WriteMp3(out.Prepare("sound/shield.mp3"), Notes({1318.5, 1760.0}, 0.18), 96) && ok;
    return ok;
}

} // namespace

bool MakeSnakeDiceResources(const OutputDir& out)
{
    SpriteSheet marks;
    for (const char* name : g_MarkFrames)
        marks.Add(name, DrawSnakeMark(name));
    bool ok = marks.Write(out, "graphic/snake_dice/snake_dice.plist", "snake_dice.png");

    SpriteSheet podium;
    for (const char* name : g_PodiumFrames)
        podium.Add(name, DrawSnakeMark(name));
    podium.Add("board_tile01.png", DrawSnakeTile(false));
    podium.Add("board_tile04.png", DrawSnakeTile(true));
    ok = podium.Write(out, "graphic/snake_dice/snake_dice2.plist", "snake_dice2.png") && ok;

    for (const char* name : {"trap.png", "spear.png", "gripspear.png"})
        ok = DrawSnakeMark(name).WritePng(out.Prepare(std::string("graphic/snake_dice/") + name)) && ok;
    ok = DrawRunmanFlag(0xf4f4f4).WritePng(out.Prepare("graphic/snake_dice/flag_white.png")) && ok;
    ok = DrawRunmanPawn(0xf4f4f4).WritePng(out.Prepare("graphic/common/unit_white.png")) && ok;
    return WriteSounds(out) && ok;
}

} // namespace assetgen
