// Touches unprojected into rays, and rays against boxes and models.
#include "RenderFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/render3d/Model.h"
#include "engine/render3d/Ray.h"

#include <cmath>

using namespace eng;
using namespace rendertest;

namespace {

class RayPicking : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        FileUtils::instance().setResourceRoot(MX_TEST_RESOURCE_ROOT);
        FileUtils::instance().setSearchPaths({"res", "res/graphic"});
    }
};

AABB cube(const Vec3& centre, float half)
{
    return AABB(centre - Vec3(half, half, half), centre + Vec3(half, half, half));
}

TEST_F(RayPicking, RayFromTheCameraPassesThroughTheTouchedPointOfTheScreenPlane)
{
    const Vec2 points[] = {{512, 300}, {0, 0}, {1024, 600}, {100, 500}, {900, 40}};
    for (const Vec2& p : points)
    {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        const Ray ray = screenPointToRay(p);
        EXPECT_GT(ray.origin.z, 0.0f);     // starts between the camera and the screen plane
        EXPECT_LT(ray.direction.z, 0.0f);  // and looks into it
        const Vec3 onPlane = ray.pointAt(-ray.origin.z / ray.direction.z);
        EXPECT_NEAR(onPlane.x, p.x, 0.05f);
        EXPECT_NEAR(onPlane.y, p.y, 0.05f);
    }
    const Ray centre = screenPointToRay({512, 300});
    EXPECT_NEAR(centre.direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.direction.y, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.direction.z, -1.0f, 1e-5f);
}

TEST_F(RayPicking, RayThroughTwoBoxesHitsTheNearerFirst)
{
    const Vec2 touch(200, 450);
    const Ray ray = screenPointToRay(touch);
    const auto along = [&](float z) { return ray.pointAt((z - ray.origin.z) / ray.direction.z); };
    const AABB nearBox = cube(along(100), 30);
    const AABB farBox = cube(along(-200), 30);
    const AABB aside = cube(along(-50) + Vec3(80, 0, 0), 30);

    float nearDistance = -1, farDistance = -1, unused = -1;
    ASSERT_TRUE(ray.intersects(nearBox, &nearDistance));
    ASSERT_TRUE(ray.intersects(farBox, &farDistance));
    EXPECT_FALSE(ray.intersects(aside, &unused));
    EXPECT_EQ(unused, -1);
    EXPECT_LT(nearDistance, farDistance);
    // The distance is to where the ray enters the box.
    EXPECT_NEAR(ray.pointAt(nearDistance).z, 130.0f, 1.5f);

    // From inside a box the distance is zero; behind the origin nothing is hit.
    const Ray inside(nearBox.center(), Vec3(0, 0, -1));
    float d = -1;
    EXPECT_TRUE(inside.intersects(nearBox, &d));
    EXPECT_EQ(d, 0.0f);
    EXPECT_FALSE(Ray(Vec3(0, 0, 0), Vec3(0, 0, 1)).intersects(cube(Vec3(0, 0, -100), 10)));
    // Parallel to a face, outside the slab: missed; an empty box is never hit.
    EXPECT_FALSE(Ray(Vec3(0, 50, 0), Vec3(1, 0, 0)).intersects(cube(Vec3(100, 0, 0), 10)));
    EXPECT_FALSE(ray.intersects(AABB::empty()));
}

TEST_F(RayPicking, ModelBoxFollowsTheNodeAndPicksTheNearerDie)
{
    Ptr<Node> parent = Node::create();
    parent->setPosition(100, 0);
    Ptr<Model> front = Model::create("3d/dice.obj");
    Ptr<Model> back = Model::create("3d/dice.obj");
    ASSERT_TRUE(front && back);
    parent->addChild(front);
    parent->addChild(back);
    front->setPosition3D({300, 200, 80});
    front->setScale(50);
    back->setPosition3D({300, 200, -120});
    back->setScale(50);

    const AABB box = front->getAABB();
    EXPECT_NEAR(box.min.x, 375.0f, 1e-3f);
    EXPECT_NEAR(box.max.x, 425.0f, 1e-3f);
    EXPECT_NEAR(box.min.z, 55.0f, 1e-3f);
    EXPECT_NEAR(box.max.z, 105.0f, 1e-3f);
    // Turned 45 degrees about z, the box grows to hold the corners.
    front->setRotation3D({0, 0, 45});
    EXPECT_NEAR(front->getAABB().max.x - front->getAABB().min.x, 50.0f * std::sqrt(2.0f), 1e-2f);
    front->setRotation3D({0, 0, 0});

    // A touch where the front die shows, with the back die further along the same ray.
    const Vec2 touch(600, 420);
    const Ray ray = screenPointToRay(touch);
    const auto along = [&](float z) { return ray.pointAt((z - ray.origin.z) / ray.direction.z); };
    front->setPosition3D(along(80) - Vec3(100, 0, 0));
    back->setPosition3D(along(-120) - Vec3(100, 0, 0));
    float frontDistance = 0, backDistance = 0;
    ASSERT_TRUE(front->intersects(ray, &frontDistance));
    ASSERT_TRUE(back->intersects(ray, &backDistance));
    EXPECT_LT(frontDistance, backDistance);
    EXPECT_NEAR(ray.pointAt(frontDistance).z, 105.0f, 1.0f);
    EXPECT_FALSE(front->intersects(screenPointToRay(touch + Vec2(0, 80))));
}

} // namespace
