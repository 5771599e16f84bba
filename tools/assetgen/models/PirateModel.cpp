// The pirate: a blocky figure 40 units tall, feet at y = 0, skinned to two joints: "root"
// at the feet (legs) and "spine" at the waist (body, arms, head, hat). Its clips move those
// two joints; every clip is also written to a file of its own, "3d/pirate_<clip>.c3b",
// holding the skeleton and that one clip.
#include "models/GlbWriter.h"
#include "models/MeshBuilder.h"
#include "models/Models.h"

#include "core/Canvas.h"

#include <cmath>
#include <functional>
#include "pirate/MxPirateResources.h"

namespace assetgen {

namespace {

// The height where legs and shirt meet. The boxes, the test for shared vertices and the spine
// joint's position all use it, so the body bends exactly at that seam.
constexpr double kWaist = 14.0;
// These two numbers serve both as node indices, given by the order in AddSkeleton, and as joint
// numbers in the vertices, given by the order of the list passed to SetMesh. Both orders must stay
// root first, spine second.
constexpr int kRoot = 0;
constexpr int kSpine = 1;

// A part of the picture in fractions of its size, with v growing downwards.
struct UvRect {
    double u0, v0, u1, v1;
};
// These rectangles must match what WritePirateTexture paints on its 256-pixel canvas: kHat, for
// instance, is x 192 to 256 and y 128 to 192.
const UvRect kShirt{0.0, 0.0, 0.5, 0.5};
const UvRect kPants{0.5, 0.0, 1.0, 0.5};
const UvRect kFace{0.0, 0.5, 0.5, 1.0};
const UvRect kSkin{0.5, 0.5, 0.75, 0.75};
const UvRect kHat{0.75, 0.5, 1.0, 0.75};
const UvRect kBoots{0.5, 0.75, 1.0, 1.0};

// Unlike MeshBuilder's own Box, this one gives the +z side a picture of its own, which is how the
// head gets a face on one side only. lo must be below hi on each axis, or the corners run the
// wrong way round and the quads face inwards.
void Box(MeshBuilder& mesh, const Vec3d& lo, const Vec3d& hi, const UvRect& sides, const UvRect& front)
{
    const double x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    mesh.Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, front.u0, front.v0, front.u1, front.v1);
    const UvRect& s = sides;
    // The remaining sides in order: back, right, left, top, bottom. Each starts at its bottom left
    // corner as seen from outside, as Quad expects.
    mesh.Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, s.u0, s.v0, s.u1, s.v1);
    mesh.Quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, s.u0, s.v0, s.u1, s.v1);
    mesh.Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, s.u0, s.v0, s.u1, s.v1);
    mesh.Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, s.u0, s.v0, s.u1, s.v1);
    mesh.Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, s.u0, s.v0, s.u1, s.v1);
}

MeshBuilder PirateMesh()
{
    MeshBuilder mesh;
    // Makes a rule for Bind that ties a vertex wholly to one joint. The joint is captured by
    // value, since the rule is used after this call has returned.
    auto bindTo = [](int joint) {
        return [joint](MeshVertex& v) {
            v.joint0 = static_cast<uint8_t>(joint);
            v.weight0 = 1.0;
            v.joint1 = 0;
            v.weight1 = 0.0;
        };
    };
    // Legs and boots follow the root.
    size_t first = mesh.VertexCount();
    Box(mesh, {-5, 3, -2.5}, {-1, kWaist, 2.5}, kPants, kPants);
    Box(mesh, {1, 3, -2.5}, {5, kWaist, 2.5}, kPants, kPants);
    Box(mesh, {-5.5, 0, -3}, {-0.5, 3, 3.5}, kBoots, kBoots);
    Box(mesh, {0.5, 0, -3}, {5.5, 3, 3.5}, kBoots, kBoots);
    // Bind reaches from first to the newest vertex, so the legs have to be bound before the upper
    // body is added.
    mesh.Bind(first, bindTo(kRoot));
    // Everything above the waist follows the spine; the bottom of the shirt is shared by both
    // joints so the waist bends instead of tearing.
    first = mesh.VertexCount();
    Box(mesh, {-6, kWaist, -3.5}, {6, 28, 3.5}, kShirt, kShirt);
    Box(mesh, {-9, 16, -2}, {-6, 27, 2}, kShirt, kShirt);
    Box(mesh, {6, 16, -2}, {9, 27, 2}, kShirt, kShirt);
    Box(mesh, {-4.5, 28, -4}, {4.5, 37, 4}, kSkin, kFace);
    Box(mesh, {-7, 36.5, -5.5}, {7, 37.5, 5.5}, kHat, kHat);
    Box(mesh, {-5, 37.5, -4.5}, {5, 40, 4.5}, kHat, kHat);
    // Only the shirt's lower corners lie at the waist; the arms begin at 16. Those corners get
    // half of each joint, all others here the spine alone, and the weights add up to 1 either way.
    // The small margin absorbs rounding in the comparison.
    mesh.Bind(first, [](MeshVertex& v) {
        const bool waist = v.position[1] <= kWaist + 1e-6;
        v.joint0 = kSpine;
        v.weight0 = waist ? 0.5 : 1.0;
        v.joint1 = kRoot;
        v.weight1 = waist ? 0.5 : 0.0;
    });
    return mesh;
}

bool WritePirateTexture(const OutputDir& out)
{
    Canvas c(256, 256);
    cairo_t* cr = c.Cr();
    // Striped shirt.
    for (int i = 0; i < 8; ++i) {
        // Eight bands of 16 pixels fill the 128-pixel square of kShirt, red first from the top.
        cairo_rectangle(cr, 0, i * 16, 128, 16);
        SetSource(cr, i % 2 ? Hex(0xF2F2F2) : Hex(0xC0202A));
        cairo_fill(cr);
    }
    // Trousers and boots.
    cairo_rectangle(cr, 128, 0, 128, 128);
    SetSource(cr, Hex(0x223A6E));
    cairo_fill(cr);
    cairo_rectangle(cr, 128, 192, 128, 64);
    SetSource(cr, Hex(0x4A2C14));
    cairo_fill(cr);
    // Skin, and the face: eyes, an eye patch and a black beard.
    cairo_rectangle(cr, 0, 128, 192, 64);
    // This strip covers the plain skin square and the top half of the face; the next rectangle
    // completes the face in the same colour.
    SetSource(cr, Hex(0xE8B088));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 128, 128, 128);
    SetSource(cr, Hex(0xE8B088));
    cairo_fill(cr);
    cairo_arc(cr, 40, 168, 9, 0, 2 * M_PI);
    SetSource(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_arc(cr, 42, 169, 4.5, 0, 2 * M_PI);
    SetSource(cr, Hex(0x101010));
    cairo_fill(cr);
    cairo_arc(cr, 88, 168, 12, 0, 2 * M_PI);
    SetSource(cr, Hex(0x101010));
    cairo_fill(cr);
    // The patch's strap, drawn in the black still set from the patch. At x = 88 the line is at y =
    // 167.9, so it passes through the patch's centre at 168.
    cairo_move_to(cr, 0, 150);
    cairo_line_to(cr, 128, 176);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 204);
    // The control points lie below the picture at 262, but the curve itself only reaches 204 / 4 +
    // 262 * 3 / 4 = 247.5 and stays inside the face.
    cairo_curve_to(cr, 30, 262, 98, 262, 116, 204);
    cairo_close_path(cr);
    SetSource(cr, Hex(0x1A1A1A));
    cairo_fill(cr);
    // The mouth lies within the beard's area, so it must be painted after it.
    cairo_rectangle(cr, 44, 212, 40, 8);
    SetSource(cr, Hex(0x8A2020));
    cairo_fill(cr);
    // Hat with a white skull spot.
    cairo_rectangle(cr, 192, 128, 64, 64);
    SetSource(cr, Hex(0x141414));
    cairo_fill(cr);
    // The spot sits at the centre of the hat square, which both hat boxes show on every side.
    cairo_arc(cr, 224, 160, 9, 0, 2 * M_PI);
    SetSource(cr, Hex(0xF0F0F0));
    cairo_fill(cr);
    return c.WritePng(out.Prepare(MxPirateRes::kPicturePirateTex));
}

// --- clips

struct Key {
    float time;
    // A quaternion x, y, z, w for rotations; for translation and scale only the first three
    // numbers count.
    std::array<double, 4> value;
};

// Flattens the keys into the writer's two lists: the three root translation keys of "jump" become
// 3 times and 9 values, its spine rotation 3 times and 12 values. glTF wants the times in rising
// order, and keys are copied as given, without sorting.
GlbTrack Track(int node, const std::string& path, const std::vector<Key>& keys)
{
    GlbTrack track;
    track.node = node;
    track.path = path;
    const size_t components = path == "rotation" ? 4 : 3;
    for (const Key& key : keys) {
        track.times.push_back(key.time);
        for (size_t i = 0; i < components; ++i)
            track.values.push_back(static_cast<float>(key.value[i]));
    }
    return track;
}

// The angle is measured from the unturned joint, not from the previous key.
Key Turn(float time, const Vec3d& axis, double degrees)
{
    return {time, AxisAngle(axis, degrees)};
}

// Serves both translation and scale tracks; for scale, rest is 1, 1, 1 rather than zero. The
// trailing 0 is filler that Track drops.
Key Move(float time, double x, double y, double z)
{
    return {time, {x, y, z, 0}};
}

const Vec3d kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Keyed values replace a node's rest values. The root rests at the origin, so its moves read as
// plain offsets, while the spine is only ever rotated: a translation track for it would have to
// include kWaist.
std::vector<GlbClip> Clips()
{
    std::vector<GlbClip> clips;
    // Breathing sway.
    clips.push_back({"idle1",
                     {Track(kSpine, "rotation",
                            {Turn(0, kZ, 0), Turn(0.5f, kZ, 6), Turn(1.0f, kZ, 0), Turn(1.5f, kZ, -6), Turn(2.0f, kZ, 0)})}});
    // Looking around.
    clips.push_back({"idle2",
                     {Track(kSpine, "rotation",
                            {Turn(0, kY, 0), Turn(0.8f, kY, 30), Turn(1.6f, kY, -30), Turn(2.4f, kY, 0)})}});
    // Bobbing on the spot.
    clips.push_back({"idle3",
                     {Track(kRoot, "translation",
                            {Move(0, 0, 0, 0), Move(0.4f, 0, 1.5, 0), Move(0.8f, 0, 0, 0), Move(1.2f, 0, 1.5, 0),
                             Move(1.6f, 0, 0, 0)}),
                      Track(kSpine, "rotation", {Turn(0, kX, 0), Turn(0.8f, kX, 8), Turn(1.6f, kX, 0)})}});
    // Struck from the front and from the side.
    clips.push_back(
        {"hit1", {Track(kSpine, "rotation", {Turn(0, kX, 0), Turn(0.15f, kX, -28), Turn(0.8f, kX, 0)})}});
    // A positive turn about z tips the body towards -x. The blow lands within 0.15 seconds and the
    // recovery takes the other 0.65.
    clips.push_back(
        {"hit2", {Track(kSpine, "rotation", {Turn(0, kZ, 0), Turn(0.15f, kZ, 28), Turn(0.8f, kZ, 0)})}});
    // Cheering: two hops with a waving body.
    clips.push_back({"victory",
                     {Track(kRoot, "translation",
                            {Move(0, 0, 0, 0), Move(0.4f, 0, 6, 0), Move(0.8f, 0, 0, 0), Move(1.3f, 0, 6, 0),
                             Move(1.8f, 0, 0, 0), Move(2.6f, 0, 0, 0)}),
                      Track(kSpine, "rotation",
                            {Turn(0, kZ, 0), Turn(0.65f, kZ, 15), Turn(1.3f, kZ, -15), Turn(1.95f, kZ, 15),
                             Turn(2.6f, kZ, 0)})}});
    // Crouch and spring up out of the barrel.
    clips.push_back({"jump",
                     {Track(kRoot, "translation", {Move(0, 0, 0, 0), Move(0.2f, 0, -3, 0), Move(0.58f, 0, 10, 0)}),
                      Track(kSpine, "rotation", {Turn(0, kX, 0), Turn(0.2f, kX, 30), Turn(0.58f, kX, -10)})}});
    // Tumbling through the air.
    clips.push_back({"fall",
                     {Track(kRoot, "rotation",
                            {Turn(0, kX, 0), Turn(0.5f, kX, 180), Turn(1.0f, kX, 359)}),
                      Track(kSpine, "rotation", {Turn(0, kX, 0), Turn(0.5f, kX, 25), Turn(1.0f, kX, 0)})}});
    // Squash on landing.
    clips.push_back({"jumpland",
                     {Track(kRoot, "scale", {Move(0, 1, 1, 1), Move(0.15f, 1.2, 0.7, 1.2), Move(0.42f, 1, 1, 1)})}});
    // Keeling over.
    clips.push_back({"death",
                     {Track(kRoot, "rotation", {Turn(0, kZ, 0), Turn(0.7f, kZ, 90), Turn(1.0f, kZ, 88)}),
                      Track(kSpine, "rotation", {Turn(0, kZ, 0), Turn(1.0f, kZ, 20)})}});
    // "fall" stops at 359 degrees because rotations are interpolated along the shorter way: the
    // last step of 179 degrees keeps turning forwards, where a full 180 would leave the direction
    // open. "jump" and "death" end away from the rest pose.
    return clips;
}

// The model and the clip files share this skeleton, so a track's node number means the same joint
// in each. The spine's position is relative to the root, which puts its pivot at the waist.
void AddSkeleton(GlbWriter& writer)
{
    writer.AddNode({"root", -1, {0, 0, 0}, {0, 0, 0, 1}});
    writer.AddNode({"spine", kRoot, {0, kWaist, 0}, {0, 0, 0, 1}});
}

} // namespace

bool MakePirateModel(const OutputDir& out)
{
    const MeshBuilder mesh = PirateMesh();
    const std::vector<GlbClip> clips = Clips();

    GlbWriter model;
    AddSkeleton(model);
    // The list's order gives the joint numbers stored in the vertices: position 0 is the root,
    // position 1 the spine.
    model.SetMesh("pirate", mesh, {kRoot, kSpine});
    for (const GlbClip& clip : clips)
        if (clip.name == "idle1" || clip.name == "jump")
            model.AddClip(clip);
    const std::vector<uint8_t> bytes = model.Build();
    bool ok = WriteBytes(out.Prepare(MxPirateRes::kModelPirate), bytes.data(), bytes.size());

    // These files carry no mesh. "idle1" and "jump" are written here as well as into the model,
    // and a clip's name becomes part of its file name, so "hit1" goes to "3d/pirate_hit1.c3b".
    for (const GlbClip& clip : clips) {
        GlbWriter file;
        AddSkeleton(file);
        file.AddClip(clip);
        const std::vector<uint8_t> clipBytes = file.Build();
        // Writing comes before && ok, so one failed file does not stop the others, yet the failure
        // is still reported at the end.
        ok = WriteBytes(out.Prepare("3d/pirate_" + clip.name + ".c3b"), clipBytes.data(), clipBytes.size()) && ok;
    }
    ok = WritePirateTexture(out) && ok;
    return ok;
}

} // namespace assetgen
