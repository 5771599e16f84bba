/*
 * Builds four stick models under a parent node, then places and animates them. Create must come
 * first, as the other methods work on the pointers it stores and pass over a stick whose model
 * failed to load. The sticks start hidden until SetVisible shows them.
 */
#include "bull/MxBullSticks.h"

#include "core/MxRandomMgr.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render3d/Model.h"
#include "bull/MxBullResources.h"

#include <string>
#include <utility>

void MxBullSticks::Create(eng::Node* parent, int z)
{
    for (int k = 0; k < 4; ++k)
    {
        eng::Ptr<eng::Model> stick = eng::Model::create(MxBullRes::kModelStick, k == 0 ? MxBullRes::kPictureStickB : MxBullRes::kPictureStick);
        if (!stick)
            continue;
        stick->setName("Stick_" + std::to_string(k));
        stick->setScale(7.0f);
        stick->setVisible(false);
        parent->addChild(stick, z);
        // The local Ptr ends with this pass of the loop, so the plain pointer kept here counts on
        // `parent` to hold the stick.
        m_stick[k] = stick.get();
    }
}

void MxBullSticks::Lay(const eng::Vec2& place)
{
    const float xs[] = {-30.0f, -10.0f, 10.0f, 30.0f};
    for (int k = 0; k < 4; ++k)
        if (m_stick[k])
        {
            m_stick[k]->stopAllActions();
            m_stick[k]->setPosition(place + eng::Vec2(xs[k], 0.0f));
            m_stick[k]->setRotation3D(eng::Vec3(0.0f, 0.0f, 0.0f));
            m_stick[k]->setScale(3.0f);
        }
}

void MxBullSticks::Throw(const eng::Vec2& place, const eng::Vec2& centre, const std::array<bool, 4>& turned)
{
    float xs[] = {-150.0f, -50.0f, 50.0f, 150.0f};
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    // Shuffles the four landing offsets by swaps, so no two sticks get the same spot.
    for (int k = 3; k > 0; --k)
        std::swap(xs[k], xs[random->GetValue(0, k)]);
    const float starts[] = {-48.0f, -16.0f, 16.0f, 48.0f};
    for (int k = 0; k < 4; ++k)
    {
        eng::Model* stick = m_stick[k];
        if (!stick)
            continue;
        stick->stopAllActions();
        stick->setPosition(place + eng::Vec2(starts[k], 0.0f));
        stick->setRotation3D(eng::Vec3(0.0f, 0.0f, 0.0f));
        // Whole turns about x end where they began, for example 3 * 360 = 1080 degrees, so only
        // the half turn about y decides the face shown.
        const eng::Vec3 turn(360.0f * static_cast<float>(random->GetValue(2, 5)), turned[k] ? 180.0f : 0.0f,
                             static_cast<float>(random->GetValue(-20, 20)));
        // The scale grows from whatever it was, which is 3 after Lay.
        stick->runAction(eng::Spawn::create(eng::ScaleTo::create(1.0f, 7.0f),
                                            eng::JumpTo::create(1.0f, centre + eng::Vec2(xs[k], 0.0f), 50.0f, 3),
                                            eng::RotateTo::create(1.0f, turn)));
    }
}

void MxBullSticks::SetVisible(bool visible)
{
    for (eng::Model* stick : m_stick)
        if (stick)
            stick->setVisible(visible);
}
