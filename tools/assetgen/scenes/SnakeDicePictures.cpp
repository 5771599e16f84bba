/*
 * Paints the board tiles and the marks of the snake dice game with cairo, each on a fresh Canvas
 * returned to the caller. DrawSnakeMark is the way in for the marks: it compares a frame name and
 * hands over to one painter. The painters share no state, but they rely on one habit of the
 * helpers: Fill and RadialFill keep the current path, while Outline uses it up. So a shape is
 * normally filled, then outlined, and a shape left without an outline needs cairo_new_path before
 * the next one.
 */
#include "scenes/SnakeDicePictures.h"

#include "pictures/Drawing.h"

#include <cmath>
#include "snake_dice/MxSnakeDiceResources.h"

namespace assetgen {

namespace {

// Keeps the path so that Outline can trace the same shape. Without an Outline or cairo_new_path
// afterwards, the next shape is added to this one and both get painted.
void Fill(cairo_t* cr, const Rgba& c)
{
    SetSource(cr, c);
    cairo_fill_preserve(cr);
}

// Ends the shape, since cairo_stroke clears the path. The line is centred on the edge, so half of
// `width` covers the fill and half lies outside it.
void Outline(cairo_t* cr, const Rgba& c, double width)
{
    SetSource(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Makes a disc look round by moving the light spot up and left by 0.35 of the radius. With r = 24
// the spot lies 8.4 off centre and is 2.4 in radius. The pattern can be destroyed here because the
// context holds its own reference.
void RadialFill(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& dark)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    AddStop(p, 0, light);
    AddStop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Nearly all measures are shares of `size`, so the shape scales as a whole, while line widths stay
// fixed. At 56 the ball has a radius of about 19 and its centre near 25, 32.
Canvas Bomb(double size)
{
    Canvas c(static_cast<int>(size), static_cast<int>(size));
    cairo_t* cr = c.Cr();
    const double r = size * 0.34;
    const double cx = size * 0.45, cy = size * 0.58;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    RadialFill(cr, cx, cy, r, Hex(0x7a7f8a), Hex(0x101216));
    Outline(cr, Hex(0x000000, 0.8), 1.5);
    RoundedRectPath(cr, cx + r * 0.35, cy - r * 1.2, r * 0.5, r * 0.45, 2);
    Fill(cr, Hex(0x5a5f66));
    Outline(cr, Hex(0x202226), 1);
    cairo_move_to(cr, cx + r * 0.6, cy - r * 1.2);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.6, cx + r * 1.1, cy - r * 1.4, cx + r * 1.2, cy - r * 1.7);
    Outline(cr, Hex(0xc8a060), 2);
    StarPath(cr, cx + r * 1.22, cy - r * 1.72, 8, size * 0.1, size * 0.04);
    Fill(cr, Hex(0xffd040));
    // The star was filled but not outlined, so its path is still there. Without this the
    // highlight's arc would join it and the star would be painted over in pale white.
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.18, 0, 2 * M_PI);
    SetSource(cr, Hex(0xffffff, 0.55));
    cairo_fill(cr);
    return c;
}

Canvas Question()
{
    Canvas c(56, 56);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 28, 28, 24, 0, 2 * M_PI);
    RadialFill(cr, 28, 28, 24, Hex(0xffe88a), Hex(0xd08a10));
    Outline(cr, Hex(0x7a4a00), 2);
    TextStyle style;
    style.size = 34;
    style.top = Hex(0xffffff);
    style.bottom = Hex(0xffe0a0);
    style.outline = Hex(0x6a3a00);
    style.outlineWidth = 2;
    DrawText(c, "?", 28, 29, style);
    return c;
}

Canvas QuestionBoard()
{
    Canvas c(120, 90);
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 4, 4, 112, 72, 12);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 76);
    AddStop(p, 0, Hex(0xfff6d0));
    AddStop(p, 1, Hex(0xe8c070));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, Hex(0x8a5a10), 3);
    // The bubble ends at 4 + 72 = 76, where the pointer begins. Its flat colour is the lower end
    // of the bubble's gradient, so the two blend.
    cairo_move_to(cr, 50, 76);
    cairo_line_to(cr, 60, 88);
    cairo_line_to(cr, 70, 76);
    cairo_close_path(cr);
    Fill(cr, Hex(0xe8c070));
    Outline(cr, Hex(0x8a5a10), 2);
    return c;
}

Canvas Wing()
{
    Canvas c(60, 48);
    cairo_t* cr = c.Cr();
    // All four feathers grow from the root at 8, 40. Each next tip is 6 further left and 8 lower,
    // from 56, 6 to 38, 30, and is painted over the one before.
    for (int k = 0; k < 4; ++k) {
        const double y = 10 + k * 8;
        cairo_move_to(cr, 8, 40);
        cairo_curve_to(cr, 20, y, 40, y - 6, 56 - k * 6, y - 4);
        cairo_curve_to(cr, 44 - k * 4, y + 8, 30, y + 14, 8, 40);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(8, 40, 56, y);
        AddStop(p, 0, Hex(0xd8e8ff));
        AddStop(p, 1, Hex(0xffffff));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Outline(cr, Hex(0x5070a0), 1.2);
    }
    return c;
}

Canvas Shield()
{
    Canvas c(48, 56);
    cairo_t* cr = c.Cr();
    // The four curves mirror each other about x = 24; moving a point on one side needs the same
    // move on the other.
    cairo_move_to(cr, 24, 4);
    cairo_curve_to(cr, 34, 10, 42, 10, 44, 10);
    cairo_curve_to(cr, 44, 34, 36, 46, 24, 52);
    cairo_curve_to(cr, 12, 46, 4, 34, 4, 10);
    cairo_curve_to(cr, 6, 10, 14, 10, 24, 4);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(4, 4, 44, 52);
    AddStop(p, 0, Hex(0x9fd0ff));
    AddStop(p, 1, Hex(0x1850a8));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, Hex(0xe8c050), 3);
    StarPath(cr, 24, 26, 5, 10, 4, -M_PI / 2);
    Fill(cr, Hex(0xffe070));
    cairo_new_path(cr);
    return c;
}

Canvas Injury()
{
    Canvas c(40, 40);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 20, 20, 17, 0, 2 * M_PI);
    RadialFill(cr, 20, 20, 17, Hex(0xffffff), Hex(0xd0d0d0));
    Outline(cr, Hex(0x900000), 2);
    // Both bars go into one path and overlap in the middle. They run the same way round, so
    // cairo's default winding rule fills the overlap instead of leaving a hole.
    cairo_rectangle(cr, 16, 8, 8, 24);
    cairo_rectangle(cr, 8, 16, 24, 8);
    SetSource(cr, Hex(0xe01010));
    cairo_fill(cr);
    return c;
}

Canvas SnakeHead()
{
    Canvas c(56, 56);
    cairo_t* cr = c.Cr();
    // The scale squashes the circle to 22 by 17.6. It is undone before painting because cairo
    // applies the current scale to the pen as well, which would make the outline uneven.
    cairo_save(cr);
    cairo_translate(cr, 28, 30);
    cairo_scale(cr, 1.0, 0.8);
    cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
    cairo_restore(cr);
    RadialFill(cr, 28, 30, 22, Hex(0x9ef060), Hex(0x2a7a10));
    Outline(cr, Hex(0x154008), 2);
    // `side` is -1, then 1, which puts the eyes at x = 19 and 37. The new path keeps the black of
    // the pupil from filling the whole eye.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 28 + side * 9, 24, 5, 0, 2 * M_PI);
        Fill(cr, Hex(0xfff080));
        cairo_new_path(cr);
        cairo_arc(cr, 28 + side * 9, 24, 2, 0, 2 * M_PI);
        SetSource(cr, Hex(0x000000));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 28, 44);
    cairo_line_to(cr, 28, 54);
    cairo_line_to(cr, 24, 56);
    cairo_move_to(cr, 28, 54);
    cairo_line_to(cr, 32, 56);
    Outline(cr, Hex(0xd01010), 2);
    return c;
}

Canvas LadderFoot()
{
    Canvas c(56, 56);
    cairo_t* cr = c.Cr();
    // The rails start at x = 11 and 39 and are 6 wide. The rungs run from 14 to 42, the middle of
    // each rail, and come later so that they lie on top.
    for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, 28 + side * 14 - 3, 4, 6, 48);
        Fill(cr, Hex(0xb07030));
        Outline(cr, Hex(0x5a3010), 1);
    }
    for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 14, 10 + k * 12, 28, 4);
        Fill(cr, Hex(0xd09050));
        Outline(cr, Hex(0x5a3010), 1);
    }
    return c;
}

// A body drawn upward from the bottom centre, stretched by the scene between two tiles.
Canvas SnakeBody()
{
    Canvas c(40, 240);
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 20, 236);
    // 25 points climb from y = 236 to 8. At 0.8 radians a step the body makes about three waves,
    // swaying 11 to each side of x = 20; with half the widest stroke it stays between 1.5 and 38.5
    // of the 40 available.
    for (int k = 0; k <= 24; ++k) {
        const double y = 236 - k * 9.5;
        cairo_line_to(cr, 20 + 11 * std::sin(k * 0.8), y);
    }
    // One path is stroked three times from wide to narrow, so 15 under 11 leaves a dark rim of 2
    // on each side. The first two strokes must preserve the path for the next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSource(cr, Hex(0x154008));
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    SetSource(cr, Hex(0x58b828));
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    SetSource(cr, Hex(0xc8f080, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

Canvas LadderBody()
{
    Canvas c(36, 240);
    cairo_t* cr = c.Cr();
    for (int side = 0; side < 2; ++side) {
        cairo_rectangle(cr, side ? 28 : 2, 0, 6, 240);
        // The gradient starts and ends at the edges of its own rail, so both rails get the same
        // shading.
        cairo_pattern_t* p = cairo_pattern_create_linear(side ? 28 : 2, 0, side ? 34 : 8, 0);
        AddStop(p, 0, Hex(0xe0a060));
        AddStop(p, 1, Hex(0x7a4518));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Twelve rungs 20 apart fill the height of 240, the last one ending at 233. Each reaches 2
    // into both rails, which leaves no gap.
    for (int k = 0; k < 12; ++k) {
        cairo_rectangle(cr, 6, 8 + k * 20, 24, 5);
        SetSource(cr, Hex(0xc08040));
        cairo_fill_preserve(cr);
        Outline(cr, Hex(0x5a3010), 1);
    }
    return c;
}

Canvas Goal()
{
    Canvas c(44, 44);
    cairo_t* cr = c.Cr();
    cairo_arc(cr, 22, 22, 19, 0, 2 * M_PI);
    RadialFill(cr, 22, 22, 19, Hex(0xffffff, 0.9), Hex(0x4080c0, 0.9));
    Outline(cr, Hex(0x103060), 2);
    cairo_move_to(cr, 22, 4);
    cairo_line_to(cr, 30, 14);
    cairo_line_to(cr, 14, 14);
    cairo_close_path(cr);
    SetSource(cr, Hex(0x103060));
    cairo_fill(cr);
    return c;
}

Canvas Trap()
{
    Canvas c(56, 40);
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_translate(cr, 28, 24);
    cairo_scale(cr, 1.0, 0.45);
    cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(cr, Hex(0x606870));
    Outline(cr, Hex(0x202428), 2);
    // The nine teeth are collected in one path and painted together after the loop. Their tips
    // alternate between y = 8 and 12, and bases 4 wide at steps of 5 leave a gap of 1.
    for (int k = 0; k < 9; ++k) {
        const double x = 8 + k * 5;
        cairo_move_to(cr, x - 2, 24);
        cairo_line_to(cr, x, 8 + (k % 2) * 4);
        cairo_line_to(cr, x + 2, 24);
        cairo_close_path(cr);
    }
    Fill(cr, Hex(0xdde4ea));
    Outline(cr, Hex(0x303438), 1);
    return c;
}

// Only the shaft grows with `length`, which has to exceed 16 to leave any shaft. At 56 it runs
// from 14 to 54, and the head, painted later, hides its top 2.
Canvas Spear(double length)
{
    Canvas c(16, static_cast<int>(length));
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 6.5, 14, 3, length - 16);
    Fill(cr, Hex(0x9a6a30));
    Outline(cr, Hex(0x4a3010), 1);
    cairo_move_to(cr, 8, 1);
    cairo_line_to(cr, 14, 16);
    cairo_line_to(cr, 2, 16);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(2, 0, 14, 0);
    AddStop(p, 0, Hex(0xffffff));
    AddStop(p, 1, Hex(0x8090a0));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, Hex(0x303840), 1);
    return c;
}

Canvas DiceZone()
{
    Canvas c(180, 220);
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 4, 4, 172, 212, 20);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 216);
    AddStop(p, 0, Hex(0x2a6a3a, 0.9));
    AddStop(p, 1, Hex(0x0c3018, 0.9));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, Hex(0xd8b060), 5);
    RoundedRectPath(cr, 14, 14, 152, 192, 14);
    Outline(cr, Hex(0xffffff, 0.25), 2);
    // The program writes the zone's name along the bottom in the player's language.
    return c;
}

// The steps stand under the podium places 1..5 (centre, left, right, far left, far right).
Canvas RankStand()
{
    Canvas c(200, 70);
    cairo_t* cr = c.Cr();
    // Left edge and top of each step, in order of place. The steps are 32 wide and touch, covering
    // 20 to 180, and all reach the bottom: first place is 70 high, fifth is 10.
    const double steps[5][2] = {{84, 0}, {52, 15}, {116, 30}, {20, 45}, {148, 60}};
    for (const auto& s : steps) {
        // The inset of 0.75 is half the outline's width, so the outer edge of the line fills the
        // 32 exactly and ends at 70.
        cairo_rectangle(cr, s[0] + 0.75, s[1] + 0.75, 30.5, 70 - s[1] - 1.5);
        cairo_pattern_t* p = cairo_pattern_create_linear(s[0], 0, s[0] + 32, 0);
        AddStop(p, 0, Hex(0xf4f4fa));
        AddStop(p, 1, Hex(0x8890a0));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Outline(cr, Hex(0x404858), 1.5);
    }
    return c;
}

// Room for the first place's rank, which the program writes in the player's language.
Canvas First()
{
    return Canvas(96, 40);
}

Canvas Laurel()
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 6; ++k) {
            // With y growing downward, pi / 2 is the bottom of the ring. The leaves climb both
            // sides from 0.5 to 2.4 radians away from it, which leaves the wreath open at the
            // bottom and wider open at the top.
            const double a = M_PI / 2 + side * (0.5 + k * 0.38);
            const double x = 32 + 24 * std::cos(a), y = 34 + 24 * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a + side * 0.9);
            cairo_scale(cr, 1.0, 0.45);
            cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
            cairo_restore(cr);
            Fill(cr, Hex(0x40a030));
            Outline(cr, Hex(0x1a5010), 1);
        }
    return c;
}

Canvas Ambulance()
{
    Canvas c(96, 56);
    cairo_t* cr = c.Cr();
    RoundedRectPath(cr, 4, 8, 62, 36, 5);
    Fill(cr, Hex(0xf8f8f8));
    Outline(cr, Hex(0x404040), 2);
    // The cab starts at 64 while the body ends at 66, so they overlap and no gap shows between
    // them.
    RoundedRectPath(cr, 64, 18, 28, 26, 5);
    Fill(cr, Hex(0xe8e8e8));
    Outline(cr, Hex(0x404040), 2);
    cairo_rectangle(cr, 72, 22, 14, 10);
    Fill(cr, Hex(0x80c0f0));
    // The window has no outline, so its path is dropped here; otherwise the cross's red would fill
    // it too.
    cairo_new_path(cr);
    cairo_rectangle(cr, 30, 14, 8, 24);
    cairo_rectangle(cr, 22, 22, 24, 8);
    SetSource(cr, Hex(0xe01010));
    cairo_fill(cr);
    for (double x : {20.0, 76.0}) {
        cairo_arc(cr, x, 46, 8, 0, 2 * M_PI);
        Fill(cr, Hex(0x202020));
        Outline(cr, Hex(0x909090), 2);
    }
    cairo_rectangle(cr, 26, 2, 10, 6);
    SetSource(cr, Hex(0x2060ff));
    cairo_fill(cr);
    return c;
}

Canvas Marker()
{
    Canvas c(64, 64);
    cairo_t* cr = c.Cr();
    // Left unfilled, so that what lies beneath the marker stays visible.
    RoundedRectPath(cr, 3, 3, 58, 58, 8);
    Outline(cr, Hex(0xffe040), 4);
    return c;
}

} // namespace

Canvas DrawSnakeTile(bool dark)
{
    Canvas c(60, 60);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 0, 60, 60);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 60, 60);
    AddStop(p, 0, dark ? Hex(0xd8b878) : Hex(0xf4e2b0));
    AddStop(p, 1, dark ? Hex(0xa88448) : Hex(0xd8c088));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 1, 1, 58, 58);
    Outline(cr, Hex(0x6a4a20, 0.6), 2);
    // An open line along the left and top edges only, which agrees with the gradient's lighter
    // corner and makes the tile look raised.
    cairo_move_to(cr, 4, 56);
    cairo_line_to(cr, 4, 4);
    cairo_line_to(cr, 56, 4);
    Outline(cr, Hex(0xffffff, 0.35), 2);
    return c;
}

// Names must match exactly, ending included. Several frames may share a painter: the two spears
// differ only in length, 56 and 44.
Canvas DrawSnakeMark(const std::string& name)
{
    if (name == MxSnakeDiceRes::kFrameSdBomb)
        return Bomb(56);
    if (name == MxSnakeDiceRes::kFrameSdQuestion)
        return Question();
    if (name == MxSnakeDiceRes::kFrameSdQuestionBoard)
        return QuestionBoard();
    if (name == MxSnakeDiceRes::kFrameSdWing)
        return Wing();
    if (name == MxSnakeDiceRes::kFrameSdShield)
        return Shield();
    if (name == MxSnakeDiceRes::kFrameSdInjury)
        return Injury();
    if (name == MxSnakeDiceRes::kFrameSdSnake)
        return SnakeHead();
    if (name == MxSnakeDiceRes::kFrameSdLaddder)
        return LadderFoot();
    if (name == MxSnakeDiceRes::kFrameSdSnakeBody)
        return SnakeBody();
    if (name == MxSnakeDiceRes::kFrameSdLadderBody)
        return LadderBody();
    if (name == MxSnakeDiceRes::kFrameSdGoal)
        return Goal();
    if (name == MxSnakeDiceRes::kFrameSdDiceZone)
        return DiceZone();
    if (name == MxSnakeDiceRes::kFrameSdRankStand)
        return RankStand();
    if (name == MxSnakeDiceRes::kFrameSd1st)
        return First();
    if (name == MxSnakeDiceRes::kFrameSdLaurel)
        return Laurel();
    if (name == MxSnakeDiceRes::kFrameSdAmbulance)
        return Ambulance();
    if (name == MxSnakeDiceRes::kFrameSdSelect)
        return Marker();
    if (name == "trap.png")
        return Trap();
    if (name == "spear.png")
        return Spear(56);
    if (name == "gripspear.png")
        return Spear(44);
    // An unknown name is not reported; it yields a canvas of one pixel, so a misspelt frame shows
    // up as a missing picture.
    return Canvas(1, 1);
}

} // namespace assetgen
