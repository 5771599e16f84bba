// Marble Land's globe: a sphere of radius 1 with north up (+y), longitude 0 facing the viewer
// (+z) and east to the right. The texture is an equirectangular map, longitude -180 at the
// left edge and latitude 90 at the top: oceans, shallow seas, the continents coloured by
// climate, ice caps and a light veil of clouds.
#include "models/GlbWriter.h"
#include "models/Lathe.h"
#include "models/Models.h"

#include "core/Canvas.h"
#include "core/Noise.h"
#include "pictures/Drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "marble_land/MxMarbleLandResources.h"

namespace assetgen {

namespace {

// The map is twice as wide as it is high, so a pixel spans the same 360 / 1024 = 0.35 degrees in
// both directions. The mask, the blurred coast and the final map all take this size, which lets
// WriteEarthTexture read the same x and y from each of them.
constexpr int kMapW = 1024, kMapH = 512;

// Degrees, with east and north positive. An Outline lists its corners once: OutlinePath joins the
// last point back to the first.
struct LonLat {
    double lon, lat;
};
using Outline = std::vector<LonLat>;

// Coarse coastlines, a few degrees apart: enough for a globe a few hundred pixels across.
const std::vector<Outline>& Land()
{
    // Built on the first call and kept, so the returned reference stays valid. A shape may touch
    // longitude 180 or -180 but must not step across it: OutlinePath does not wrap, and an edge
    // from 178 to -178 would run back across the whole map. Antarctica therefore runs from -180 to
    // 180 and down to -90, closing along the map's bottom edge.
    static const std::vector<Outline> land = {
        // North America
        {{-168, 66}, {-162, 70}, {-140, 70}, {-125, 70}, {-110, 73}, {-95, 72}, {-85, 70}, {-82, 64}, {-88, 64},
         {-93, 61}, {-95, 58}, {-90, 57}, {-85, 55}, {-80, 52}, {-77, 56}, {-78, 62}, {-70, 62}, {-62, 58},
         {-55, 52}, {-60, 46}, {-66, 44}, {-70, 42}, {-75, 38}, {-76, 35}, {-81, 31}, {-80, 26}, {-82, 27},
         {-83, 30}, {-90, 30}, {-97, 27}, {-97, 22}, {-92, 18}, {-88, 21}, {-87, 16}, {-83, 15}, {-83, 10},
         {-79, 9}, {-80, 7}, {-84, 9}, {-86, 12}, {-92, 14}, {-96, 16}, {-105, 20}, {-106, 23}, {-109, 26},
         {-112, 29}, {-114, 31}, {-117, 32}, {-121, 35}, {-124, 40}, {-124, 46}, {-127, 50}, {-135, 57},
         {-145, 60}, {-152, 59}, {-158, 57}, {-165, 54}, {-160, 58}, {-166, 61}, {-165, 64}},
        // Greenland
        {{-73, 78}, {-60, 82}, {-30, 83}, {-20, 80}, {-20, 72}, {-30, 68}, {-42, 60}, {-50, 64}, {-55, 70}, {-60, 76}},
        // South America
        {{-80, 9}, {-77, 8}, {-72, 12}, {-62, 10}, {-52, 5}, {-50, 0}, {-44, -2}, {-35, -5}, {-35, -9}, {-39, -15},
         {-40, -22}, {-48, -26}, {-49, -29}, {-53, -34}, {-58, -35}, {-57, -38}, {-62, -39}, {-65, -42}, {-66, -47},
         {-69, -51}, {-68, -55}, {-72, -54}, {-75, -50}, {-74, -43}, {-73, -37}, {-71, -30}, {-70, -18}, {-76, -14},
         {-81, -6}, {-80, -2}, {-78, 2}, {-77, 4}},
        // Eurasia
        {{-9, 43},   {-9, 37},   {-6, 36},   {-2, 37},   {0, 39},    {3, 42},    {5, 43},    {8, 44},    {10, 44},
         {12, 42},   {16, 38},   {16, 40},   {18, 40},   {13, 45},   {14, 45},   {19, 42},   {20, 40},   {23, 37},
         {24, 40},   {26, 41},   {27, 37},   {30, 36},   {36, 36},   {35, 33},   {34, 31},   {33, 28},   {35, 28},
         {39, 21},   {43, 13},   {45, 13},   {52, 16},   {56, 18},   {59, 22},   {57, 24},   {56, 26},   {52, 24},
         {50, 26},   {48, 29},   {50, 30},   {54, 27},   {57, 26},   {62, 25},   {67, 24},   {70, 21},   {73, 17},
         {75, 12},   {77, 8},    {80, 10},   {80, 15},   {87, 21},   {91, 22},   {94, 19},   {98, 16},   {98, 10},
         {100, 7},   {101, 3},   {104, 2},   {103, 10},  {106, 9},   {109, 12},  {108, 17},  {106, 20},  {110, 21},
         {117, 23},  {121, 28},  {122, 31},  {120, 35},  {122, 37},  {119, 39},  {122, 40},  {125, 40},  {127, 35},
         {129, 35},  {129, 40},  {132, 43},  {136, 44},  {140, 48},  {141, 52},  {138, 54},  {135, 55},  {140, 59},
         {150, 59},  {156, 57},  {156, 51},  {163, 56},  {162, 60},  {170, 60},  {178, 62},  {180, 65},  {180, 69},
         {170, 70},  {160, 70},  {150, 72},  {140, 72},  {130, 71},  {120, 73},  {112, 76},  {105, 78},  {100, 76},
         {90, 75},   {80, 73},   {70, 73},   {68, 69},   {60, 69},   {55, 68},   {45, 68},   {40, 66},   {35, 69},
         {28, 71},   {20, 70},   {15, 68},   {12, 65},   {8, 63},    {5, 60},    {6, 58},    {10, 59},   {12, 56},
         {10, 55},   {8, 57},    {8, 54},    {5, 53},    {3, 51},    {-2, 49},   {-5, 48},   {-1, 46},   {-2, 44}},
        // Africa
        {{-17, 21}, {-16, 28}, {-10, 30}, {-9, 33}, {-6, 35.8}, {0, 36}, {10, 37}, {11, 34}, {20, 31}, {30, 31},
         {32, 31}, {34, 28}, {33, 24}, {37, 18}, {39, 15}, {43, 12}, {51, 12}, {51, 9}, {47, 3}, {40, -3},
         {39, -8}, {40, -11}, {40, -15}, {35, -20}, {35, -24}, {33, -27}, {30, -31}, {27, -34}, {20, -35},
         {18, -33}, {18, -29}, {15, -27}, {12, -18}, {12, -6}, {9, -1}, {9, 4}, {6, 4}, {3, 6}, {-5, 5},
         {-8, 4}, {-13, 8}, {-17, 14}},
        // Islands
        {{44, -25}, {47, -25}, {50, -16}, {49, -12}, {44, -16}},
        {{-5, 50}, {1, 51}, {2, 53}, {0, 54}, {-2, 56}, {-2, 58}, {-5, 58.6}, {-6, 56}, {-5, 54}, {-3, 54}, {-4, 52},
         {-5, 51.5}},
        {{-10, 52}, {-6, 52}, {-6, 55}, {-8, 55}, {-10, 54}},
        {{-24, 65}, {-22, 66.5}, {-15, 66.5}, {-13, 65}, {-18, 63.5}},
        {{-85, 22}, {-82, 23}, {-77, 21}, {-74, 20}, {-78, 20}, {-82, 22}},
        {{130, 31}, {132, 34}, {135, 35}, {140, 36}, {141, 40}, {141, 42}, {144, 43}, {145, 44}, {142, 46},
         {140, 42}, {139, 38}, {136, 37}, {132, 35}, {130, 33}},
        {{95, 5}, {98, 4}, {104, -2}, {106, -6}, {102, -4}, {95, 3}},
        {{109, 1}, {111, -3}, {116, -4}, {119, 1}, {117, 7}, {113, 3}},
        {{105, -6}, {114, -7}, {114, -8}, {106, -7}},
        {{131, -1}, {138, -2}, {147, -6}, {150, -10}, {143, -9}, {138, -8}, {134, -4}},
        {{120, 18}, {122, 18}, {124, 12}, {126, 7}, {122, 7}, {121, 12}},
        // Australia and New Zealand
        {{114, -22}, {114, -26}, {115, -34}, {118, -35}, {123, -34}, {129, -32}, {135, -34}, {138, -35}, {140, -38},
         {146, -39}, {150, -37}, {153, -32}, {153, -25}, {149, -20}, {146, -18}, {145, -15}, {142, -11},
         {141, -16}, {136, -12}, {132, -11}, {130, -15}, {126, -14}, {122, -18}},
        {{172, -34}, {175, -37}, {178, -38}, {175, -41}, {174, -42}, {171, -44}, {167, -46}, {169, -46}, {173, -41}},
        // Antarctica
        {{-180, -90}, {-180, -78}, {-160, -78}, {-150, -76}, {-120, -73}, {-100, -72}, {-75, -72}, {-62, -64},
         {-58, -63}, {-60, -68}, {-60, -75}, {-40, -78}, {-20, -72}, {0, -70}, {30, -69}, {60, -67}, {90, -66},
         {120, -66}, {150, -68}, {165, -72}, {170, -77}, {180, -78}, {180, -90}},
    };
    return land;
}

// Inland seas cut back out of the land.
const std::vector<Outline>& Seas()
{
    // An outline is a single ring and cannot carry a hole of its own, so these are separate shapes
    // that LandMask erases once the land is painted.
    static const std::vector<Outline> seas = {
        {{28, 41}, {28, 46}, {33, 46}, {37, 47}, {41, 42}, {36, 41}},
        {{47, 45}, {50, 47}, {53, 45}, {54, 40}, {53, 37}, {50, 37}, {49, 40}},
        {{17, 54}, {22, 57}, {24, 60}, {28, 61}, {23, 63}, {22, 65}, {19, 63}, {17, 60}, {15, 56}},
    };
    return seas;
}

// Turns degrees into pixels linearly: longitude 0, latitude 0 lands at (512, 256), and the first
// point of North America, (-168, 66), at about (34, 68).
void OutlinePath(cairo_t* cr, const Outline& outline)
{
    // Starting from an empty path matters: with no current point, cairo treats the first line_to
    // as a move_to, so no stray edge leads in from an earlier shape.
    cairo_new_path(cr);
    for (const LonLat& p : outline)
        cairo_line_to(cr, (p.lon + 180.0) / 360.0 * kMapW, (90.0 - p.lat) / 180.0 * kMapH);
    cairo_close_path(cr);
}

// White land on transparent sea.
Canvas LandMask()
{
    Canvas mask(kMapW, kMapH);
    cairo_t* cr = mask.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Filling each outline by itself makes overlapping shapes add up to land. In one common path
    // their windings could cancel out.
    for (const Outline& o : Land()) {
        OutlinePath(cr, o);
        cairo_fill(cr);
    }
    // CLEAR sets the covered pixels back to transparent whatever the source colour is. It has to
    // follow the land loop, or the land would fill the seas in again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const Outline& o : Seas()) {
        OutlinePath(cr, o);
        cairo_fill(cr);
    }
    // The operator stays with the canvas's context, so it is put back before the canvas is handed
    // on; otherwise later drawing there would erase.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return mask;
}

// Rises from 0 at e0 to 1 at e1, level at both ends, and stays at 0 or 1 outside them. For the
// tundra's 54 to 68, latitude 57.5 gives t = 0.25 and a result of 0.16. The two edges must differ,
// since their difference is the divisor.
double SmoothStep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Noise that wraps round the map's width, so the seam at longitude 180 does not show.
double WrappedNoise(const ValueNoise& noise, double x, double y, double scale, int octaves)
{
    // Cross-fades two samples taken one map width apart. At x = 0 the result is the sample at 0;
    // towards x = 1024 the second sample, read at x - 1024, takes over and also approaches 0, so
    // the right edge runs on into the left one. At x = 512 both count half.
    const double t = x / kMapW;
    return (1 - t) * noise.Fractal(x / scale, y / scale, octaves) + t * noise.Fractal((x - kMapW) / scale, y / scale, octaves);
}

// Blends in layers, each covering the one before: forest to grass by noise, then desert, then
// tundra. At latitude 24 with n = 0.5, forest and grass mix evenly, dry is 0.9 and tundra 0, so
// the result is nearly all desert. At the equator the bell curve has fallen below 0.001 and the
// desert is gone.
Rgba LandColour(double lat, double n)
{
    const double a = std::fabs(lat);
    const Rgba forest = Hex(0x2E6B2A), grass = Hex(0x6E9A3C), desert = Hex(0xCDAE70), tundra = Hex(0x8C8A6C);
    Rgba c = Mix(forest, grass, SmoothStep(0.35, 0.65, n));
    // Dry belts about the tropics, broken up by the noise.
    const double dry = std::exp(-((a - 24) / 9) * ((a - 24) / 9)) * (0.3 + 1.2 * n);
    // The clamp is needed because dry passes 1 near latitude 24 once n is above about 0.58.
    c = Mix(c, desert, std::clamp(dry, 0.0, 1.0));
    c = Mix(c, tundra, SmoothStep(54, 68, a));
    return Shade(c, 0.85 + 0.3 * n);
}

bool WriteEarthTexture(const OutputDir& out)
{
    // Two versions of the land are kept: the sharp mask decides between land and sea, and its
    // blurred copy tells how close a sea pixel is to a coast.
    Canvas mask = LandMask();
    Canvas coast(kMapW, kMapH);
    Composite(coast, mask, 0, 0);
    Blur(coast, 5);
    // Cairo requires a flush before a surface's pixels are read directly, so both canvases are
    // flushed after their last drawing step.
    mask.Flush();
    coast.Flush();

    Canvas map(kMapW, kMapH);
    // Separate noise fields keep the clouds from following the pattern of the terrain.
    const ValueNoise terrain(9001), clouds(9002);
    uint32_t* px = map.Pixels();
    const uint32_t* land = mask.Pixels();
    const uint32_t* near = coast.Pixels();
    const Rgba deep = Hex(0x0E2F6A), shallow = Hex(0x2A70AE), ice = Hex(0xF2F6FA);
    for (int y = 0; y < kMapH; ++y) {
        // Taken at the pixel's centre, so the rows run evenly from 89.82 to -89.82 and never sit
        // exactly on a pole.
        const double lat = 90.0 - 180.0 * (y + 0.5) / kMapH;
        for (int x = 0; x < kMapW; ++x) {
            const double n = WrappedNoise(terrain, x, y, 40.0, 4);
            // The top byte of a pixel is its alpha. It is 255 inside the land, 0 at sea and in
            // between on the smoothed outline, where the colours below blend instead of forming
            // steps. Stride is used here as a count of pixels, not bytes.
            const double isLand = (land[y * mask.Stride() + x] >> 24) / 255.0;
            const double coastNear = (near[y * coast.Stride() + x] >> 24) / 255.0;
            // The factor 1.3 makes the water fully shallow from a blurred alpha of about 0.77, so
            // the pale band reaches full strength before the shore.
            const Rgba sea = Mix(deep, shallow, std::min(1.0, coastNear * 1.3));
            Rgba c = Mix(sea, LandColour(lat, n), isLand);
            // Ice caps, ragged at their edge.
            const double polar = std::fabs(lat) - (isLand > 0.5 ? 66.0 : 76.0) - 8.0 * (n - 0.5);
            // polar is the number of degrees beyond the ice line, which lies at 66 on land and 76
            // at sea and shifts by up to 4 either way as n goes from 0 to 1. Ice is complete 3
            // degrees further on: land at latitude 68 with n = 0.5 is two thirds ice.
            if (polar > 0)
                c = Mix(c, ice, std::min(1.0, polar / 3.0));
            // A light veil of clouds, thicker away from the dry belts.
            const double cloud = WrappedNoise(clouds, x, y, 28.0, 5);
            // Starting from zero at the threshold avoids a hard cloud edge. The cover grows to its
            // cap of 0.6 at a noise value of 0.78, so the ground still shows through. Clouds come
            // after the ice and so lie over it too.
            if (cloud > 0.58)
                c = Mix(c, Hex(0xFFFFFF), std::min(0.6, (cloud - 0.58) * 3.0));
            px[y * map.Stride() + x] = PremultipliedPixel(c.r, c.g, c.b, 1.0);
        }
    }
    // Tells cairo that the pixels were changed behind its back, which must happen before the
    // canvas is used through cairo again.
    map.MarkDirty();
    return map.WritePng(out.Prepare(MxMarbleLandRes::kPictureEarthD));
}

} // namespace

// Writes the globe and its map as separate files and succeeds only if both writes do.
bool MakeEarthModel(const OutputDir& out)
{
    MeshBuilder mesh;
    // Starting half a turn back puts u = 0, longitude -180, at the far side and u = 0.5, longitude
    // 0, at +z. Without it the map would sit half a turn round. With 64 segments and 32 rings, a
    // patch spans 5.625 degrees each way.
    Sphere(mesh, {0, 0, 0}, 1.0, 64, 32, 0.0, 0.0, 1.0, 1.0, -M_PI);
    GlbWriter writer;
    // The writer has only a pointer for its mesh, so the mesh must live until Build has run. The
    // empty joint list makes it a plain, unskinned mesh.
    writer.SetMesh("earth", mesh, {});
    const std::vector<uint8_t> bytes = writer.Build();
    bool ok = WriteBytes(out.Prepare(MxMarbleLandRes::kModelEarth), bytes.data(), bytes.size());
    // The texture call stands before && so that it runs even when the model could not be written.
    ok = WriteEarthTexture(out) && ok;
    return ok;
}

} // namespace assetgen
