// Models drawn through the real renderer: the die's faces, the depth test, and how runs of
// models sit among 2D nodes by drawing order.
#include "RenderFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/render3d/Model.h"

#include <array>
#include <cstdlib>

using namespace eng;
using namespace rendertest;

namespace {

const Color4B kBackground(40, 60, 90, 255);

// One unit quad facing the viewer, no material: drawn white, so tints show as they are.
const char* const kQuadObj = "v -0.5 -0.5 0\nv 0.5 -0.5 0\nv 0.5 0.5 0\nv -0.5 0.5 0\n"
                             "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n";

class ModelDrawing : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
        FileUtils::instance().setSearchPaths({"res", "res/graphic"});
        scene = startScene();
        scene->addChild(LayerColor::create(kBackground));
        quad = writeText("quad.obj", kQuadObj);
    }

    Model* addModel(Node* parent, const std::string& file, Vec3 position, float scale)
    {
        Ptr<Model> model = Model::create(file);
        EXPECT_TRUE(model) << file;
        if (!model)
            return nullptr;
        model->setPosition3D(position);
        model->setScale(scale);
        parent->addChild(model);
        return model.get();
    }

    Model* addQuad(Vec3 position, float scale, Color3B color)
    {
        Model* model = addModel(scene, quad, position, scale);
        if (model)
        {
            model->setColor(color);
            model->setLightEnabled(false);
        }
        return model;
    }

    Scene* scene = nullptr;
    std::string quad;
};

// Where a point of the scene's 3D space lands on the design screen.
Vec2 screenOf(const Vec3& p)
{
    const Director& director = Director::instance();
    const glm::vec4 clip = director.getProjection() * glm::vec4(p.x, p.y, p.z, 1.0f);
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    return {origin.x + (clip.x / clip.w + 1.0f) * 0.5f * visible.width,
            origin.y + (clip.y / clip.w + 1.0f) * 0.5f * visible.height};
}

// The point at depth z that lands on a design screen point.
Vec3 pointAtDepth(const Vec2& onScreen, float z)
{
    const Ray ray = screenPointToRay(onScreen);
    return ray.pointAt((z - ray.origin.z) / ray.direction.z);
}

bool isRed(Color4B c) { return c.r > 140 && c.g < 80 && c.b < 80; }
bool isDark(Color4B c) { return c.r < 70 && c.g < 70 && c.b < 70; }
bool isWhite(Color4B c) { return c.r > 170 && c.g > 170 && c.b > 160; }

int differingPixels(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
        {
            const Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60)
                ++count;
        }
    return count;
}

// Quarter turns about x, y, z that bring face index f (showing f + 1) to the viewer; the
// snake-and-ladder scene turns its die by this table.
const std::array<Vec3, 6> kFaceTurns = {Vec3(1, 2, 3), Vec3(3, 1, 1), Vec3(2, 4, 4),
                                        Vec3(2, 2, 2), Vec3(1, 3, 3), Vec3(3, 2, 1)};

TEST_F(ModelDrawing, DieShowsTheFaceTheRotationTableAsksFor)
{
    Model* die = addModel(scene, "3d/dice.obj", {512, 300, 0}, 200);
    ASSERT_TRUE(die);
    ASSERT_TRUE(die->setTexture("3d/dice.png"));
    ASSERT_FALSE(die->setTexture("3d/no_such_picture.png"));

    std::array<Image, 6> shots;
    for (size_t f = 0; f < kFaceTurns.size(); ++f)
    {
        die->setRotation3D(kFaceTurns[f] * 90.0f);
        shots[f] = frame();
        keepShot("die_face" + std::to_string(f + 1) + ".png", shots[f]);
        const Color4B centre = at(shots[f], {512, 300});
        const int value = static_cast<int>(f) + 1;
        SCOPED_TRACE("face " + std::to_string(value));
        // Odd faces have a pip in the middle, the one red; even faces are blank there.
        if (value == 1)
            EXPECT_TRUE(isRed(centre));
        else if (value % 2 == 1)
            EXPECT_TRUE(isDark(centre));
        else
            EXPECT_TRUE(isWhite(centre));
        // The face in front is magnified by perspective but the die stays within its place.
        EXPECT_TRUE(near(at(shots[f], {512, 470}), kBackground));
        EXPECT_TRUE(near(at(shots[f], {300, 300}), kBackground));
        EXPECT_FALSE(near(at(shots[f], {512 + 95, 300 + 95}), kBackground, 10));
    }
    // Four: pips at the corners of the face. Six has three down each side.
    EXPECT_TRUE(isDark(at(shots[3], {512 - 48, 300 - 48})));
    EXPECT_TRUE(isDark(at(shots[3], {512 + 48, 300 + 48})));
    // Seen at a slant, three faces show, each lit differently.
    die->setRotation3D({25, -35, 0});
    const Image slanted = frame();
    keepShot("die_slanted.png", slanted);
    EXPECT_GT(differingPixels(slanted, shots[0]), 1500);
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(differingPixels(shots[a], shots[b]), 1500) << "faces " << a + 1 << " and " << b + 1;
}

TEST_F(ModelDrawing, DepthTestKeepsTheNearFaceWhicheverIsDrawnLast)
{
    const std::string blue = writePng("blue.png", solidImage(8, 8, Color4B(0, 0, 255, 255)));
    const std::string red = writePng("red.png", solidImage(8, 8, Color4B(255, 0, 0, 255)));
    writeText("two.mtl", "newmtl near\nmap_Kd blue.png\nnewmtl far\nmap_Kd red.png\n");
    const std::string nearQuad = "v -1 -1 0.5\nv 1 -1 0.5\nv 1 1 0.5\nv -1 1 0.5\n";
    const std::string farQuad = "v -1 -1 -0.5\nv 1 -1 -0.5\nv 1 1 -0.5\nv -1 1 -0.5\n";
    const std::string faces = "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n";
    // The near (blue) quad first, then the far (red) one; and the file the other way round.
    const std::string nearFirst = writeText("near_first.obj", "mtllib two.mtl\n" + nearQuad + farQuad + faces +
                                                                  "usemtl near\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n"
                                                                  "usemtl far\nf 5/1/1 6/2/1 7/3/1\nf 5/1/1 7/3/1 8/4/1\n");
    const std::string farFirst = writeText("far_first.obj", "mtllib two.mtl\n" + farQuad + nearQuad + faces +
                                                                "usemtl far\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n"
                                                                "usemtl near\nf 5/1/1 6/2/1 7/3/1\nf 5/1/1 7/3/1 8/4/1\n");
    Model* a = addModel(scene, nearFirst, {300, 300, 0}, 80);
    Model* b = addModel(scene, farFirst, {700, 300, 0}, 80);
    ASSERT_TRUE(a && b);
    a->setLightEnabled(false);
    b->setLightEnabled(false);

    const Image shot = frame();
    keepShot("depth.png", shot);
    EXPECT_TRUE(near(at(shot, {300, 300}), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(at(shot, {700, 300}), Color4B(0, 0, 255, 255)));

    // Turned half round, the red quad is the near one.
    a->setRotation3D({0, 180, 0});
    const Image turned = frame();
    EXPECT_TRUE(near(at(turned, {300, 300}), Color4B(255, 0, 0, 255)));
}

TEST_F(ModelDrawing, RunsOfModelsSitAmongTwoDNodesByDrawingOrder)
{
    // A near model, then a 2D square over it, then a run of three models: the run's near one
    // hides its far one, and the run is not hidden by the depth the first model left.
    Model* first = addQuad({300, 300, 200}, 120, Color3B(255, 0, 0));
    const Vec2 firstOnScreen = screenOf({300, 300, 200});
    Ptr<LayerColor> square = LayerColor::create(Color4B(0, 255, 0, 255), 60, 60);
    square->setPosition(firstOnScreen - Vec2(30, 30));
    scene->addChild(square);
    Model* runNear = addQuad({600, 300, 100}, 120, Color3B(0, 0, 255));
    Model* runFar = addQuad({600, 300, -150}, 300, Color3B(255, 255, 0));
    // Far behind the first model in depth, seen through its right half.
    const Vec2 behindOnScreen = firstOnScreen + Vec2(70, 0);
    Model* behindFirst = addQuad(pointAtDepth(behindOnScreen, -300), 40, Color3B(255, 255, 255));
    ASSERT_TRUE(first && runNear && runFar && behindFirst);

    const Image shot = frame();
    keepShot("layers.png", shot);
    EXPECT_TRUE(near(at(shot, firstOnScreen), Color4B(0, 255, 0, 255)));                // the square covers the model
    EXPECT_TRUE(near(at(shot, firstOnScreen + Vec2(-50, 50)), Color4B(255, 0, 0, 255))); // the model around it
    EXPECT_TRUE(near(at(shot, screenOf({600, 300, 100})), Color4B(0, 0, 255, 255)));     // the run's near one in front
    EXPECT_TRUE(near(at(shot, screenOf({600, 430, -150})), Color4B(255, 255, 0, 255)));  // its far one around it
    // Drawn in a later run than the first model: on top of it although behind it in depth.
    EXPECT_TRUE(near(at(shot, behindOnScreen), Color4B(255, 255, 255, 255)));
}

TEST_F(ModelDrawing, YutStickShowsItsMarkedFlatFaceAtRestAndItsBackTurned)
{
    // The material library names "stick.png"; the marked stick's picture replaces it.
    Model* plain = addModel(scene, "3d/stick.obj", {260, 300, 0}, 20);
    Model* marked = addModel(scene, "3d/stick.obj", {760, 300, 0}, 20);
    ASSERT_TRUE(plain && marked);
    ASSERT_TRUE(marked->setTexture("3d/stick_b.png"));
    plain->setLightEnabled(false);
    marked->setLightEnabled(false);

    // The flat face lies a little in front of the stick's axis.
    const float flatZ = 20.0f * 4.0f * 2.0f / (3.0f * 3.14159265f);
    Image shot = frame();
    keepShot("sticks.png", shot);
    // A dark cross in the middle of the plain stick's face, a cream seal centre on the other.
    EXPECT_TRUE(isDark(at(shot, screenOf({260, 300, flatZ}))));
    EXPECT_TRUE(near(at(shot, screenOf({760, 300, flatZ})), Color4B(255, 232, 192, 255), 6));
    // Long along x, narrow along y.
    EXPECT_FALSE(near(at(shot, screenOf({260 + 150, 300, flatZ})), kBackground, 10));
    EXPECT_TRUE(near(at(shot, screenOf({260, 300 + 60, flatZ})), kBackground));

    // Turned over about y, both show the same rounded wooden back.
    plain->setRotation3D({0, 180, 0});
    marked->setRotation3D({20, 180, 0});
    shot = frame();
    keepShot("sticks_turned.png", shot);
    for (const Vec2& p : {Vec2(260, 300), Vec2(760, 300)})
    {
        const Color4B back = at(shot, screenOf({p.x, p.y, 0.0f}));
        EXPECT_GT(back.r, back.g);
        EXPECT_GT(back.g, back.b);
        EXPECT_GT(back.r, 110);
        EXPECT_LT(back.r, 200);
    }
}

TEST_F(ModelDrawing, TintAndOpacityCascadeFromParents)
{
    Ptr<Node> holder = Node::create();
    holder->setColor(Color3B(255, 128, 0));
    holder->setOpacity(128);
    scene->addChild(holder);
    Ptr<Model> tinted = Model::create(quad);
    ASSERT_TRUE(tinted);
    tinted->setPosition(300, 300);
    tinted->setScale(100);
    tinted->setLightEnabled(false);
    holder->addChild(tinted);

    Model* hidden = addQuad({700, 300, 0}, 100, Color3B::white());
    ASSERT_TRUE(hidden);
    hidden->setOpacity(0);

    const Image shot = frame();
    const Color4B expected(static_cast<uint8_t>((255 * 128 + kBackground.r * 127) / 255),
                           static_cast<uint8_t>((128 * 128 + kBackground.g * 127) / 255),
                           static_cast<uint8_t>((kBackground.b * 127) / 255), 255);
    EXPECT_TRUE(near(at(shot, {300, 300}), expected, 4));
    EXPECT_TRUE(near(at(shot, {700, 300}), kBackground));
}

TEST_F(ModelDrawing, LightShadesFacesTurnedAwayFromIt)
{
    Model* lit = addModel(scene, quad, {300, 300, 0}, 150);
    ASSERT_TRUE(lit);
    lit->setLightDirection({0, 0, 1});
    const Color4B facing = at(frame(), {300, 300});
    lit->setRotation3D({0, 60, 0});
    const Color4B turned = at(frame(), {300, 300});
    EXPECT_GT(facing.r, 240);
    EXPECT_LT(turned.r, facing.r - 40);
    EXPECT_EQ(turned.r, turned.b);
}

TEST_F(ModelDrawing, MissingOrBrokenFilesGiveNoModel)
{
    EXPECT_FALSE(Model::create("3d/no_such_model.obj"));
    EXPECT_FALSE(Model::create(writeText("empty.obj", "# nothing\n")));
    EXPECT_FALSE(Model::create(writeText("broken.c3b", "glTF not really")));
}

} // namespace
