// The generated models drawn the way their scenes place them: each reads as what it is, the
// barrel's painted holes sit under the pirate scene's hole markers and hit boxes, and the
// resource check's model, clip, animation-list and particle-list kinds catch broken files.
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render3d/Model.h"
#include "engine/testing/ResourceCheck.h"
#include "engine/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace eng;

namespace {

// This backdrop fails every colour test below, so an empty pixel is not counted as part of a
// model: green 60 keeps it out of dark and just short of greenLand, and blue 90 just misses sea,
// which wants more than 90. Check all of them again before changing it.
const Color4B kBackground(40, 60, 90, 255);

class ModelAssets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileUtils& files = FileUtils::instance();
        // FileUtils is one instance shared by the whole process, so its root and search paths are
        // saved before they are replaced and put back in TearDown; otherwise later tests would
        // look in this fixture's folders.
        m_savedRoot = files.getResourceRoot();
        m_savedPaths = files.getSearchPaths();
        files.setResourceRoot(MX_TEST_RESOURCE_ROOT);
        files.setSearchPaths({"res", "res/graphic", "res/scene"});
        TestDriver::Options options;
        options.render = true;
        driver = std::make_unique<TestDriver>(options);
        // A fatal failure here ends SetUp and the test body is not run, but TearDown still is. The
        // saved paths were taken before this point, so the restore holds in that case too.
        ASSERT_TRUE(driver->hasRenderer()) << driver->getWindowError();
        // at() divides by the same 1024 and 600, so the two places must change together.
        Director::instance().setDesignResolution(1024.0f, 600.0f, FitPolicy::FitWidth);
        Ptr<Scene> made = Scene::create();
        // Only a plain pointer is kept. The local Ptr holds the scene until runScene has taken it
        // over, and from then on the running scene must outlive each use of this pointer.
        scene = made.get();
        driver->runScene(scene);
        scene->addChild(LayerColor::create(kBackground));
    }

    void TearDown() override
    {
        driver.reset();
        FileUtils::instance().setResourceRoot(m_savedRoot);
        FileUtils::instance().setSearchPaths(m_savedPaths);
    }

    // Returns a pointer the parent's child list keeps alive, or null after recording a failure, so
    // callers assert on the result before using it. A picture that fails to load is recorded as
    // well, but the model is still placed.
    Model* add(Node* parent, const std::string& file, const std::string& texture, Vec3 position, float scale,
               Vec3 rotation = {0, 0, 0})
    {
        Ptr<Model> model = Model::create(file, texture);
        EXPECT_TRUE(model) << file;
        if (!model)
            return nullptr;
        EXPECT_TRUE(model->getTexture()) << texture;
        model->setPosition3D(position);
        model->setScale(scale);
        model->setRotation3D(rotation);
        parent->addChild(model);
        return model.get();
    }

    Image shot(const std::string& name)
    {
        // The frame is drawn before anything is read, so changes made to the scene since the last
        // call are in both the saved picture and the returned pixels.
        driver->frames(1);
        const char* dir = std::getenv("MX_RENDER_SHOT_DIR");
        EXPECT_TRUE(driver->screenshot((dir ? std::string(dir) + "/" : driver->getWritablePath()) + name));
        return driver->readPixels();
    }

    std::unique_ptr<TestDriver> driver;
    Scene* scene = nullptr;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

// Where a point of the scene's 3D space lands on the design screen.
Vec2 screenOf(const Vec3& p)
{
    const Director& director = Director::instance();
    // The projection alone takes scene coordinates to clip space. Dividing by w gives -1 to 1
    // across the view, and adding 1 and halving turns that into a share of the visible size: 0
    // lands in the middle, 512 of 1024. The point has to be in front of the camera.
    const glm::vec4 clip = director.getProjection() * glm::vec4(p.x, p.y, p.z, 1.0f);
    const Size visible = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    return {origin.x + (clip.x / clip.w + 1.0f) * 0.5f * visible.width,
            origin.y + (clip.y / clip.w + 1.0f) * 0.5f * visible.height};
}

Color4B at(const Image& image, Vec2 design)
{
    const int x = static_cast<int>(std::lround(design.x * image.width / 1024.0f));
    // Design y grows upwards while image rows are counted from the top, hence the flip. In an
    // image 600 high, y 300 reads row 299, and y 600 gives -1, which the clamp below brings back
    // to row 0.
    const int y = image.height - 1 - static_cast<int>(std::lround(design.y * image.height / 600.0f));
    return image.pixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

// The pirate scene stands its barrel up by (-90, 0, 0): the barrel's axis (+z) then points up.
Vec3 barrelUpright()
{
    return Vec3(-90, 0, 0);
}

using PixelTest = std::function<bool(Color4B)>;

int count(const Image& image, const PixelTest& test)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool drawn(Color4B c)
{
    // The differences of the three channels are summed, so slight rounding still counts as
    // backdrop: (50, 70, 95) differs by 25 and is not drawn.
    return std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b) > 30;
}
bool wood(Color4B c) { return c.r > 70 && c.r > c.g + 12 && c.g > c.b + 8; }
bool dark(Color4B c) { return c.r < 55 && c.g < 55 && c.b < 60; }
// Green and blue are compared with red as a ratio, so shading does not spoil the match. The
// sword's tint (237, 28, 36) passes, and so does the same colour at half brightness, about (118,
// 14, 18).
bool red(Color4B c) { return c.r > 110 && c.g * 2 < c.r && c.b * 2 < c.r; }
bool sea(Color4B c) { return c.b > 90 && c.b > c.r + 40 && c.b > c.g + 10; }
bool greenLand(Color4B c) { return c.g > 60 && c.g > c.r + 8 && c.g > c.b + 8; }
bool glowing(Color4B c) { return c.r > 200 && c.g > 110 && c.b < 150; }

TEST_F(ModelAssets, EachModelDrawsAsWhatItIs)
{
    const struct {
        const char* file;
        const char* texture;
        Vec3 position;
        float scale;
        Vec3 rotation;
        Color3B tint;
        const char* look;
        PixelTest test;
        // The two limits catch different faults: atLeast a model that is absent or far too small,
        // share one that is big enough but mostly the wrong colour. The barrel needs 30000 wood
        // pixels and also more than half of all drawn pixels.
        int atLeast;
        double share; // of everything drawn
    } models[] = {
        {"3d/barrel.c3t", "3d/barrel.png", {512, 170, 0}, 3.2f, barrelUpright(), Color3B(255, 255, 255), "wood", wood,
         30000, 0.5},
        {"3d/sword.c3b", "3d/sword.png", {512, 220, 0}, 12.0f, {0, 20, 0}, Color3B(237, 28, 36), "red", red, 1500, 0.6},
        {"3d/bomber/bomb.c3b", "3d/bomber/bomber.png", {512, 270, 0}, 3.0f, {0, -30, 0}, Color3B(255, 255, 255),
         "dark", dark, 8000, 0.7},
        // Half lit and half in shadow, a third of the globe still shows bright sea.
        {"marble_land/earth.c3b", "marble_land/earth_d.png", {512, 300, 0}, 200.0f, {20, 0, 0},
         Color3B(255, 255, 255), "sea", sea, 30000, 0.3},
    };
    for (const auto& m : models)
    {
        SCOPED_TRACE(m.file);
        Model* model = add(scene, m.file, m.texture, m.position, m.scale, m.rotation);
        ASSERT_TRUE(model);
        model->setColor(m.tint);
        // Drops the folders and then the extension for the picture's name: "3d/bomber/bomb.c3b"
        // becomes "model_bomb.png".
        const std::string name = std::string(m.file).substr(std::string(m.file).find_last_of('/') + 1);
        const Image image = shot("model_" + name.substr(0, name.find('.')) + ".png");
        const int coloured = count(image, m.test);
        EXPECT_GE(coloured, m.atLeast) << m.look << " pixels";
        // Mostly its own look, not stray colours.
        EXPECT_GT(coloured, count(image, drawn) * m.share) << m.look << " against everything drawn";
        // Nothing of it reaches the screen's corners.
        EXPECT_FALSE(drawn(at(image, {4, 4})));
        EXPECT_FALSE(drawn(at(image, {1020, 596})));
        if (std::string(m.file) == "3d/bomber/bomb.c3b")
        {
            EXPECT_GT(count(image, glowing), 10) << "the fuse's spark";
        }
        if (std::string(m.file) == "marble_land/earth.c3b")
        {
            EXPECT_GT(count(image, greenLand), 5000) << "continents";
        }
        // The counts run over the whole image, so each model has to be gone before the next one is
        // drawn. The pointer must not be used after this.
        model->removeFromParent();
    }
}

TEST_F(ModelAssets, BarrelHolesLieUnderThePirateScenesMarkersAndHitBoxes)
{
    // Placed as the pirate scene places them: the barrel stood up, the hole markers and swords
    // its children, the pirate inside.
    const Vec3 centre(512, 300, 0);
    // The barrel's origin ends up at y 60. At scale 3.2 its local heights 68 and 36 become about
    // 278 and 175, which is why the hit boxes are tried at 280 and 180.
    Model* barrel = add(scene, "3d/barrel.c3t", "3d/barrel.png", centre - Vec3(0, 240, 0), 3.2f, barrelUpright());
    ASSERT_TRUE(barrel);
    barrel->setLocalZOrder(7);
    Model* pirate = add(scene, "3d/pirate.c3b", "3d/pirate_tex.png", centre - Vec3(0, 100, 0), 3.0f);
    ASSERT_TRUE(pirate);

    // The scene's hit box centres of the holes turned towards the viewer fall on the barrel's
    // own dark holes; half-way between two places there is wood.
    const auto hitBox = [](float degrees, float y) {
        // The angle runs around the upright axis, with 90 degrees pointing straight at the viewer:
        // place 3 gives x 512 and z 150. Places 2 and 4, at 60 and 120 degrees, lie 75 to either
        // side, at z about 130.
        const float a = degrees * static_cast<float>(M_PI) / 180.0f;
        return Vec3(512 + 150 * std::cos(a), y, 150 * std::sin(a));
    };
    // Taken before any marker is added, so the dark spots found below can only be the barrel's own
    // painted holes.
    const Image bare = shot("pirate_barrel_bare.png");
    for (int j : {2, 3, 4})
        for (float y : {280.0f, 180.0f})
        {
            SCOPED_TRACE("ring place " + std::to_string(j) + " at height " + std::to_string(y));
            const Color4B hole = at(bare, screenOf(hitBox(30.0f * j, y)));
            EXPECT_TRUE(dark(hole)) << int(hole.r) << "," << int(hole.g) << "," << int(hole.b);
            const Color4B between = at(bare, screenOf(hitBox(30.0f * j + 15, y)));
            EXPECT_TRUE(wood(between)) << int(between.r) << "," << int(between.g) << "," << int(between.b);
        }

    // The markers and a sword go in as the scene puts them.
    for (int j = 0; j < 12; ++j)
    {
        // Standing the barrel up sends its local +y away from the viewer, so the angle is negated
        // to bring places 2 to 4 to the front. Place 4 gives local (-20, -34.6), which lands at x
        // 448 and z about 111, just inside its hit box at x 437 and z 130.
        const float a = -30.0f * j * static_cast<float>(M_PI) / 180.0f;
        for (float height : {68.0f, 36.0f})
            ASSERT_TRUE(add(barrel, "3d/dice.obj", "3d/hole.png", {40 * std::cos(a), 40 * std::sin(a), height}, 16.0f,
                            {0, 0, 30.0f * j - 90}));
    }
    // A red sword in upper hole 8 (ring place 4, left of the front).
    const int swordPlace = 4;
    // Same place and turn as the marker of hole 8. As a child of the barrel the sword is also
    // scaled by 3.2, so its 3 comes to 9.6 in the scene.
    const float sa = -30.0f * swordPlace * static_cast<float>(M_PI) / 180.0f;
    Model* sword = add(barrel, "3d/sword.c3b", "3d/sword.png", {40 * std::cos(sa), 40 * std::sin(sa), 68}, 3.0f,
                       {0, 0, 30.0f * swordPlace - 90});
    ASSERT_TRUE(sword);
    sword->setColor(Color3B(237, 28, 36));
    const Image image = shot("pirate_barrel.png");
    // Place 4 is left out because the sword now fills it.
    for (int j : {2, 3})
        EXPECT_TRUE(dark(at(image, screenOf(hitBox(30.0f * j, 280))))) << "marker hole " << j;
    // The sword's grip stands out of hole 8, a little outside the hit box, pointing away from the axis.
    const Vec2 grip = screenOf(hitBox(30.0f * swordPlace, 280) + Vec3(-0.5f * 40, 0, 0.866f * 40));
    // The grip point is the hit box centre pushed 40 units further out along 120 degrees, whose
    // cosine and sine are -0.5 and 0.866. A square of 25 by 25 design points around it is sampled,
    // and more than 40 of the 625 must be red, so the exact outline of the grip does not matter.
    int redNearGrip = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            redNearGrip += red(at(image, grip + Vec2(dx, dy))) ? 1 : 0;
    EXPECT_GT(redNearGrip, 40);
    // The pirate's black hat peeks over the rim (its crown is 40 units up at scale 3), above
    // the barrel's own top.
    const Vec2 crown = screenOf(centre + Vec3(-9, -100 + 3 * 39.3f, 0));
    EXPECT_TRUE(dark(at(image, crown)));
    // The rim is taken at its front edge, 3.2 * 47 nearer the viewer, and both points are compared
    // after projection, since perspective shifts them differently. In the scene the crown is at
    // height 317.9 and the rim at 309.6.
    EXPECT_GT(crown.y, screenOf(centre + Vec3(0, -240 + 3.2f * 78, 3.2f * 47)).y);
    EXPECT_FALSE(drawn(at(image, crown + Vec2(0, 12))));
}

TEST_F(ModelAssets, ResourceCheckLoadsModelsClipsAnimationsAndParticles)
{
    const std::vector<std::pair<ResourceKind, std::string>> good = {
        {ResourceKind::Model, "3d/barrel.c3t"},
        {ResourceKind::Model, "3d/sword.c3b"},
        {ResourceKind::Model, "3d/bomber/bomb.c3b"},
        {ResourceKind::Model, "marble_land/earth.c3b"},
        {ResourceKind::Model, "3d/pirate.c3b"},
        {ResourceKind::Model, "3d/dice.obj"},
        {ResourceKind::ModelClip, "3d/pirate_death.c3b"},
        {ResourceKind::SpriteSheet, "animations/explode.plist"},
        {ResourceKind::SpriteSheet, "animations/stick.plist"},
        {ResourceKind::AnimationList, "animations/animations.plist"},
        {ResourceKind::Frame, "stick_08.png"},
        {ResourceKind::ParticleList, "Particles/ExplodingRing.plist"},
    };
    for (const ResourceProblem& p : checkResources(good))
        ADD_FAILURE() << resourceKindName(p.kind) << " " << p.name << ": " << p.reason;

    const std::string folder = driver->getWritablePath();
    FileUtils& files = FileUtils::instance();
    // The list lies in the writable folder, so it names its sheet by full path. The sheet itself
    // is good and only a frame is wrong, which keeps the expected result to a single problem.
    ASSERT_TRUE(files.writeValueMapToFile(
        ValueMap{{"spritesheets", ValueVector{Value(files.fullPathForFilename("animations/explode.plist"))}},
                 {"animations", ValueMap{{"ani_boom", ValueMap{{"frames", ValueVector{Value("explode_01.png"),
                                                                                        Value("explode_10.png")}},
                                                              {"delayPerUnit", 0.1}}}}}},
        folder + "missing_frame.plist"));
    ASSERT_TRUE(files.writeValueMapToFile(ValueMap{{"maxParticles", 10}, {"duration", 0.1}},
                                          folder + "no_lifespan.plist"));
    // The lifespan is given here, unlike in the file before, so that the picture is the one thing
    // left to complain about.
    ASSERT_TRUE(files.writeValueMapToFile(
        ValueMap{{"maxParticles", 10}, {"particleLifespan", 0.5}, {"textureFileName", "no_such_spark.png"}},
        folder + "no_texture.plist"));
    const struct {
        ResourceKind kind;
        std::string name;
        const char* why;
        // A piece of text the reported reason must contain, so an entry that fails for some other
        // cause does not pass. The field before it only explains the case in failure messages.
        const char* reasonHas;
    } bad[] = {
        {ResourceKind::Model, "3d/no_such_model.c3b", "missing", "missing"},
        {ResourceKind::Model, "3d/pirate_jump.c3b", "a clip file has no mesh", "no mesh"},
        {ResourceKind::ModelClip, "3d/barrel.c3t", "a still model has no clip", "no clip"},
        {ResourceKind::AnimationList, "animations/stick.plist", "a sprite sheet is no animation list", "no animations"},
        {ResourceKind::AnimationList, folder + "missing_frame.plist", "a frame no sheet holds", "explode_10.png"},
        {ResourceKind::ParticleList, folder + "no_lifespan.plist", "no particle lifespan", "particleLifespan"},
        {ResourceKind::ParticleList, folder + "no_texture.plist", "its picture is missing", "no_such_spark.png"},
    };
    for (const auto& b : bad)
    {
        // Each entry is checked by itself, so the one problem expected is surely its own. The size
        // is asserted first because the next statement reads problems[0].
        const std::vector<ResourceProblem> problems = checkResources({{b.kind, b.name}});
        ASSERT_EQ(problems.size(), 1u) << b.name << ": " << b.why;
        EXPECT_NE(problems[0].reason.find(b.reasonHas), std::string::npos)
            << b.name << " (" << b.why << "): " << problems[0].reason;
    }
}

} // namespace
