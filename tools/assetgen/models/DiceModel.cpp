// The die: a unit cube centred on the origin, its faces 1..6 arranged as on a real die
// (opposite faces add up to 7). Facing the viewer at rest is 4 (+z); 6 is on top (+y),
// 1 below, 5 on the right (+x), 2 on the left, 3 at the back (-z): the layout the
// snake-and-ladder rotation table expects. The textures hold the six
// faces in a 3 x 2 grid of 128-pixel cells, face n in column (n - 1) % 3, row (n - 1) / 3.
#include "models/MeshBuilder.h"
#include "models/Models.h"

#include "core/Canvas.h"
#include "pictures/Drawing.h"

#include <cmath>
#include "core/MxSharedResources.h"
#include "marble_land/MxMarbleLandResources.h"
#include "pirate/MxPirateResources.h"
#include "snake_dice/MxSnakeDiceResources.h"

namespace assetgen {

namespace {

constexpr int kCell = 128;

struct DiceStyle {
    Rgba face, edge, pip, firstPip;
};

// Pip centres on a 3 x 3 grid (-1, 0, 1), y down as the picture is drawn.
std::vector<std::pair<int, int>> PipsOf(int value)
{
    switch (value) {
    case 1: return {{0, 0}};
    case 2: return {{-1, -1}, {1, 1}};
    case 3: return {{-1, -1}, {0, 0}, {1, 1}};
    case 4: return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    case 5: return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    default: return {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
    }
}

void DrawFace(cairo_t* cr, double x, double y, int value, const DiceStyle& style)
{
    // The cell edge is the cube's edge: a darker rim makes the corners read as rounded.
    cairo_rectangle(cr, x, y, kCell, kCell);
    SetSource(cr, style.edge);
    cairo_fill(cr);
    RoundedRectPath(cr, x + 4, y + 4, kCell - 8, kCell - 8, 22);
    cairo_pattern_t* g = cairo_pattern_create_radial(x + 48, y + 44, 8, x + 64, y + 64, 92);
    AddStop(g, 0.0, Shade(style.face, 1.08));
    AddStop(g, 1.0, style.face);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    const double spacing = 31;
    const double radius = value == 1 ? 17 : 11.5;
    for (const auto& [px, py] : PipsOf(value)) {
        const double cx = x + kCell / 2.0 + px * spacing, cy = y + kCell / 2.0 + py * spacing;
        const Rgba& colour = value == 1 ? style.firstPip : style.pip;
        // A pip is a small hollow: darker towards its rim.
        cairo_pattern_t* hollow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
        AddStop(hollow, 0.0, Shade(colour, 1.15));
        AddStop(hollow, 0.75, colour);
        AddStop(hollow, 1.0, Shade(colour, 0.55));
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        cairo_set_source(cr, hollow);
        cairo_fill(cr);
        cairo_pattern_destroy(hollow);
    }
}

bool WriteDiceTexture(const OutputDir& out, const std::string& name, const DiceStyle& style)
{
    Canvas c(kCell * 3, kCell * 2);
    for (int value = 1; value <= 6; ++value)
        DrawFace(c.Cr(), ((value - 1) % 3) * kCell, ((value - 1) / 3) * kCell, value, style);
    return c.WritePng(out.Prepare(name));
}

bool WriteHoleTexture(const OutputDir& out)
{
    // The barrel's hole markers use the die mesh with one hole on every face.
    Canvas c(kCell * 3, kCell * 2);
    cairo_t* cr = c.Cr();
    for (int cell = 0; cell < 6; ++cell) {
        const double x = (cell % 3) * kCell, y = (cell / 3) * kCell;
        cairo_rectangle(cr, x, y, kCell, kCell);
        SetSource(cr, Hex(0x6B4423));
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(x + 64, y + 64, 8, x + 64, y + 64, 44);
        AddStop(g, 0.0, Hex(0x050302));
        AddStop(g, 0.8, Hex(0x1C120A));
        AddStop(g, 1.0, Hex(0x3A2614));
        cairo_arc(cr, x + 64, y + 64, 44, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    return c.WritePng(out.Prepare(MxPirateRes::kPictureHole));
}

MeshBuilder DieMesh()
{
    struct Face {
        int value;
        Vec3d normal, right, up;
    };
    const Face faces[] = {
        {4, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {3, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {5, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {2, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {6, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {1, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    MeshBuilder mesh;
    for (const Face& f : faces) {
        const Vec3d centre = Scaled(f.normal, 0.5);
        const Vec3d r = Scaled(f.right, 0.5), u = Scaled(f.up, 0.5);
        const Vec3d c0 = Add(centre, Add(Scaled(r, -1), Scaled(u, -1)));
        const Vec3d c1 = Add(centre, Add(r, Scaled(u, -1)));
        const Vec3d c2 = Add(centre, Add(r, u));
        const Vec3d c3 = Add(centre, Add(Scaled(r, -1), u));
        const double u0 = ((f.value - 1) % 3) / 3.0, v0 = ((f.value - 1) / 3) / 2.0;
        mesh.Quad(c0, c1, c2, c3, u0, v0, u0 + 1.0 / 3.0, v0 + 0.5);
    }
    return mesh;
}

} // namespace

bool MakeDiceModel(const OutputDir& out)
{
    const MeshBuilder mesh = DieMesh();
    bool ok = WriteText(out.Prepare(MxRes::kModelDice), mesh.ToObj("dice.mtl", "dice"));
    ok = WriteText(out.Prepare("3d/dice.mtl"), MaterialLibrary("dice", "dice.png")) && ok;
    ok = WriteDiceTexture(out, MxRes::kPictureDice, {Hex(0xF7F4EC), Hex(0xB9B2A2), Hex(0x1B1B1B), Hex(0xD0202A)}) && ok;
    ok = WriteDiceTexture(out, MxMarbleLandRes::kPictureDice1, {Hex(0xFFFFFF), Hex(0xB8BEC8), Hex(0x1E3C8C), Hex(0xD0202A)}) && ok;
    ok = WriteDiceTexture(out, MxSnakeDiceRes::kPictureDice2, {Hex(0xC8242C), Hex(0x7A1016), Hex(0xFFFFFF), Hex(0xFFFFFF)}) && ok;
    ok = WriteHoleTexture(out) && ok;
    return ok;
}

} // namespace assetgen
