/*
 * Paints the pictures of a yut board game with cairo and synthesises its sounds. Each drawing
 * function returns a finished canvas, which MakeYutResources writes as a PNG of its own, except
 * the season emblems, which share one sprite sheet. Stick knocks and animal calls are computed
 * into sample buffers, levelled, faded at the edges and written as MP3. The functions share no
 * changing state, so the order of the writes does not matter, and one failed write makes the final
 * result false without stopping the others.
 */
#include "scenes/YutResources.h"

#include "pictures/Drawing.h"
#include "sheet/SpriteSheet.h"
#include "sound/Audio.h"
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "bull/MxBullResources.h"

namespace assetgen {

namespace {

const double kPi = 3.14159265358979323846;

// Takes over the caller's reference to the pattern, which must not be used afterwards; the context
// holds its own reference while the pattern is its source. cairo_fill also clears the current
// path, so a caller that wants an outline has to build the path again.
void Fill(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// Hanji paper board with the yut paths: the square ring and both diagonals.
Canvas DrawYutBoard()
{
    // Board coordinates run from -250 to 250 around the centre at 290, which leaves a 40 pixel
    // margin: enough for the largest disc, radius 26, on a corner.
    Canvas c(580, 580);
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 4, 4, 572, 572, 24);
    cairo_pattern_t* paper = cairo_pattern_create_radial(230, 220, 40, 290, 290, 420);
    AddStop(paper, 0, Hex(0xF4E3C0));
    AddStop(paper, 1, Hex(0xC9A66E));
    Fill(cr, paper);
    RoundedRectPath(cr, 4, 4, 572, 572, 24);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 1);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Board point (x, y up) to canvas.
    auto at = [](double x, double y) { return std::pair<double, double>(290 + x, 290 - y); };
    cairo_set_source_rgba(cr, 0.45, 0.25, 0.1, 0.85);
    cairo_set_line_width(cr, 5);
    // Corners in order around the square, so neighbours in the list share a side and entries two
    // apart are opposite corners. The first, (250, -250), lands on canvas (540, 540), the bottom
    // right.
    const double ring[][2] = {{250, -250}, {250, 250}, {-250, 250}, {-250, -250}};
    for (int k = 0; k < 4; ++k) {
        auto a = at(ring[k][0], ring[k][1]);
        // The remainder closes the ring: for k = 3 the side runs from the last corner back to the
        // first.
        auto b = at(ring[(k + 1) % 4][0], ring[(k + 1) % 4][1]);
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, b.first, b.second);
    }
    for (int k = 0; k < 2; ++k) {
        auto a = at(ring[k][0], ring[k][1]);
        auto b = at(ring[k + 2][0], ring[k + 2][1]);
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, b.first, b.second);
    }
    // All six lines are stroked as one path. Stroked one by one, the 0.85 alpha would add up and
    // darken the places where they meet or cross.
    cairo_stroke(cr);
    // The 29 points: corners and centre large, the others small.
    const double points[][2] = {{250, -250}, {250, -150}, {250, -50},  {250, 50},   {250, 150},  {250, 250},
                                {150, 250},  {50, 250},   {-50, 250},  {-150, 250}, {-250, 250}, {-250, 150},
                                {-250, 50},  {-250, -50}, {-250, -150}, {-250, -250}, {-150, -250}, {-50, -250},
                                {50, -250},  {150, -250}, {165, 165},  {85, 85},   {0, 0},      {-85, -85},
                                {-165, -165}, {-165, 165}, {-85, 85},  {85, -85},  {165, -165}};
    // The discs come after the lines so that they cover the line ends and crossings.
    for (int p = 0; p < 29; ++p) {
        auto a = at(points[p][0], points[p][1]);
        const bool big = p % 5 == 0 || p == 22;
        const double r = big ? 26 : 17;
        GlossyDisc(cr, a.first, a.second, r, Hex(big ? 0xE86A4A : 0xF2D28A), Hex(big ? 0xB03A22 : 0xC99A45),
                   Hex(big ? 0x6A1A0A : 0x7A5320), 0.5);
    }
    return c;
}

// A season emblem: a soft disc with its sign (blossom, sun, leaf, snowflake).
Canvas DrawSeason(int season)
{
    // The season indexes the colour table directly, so it must be 0 to 3: spring, summer, autumn,
    // winter, as in the name list of MakeYutResources.
    Canvas c(110, 110);
    cairo_t* cr = c.Cr();
    const uint32_t colours[][2] = {{0xF7B6D2, 0xC2185B}, {0xFFE082, 0xF57F17}, {0xFFAB91, 0xBF360C}, {0xE3F2FD, 0x1565C0}};
    cairo_arc(cr, 55, 55, 50, 0, 2 * kPi);
    cairo_pattern_t* body = cairo_pattern_create_radial(40, 40, 5, 55, 55, 52);
    AddStop(body, 0, Hex(colours[season][0]));
    // The outer stop is the same colour with zero alpha, so the disc melts into the background
    // instead of ending in a hard rim.
    AddStop(body, 1, Hex(colours[season][0], 0.0));
    Fill(cr, body);
    const Rgba ink = Hex(colours[season][1]);
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.9);
    // Winter gets six spokes 60 degrees apart; the other seasons get five blobs 72 degrees apart.
    for (int k = 0; k < (season == 3 ? 6 : 5); ++k) {
        const double a = 2 * kPi * k / (season == 3 ? 6 : 5);
        if (season == 3) {
            SetIconStroke(cr, 5);
            cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.9);
            cairo_move_to(cr, 55, 55);
            cairo_line_to(cr, 55 + 34 * std::cos(a), 55 + 34 * std::sin(a));
            cairo_stroke(cr);
        } else {
            cairo_save(cr);
            cairo_translate(cr, 55 + 18 * std::cos(a), 55 + 18 * std::sin(a));
            cairo_rotate(cr, a);
            // The axes are already turned by a, so the stretch points away from the centre. A
            // radius of 12 becomes a petal 19.2 by 12 that reaches 18 + 19.2 = 37.2 pixels out; in
            // summer the blob stays round.
            cairo_scale(cr, season == 1 ? 1.0 : 1.6, 1.0);
            cairo_arc(cr, 0, 0, season == 1 ? 9 : 12, 0, 2 * kPi);
            // Restoring before the fill keeps the petal's shape, because cairo stores path points
            // already transformed and the path is not part of the saved state.
            cairo_restore(cr);
            cairo_fill(cr);
        }
    }
    // In summer this disc of radius 20 covers most of the blobs, which reach out to 18 + 9 = 27,
    // so only their outer edges show around it.
    cairo_arc(cr, 55, 55, season == 1 ? 20 : 9, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 1);
    cairo_fill(cr);
    return c;
}

// A wooden plate (start, arrived, goal, result words); the program writes the word on it in the
// player's language.
Canvas DrawPlate(int w, int h, uint32_t light, uint32_t dark)
{
    Canvas c(w, h);
    cairo_t* cr = c.Cr();
    // The inset of 2 leaves room for the outline, which is 2 wide and lies half outside the path.
    // The corner radius follows the height: 50 high gives 15.
    RoundedRectPath(cr, 2, 2, w - 4, h - 4, h * 0.3);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h);
    AddStop(body, 0, Hex(light));
    AddStop(body, 1, Hex(dark));
    Fill(cr, body);
    RoundedRectPath(cr, 2, 2, w - 4, h - 4, h * 0.3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

// A ring marking a reachable point.
Canvas DrawMoveTarget()
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    for (int k = 0; k < 4; ++k) {
        // Each arc is cut by 0.2 radians at both ends, leaving gaps of 0.4, about 23 degrees,
        // between the four. The stroke inside the loop empties the path; otherwise cairo would
        // join one arc to the next with a straight line.
        cairo_arc(cr, 30, 30, 24, k * kPi / 2 + 0.2, k * kPi / 2 + kPi / 2 - 0.2);
        cairo_set_source_rgba(cr, 1, 0.9, 0.1, 0.95);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 30, 30, 12, 0, 2 * kPi);
    cairo_pattern_t* dot = cairo_pattern_create_radial(27, 27, 1, 30, 30, 12);
    AddStop(dot, 0, Hex(0xFFFFFF, 0.9));
    AddStop(dot, 1, Hex(0xFFC107, 0.4));
    Fill(cr, dot);
    return c;
}

// The seat's tray for its four pieces (white, tinted per seat).
Canvas DrawUnitBoard()
{
    Canvas c(150, 150);
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 4, 4, 142, 142, 22);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 150, 150);
    AddStop(body, 0, Hex(0xFFFFFF, 0.85));
    AddStop(body, 1, Hex(0x9E9E9E, 0.85));
    Fill(cr, body);
    for (int k = 0; k < 4; ++k) {
        // The remainder gives the column and the integer division the row: k = 2 sits at (40,
        // 110), k = 3 at (110, 110).
        cairo_arc(cr, 40 + 70 * (k % 2), 40 + 70 * (k / 2), 26, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
    }
    return c;
}

// An animal call: a buzzy voice gliding between two pitches, with vibrato and a nasal band.
AudioBuffer AnimalCall(double seconds, double fromHz, double toHz, double buzz, double vibrato)
{
    AudioBuffer out;
    const long frames = static_cast<long>(seconds * kSampleRate);
    out.samples.resize(static_cast<size_t>(frames));
    double phase = 0;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double u = t / seconds;
        // The quarter sine makes the pitch move quickly at first and settle towards the end: from
        // 520 to 380 Hz it is already near 421 halfway, before vibrato. Vibrato is a rate in Hz
        // that sways the pitch by 3 percent; 0 switches it off.
        const double hz = (fromHz + (toHz - fromHz) * std::sin(kPi * u * 0.5)) * (1 + 0.03 * std::sin(2 * kPi * vibrato * t));
        phase += 2 * kPi * hz / kSampleRate;
        // Eight harmonics, each weaker by a power of buzz and by its number: with buzz 0.85 the
        // second has 0.85 / 2 = 0.425 of the first. A higher buzz keeps more of the upper ones and
        // sounds rougher.
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(h * phase) * std::pow(buzz, h - 1) / h;
        // The hump falls to zero at u = 1 / 1.2, about 0.83, and min holds it there, so the last
        // sixth is silent rather than going negative. The second factor softens the first tenth.
        const double env = std::sin(kPi * std::min(1.0, u * 1.2)) * (u < 0.1 ? u / 0.1 : 1.0);
        out.samples[static_cast<size_t>(i)] = static_cast<float>(env * v);
    }
    Normalize(out, 0.8);
    FadeEdges(out, 0.005, 0.04);
    return out;
}

// Four wooden sticks landing: short hollow knocks at uneven times.
AudioBuffer StickClatter()
{
    AudioBuffer out;
    const long frames = static_cast<long>(0.6 * kSampleRate);
    // Starts from silence because the knocks are added on top of each other; a new one begins
    // while the last still rings.
    out.samples.assign(static_cast<size_t>(frames), 0.0f);
    const double hits[] = {0.0, 0.07, 0.11, 0.19, 0.26, 0.33, 0.41};
    const double tones[] = {820, 640, 930, 710, 560, 880, 760};
    for (int k = 0; k < 7; ++k)
        for (long i = static_cast<long>(hits[k] * kSampleRate); i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate - hits[k];
            const double amp = (1.0 - k * 0.1) * std::exp(-t / 0.03);
            // Below this level a knock is inaudible, so the rest is skipped; the first knock gets
            // there after about 0.28 seconds.
            if (amp < 1e-4)
                break;
            // The overtone at 2.7 times the pitch is not a whole multiple, which makes the knock
            // sound struck rather than sung.
            out.samples[static_cast<size_t>(i)] += static_cast<float>(
                amp * (std::sin(2 * kPi * tones[k] * t) + 0.4 * std::sin(2 * kPi * tones[k] * 2.7 * t)));
        }
    Normalize(out, 0.8);
    FadeEdges(out, 0.001, 0.05);
    return out;
}

// Both lists are read with the same index and must stay in step. They differ at index 4, where the
// sign files use youx and the mark file yut.
const char* const g_SignName[] = {"back_do", "do", "gae", "gul", "youx", "mo"};
const char* const g_MarkName[] = {"back_do", "do", "gae", "gul", "yut", "mo"};

} // namespace

bool MakeYutResources(const OutputDir& out)
{
    bool ok = DrawYutBoard().WritePng(out.Prepare(MxBullRes::kPictureBoard));
    SpriteSheet sheet;
    const char* const seasons[] = {"spring", "summer", "autumn", "winter"};
    // The index picks both the name and the drawing, and the frame names carry the full
    // graphic/bull/ path.
    for (int k = 0; k < 4; ++k)
        sheet.Add(std::string("graphic/bull/") + seasons[k] + ".png", DrawSeason(k));
    ok = sheet.Write(out, std::string("graphic/") + MxBullRes::kSheetBull, "bull.png") && ok;
    ok = DrawPlate(110, 50, 0xFFD54F, 0xE65100).WritePng(out.Prepare(MxBullRes::kPictureMoveGoal)) && ok;
    ok = DrawPlate(120, 46, 0x81C784, 0x1B5E20).WritePng(out.Prepare(MxBullRes::kPictureSignStart)) && ok;
    ok = DrawPlate(150, 46, 0x64B5F6, 0x0D47A1).WritePng(out.Prepare(MxBullRes::kPictureSignArrived)) && ok;
    ok = DrawUnitBoard().WritePng(out.Prepare(MxBullRes::kPictureUnitBoard)) && ok;
    for (int r = 0; r < 6; ++r) {
        // Each throw result gets a bright plate and a grey one with the suffix _off, both 60 by
        // 56.
        const std::string sign = std::string("graphic/bull/sign_") + g_SignName[r];
        ok = DrawPlate(60, 56, 0xFFE082, 0xE65100).WritePng(out.Prepare(sign + ".png")) && ok;
        ok = DrawPlate(60, 56, 0x9E9E9E, 0x424242).WritePng(out.Prepare(sign + "_off.png")) && ok;
        // Nothing is painted on the mark canvases, here or after the loop; these files settle only
        // the name and the size.
        ok = Canvas(70, 30).WritePng(out.Prepare(std::string("graphic/bull/mark_") + g_MarkName[r] + ".png")) && ok;
    }
    ok = Canvas(420, 80).WritePng(out.Prepare(MxBullRes::kPictureMarkOnemoretime)) && ok;
    ok = Canvas(300, 80).WritePng(out.Prepare(MxBullRes::kPictureMarkArrived)) && ok;
    ok = Canvas(320, 80).WritePng(out.Prepare(MxBullRes::kPictureMarkComplete)) && ok;
    ok = DrawMoveTarget().WritePng(out.Prepare(MxBullRes::kPictureMoveTarget)) && ok;
    ok = WriteMp3(out.Prepare(MxBullRes::kSoundStickThrow), StickClatter(), 96) && ok;
    ok = WriteMp3(out.Prepare(MxBullRes::kSoundPig), AnimalCall(0.45, 520, 380, 0.85, 28), 96) && ok;
    ok = WriteMp3(out.Prepare(MxBullRes::kSoundDog), AnimalCall(0.25, 600, 420, 0.7, 0), 96) && ok;
    ok = WriteMp3(out.Prepare(MxBullRes::kSoundCow), AnimalCall(1.0, 140, 110, 0.8, 5), 96) && ok;
    ok = WriteMp3(out.Prepare(MxBullRes::kSoundHorse), AnimalCall(0.8, 900, 500, 0.6, 14), 96) && ok;
    return ok;
}

} // namespace assetgen
