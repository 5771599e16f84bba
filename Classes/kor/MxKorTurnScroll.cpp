/*
 * Creates the dragon and scroll nodes once, in Init, and afterwards restarts or settles actions on
 * those same nodes. Init has to come first, since the other methods use the stored pointers
 * unchecked; the paper alone may be null. Unroll ends by calling Rest through a callback, and a
 * direct call to Rest cuts the walk short, so both ways finish in the same pose. The layer owns
 * the nodes.
 */
#include "kor/MxKorTurnScroll.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "core/MxSharedResources.h"
#include "kor/MxKorResources.h"

namespace {

const int kZDragon = 3;
const int kZScroll = 17;
const char* const kRollerFrame = MxRes::kFrameStick01;

eng::Sprite* AddPicture(eng::Node* layer, const char* picture, const char* name, int z, const eng::Vec2& at,
                        uint8_t opacity)
{
    // A missing frame gives a blank sprite instead of null, so Init can use the returned pointer
    // unchecked.
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(picture);
    if (!sprite)
        sprite = eng::Sprite::create();
    sprite->setName(name);
    sprite->setPosition(at);
    sprite->setOpacity(opacity);
    layer->addChild(sprite, z);
    return sprite.get();
}

} // namespace

void MxKorTurnScroll::Init(eng::Node* layer, const eng::Vec2& centre)
{
    m_centre = centre;
    m_dragon[0] = AddPicture(layer, MxKorRes::kPictureDragon, MxKorRes::kPictureDragon, kZDragon, eng::Vec2(centre.x, centre.y - 204.0f), 150);
    m_dragon[1] =
        AddPicture(layer, MxKorRes::kPictureDragon, "dragon_cho.png", kZDragon, eng::Vec2(centre.x, centre.y + 204.0f), 150);
    m_dragon[1]->setRotation(180.0f);

    if (eng::Ptr<eng::Sprite> paper = eng::Sprite::create(MxKorRes::kPicturePaper))
    {
        eng::Ptr<eng::ProgressTimer> bar = eng::ProgressTimer::create(paper.get());
        bar->setName("TurnBar");
        bar->setType(eng::ProgressTimer::Type::Bar);
        // Unrolled from the fixed roller on the right by the one walking left.
        bar->setMidpoint(eng::Vec2(1.0f, 0.5f));
        // The width alone follows the percentage; with the midpoint at x = 1 the right edge stays
        // put and the paper grows leftwards.
        bar->setBarChangeRate(eng::Vec2(1.0f, 0.0f));
        bar->setPercentage(100.0f);
        bar->setPosition(centre.x - kEmblemHome, centre.y + kScrollY);
        layer->addChild(bar, kZScroll - 1);
        m_paper = bar.get();
    }
    m_roller = AddPicture(layer, kRollerFrame, "StickFigure", kZScroll,
                          eng::Vec2(centre.x - kRollerHome, centre.y + kScrollY), 255);
    AddPicture(layer, MxRes::kFrameStick02, "StickStanding", kZScroll,
               eng::Vec2(centre.x - kFixedRoller, centre.y + kScrollY), 255);
}

void MxKorTurnScroll::ResetDragons()
{
    for (eng::Sprite* dragon : m_dragon)
    {
        // Stopped before the colour is set, or a running tint would overwrite the white on its
        // next step.
        dragon->stopAllActions();
        dragon->setColor(eng::Color3B::white());
    }
}

// One cycle takes 4 s: 0.5 to the tint, 3 held, 0.5 back to white. An earlier glow is not stopped
// here, so ResetDragons goes first.
void MxKorTurnScroll::GlowDragon(bool han)
{
    eng::Sprite* dragon = m_dragon[han ? 0 : 1];
    const eng::Color3B tint = han ? eng::Color3B(255, 0, 0) : eng::Color3B(0, 255, 0);
    dragon->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::TintTo::create(0.5f, tint.r, tint.g, tint.b), eng::DelayTime::create(3.0f),
                              eng::TintTo::create(0.5f, 255, 255, 255))));
}

void MxKorTurnScroll::Unroll()
{
    // Drops an unfinished walk with its callback, which would otherwise call Rest in the middle of
    // the new one.
    m_roller->stopAllActions();
    m_roller->setPosition(m_centre.x - kRollerStart, m_centre.y + kScrollY);
    if (eng::Animation* turning = eng::AnimationCache::instance().getAnimation("ani_stick"))
        m_roller->runAction(eng::RepeatForever::create(eng::Animate::create(turning)));
    // Covers 487 - 348 = 139 units in the same 0.5 s as the paper, so the roller stays at its
    // edge.
    m_roller->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.5f, eng::Vec2(m_centre.x - kRollerHome, m_centre.y + kScrollY)),
                              eng::CallFunc::create([this] { Rest(); })));
    if (m_paper)
    {
        m_paper->stopAllActions();
        m_paper->setPercentage(0.0f);
        m_paper->runAction(eng::ProgressFromTo::create(0.5f, 0.0f, 100.0f));
    }
}

void MxKorTurnScroll::Rest()
{
    // Ends the endless turning animation too; left running, it would replace the frame set below.
    m_roller->stopAllActions();
    m_roller->setPosition(m_centre.x - kRollerHome, m_centre.y + kScrollY);
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(kRollerFrame))
        m_roller->setSpriteFrame(frame);
    if (m_paper)
    {
        m_paper->stopAllActions();
        m_paper->setPercentage(100.0f);
    }
}
