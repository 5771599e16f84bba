/*
 * Draws the two surprises that can follow a spin. Init builds the nodes, hidden or transparent;
 * the tree owns them and plain pointers are kept here. Thunder shows one of three bolts while the
 * wheel jerks. Bomb shrinks and turns a falling bomb for a second, after which a timer on the host
 * calls Explode to hide it, play the blast and shake the wheel. Init must come before either,
 * since both use the host and the sound callback untested.
 */
#include "roulette/MxRouletteJolt.h"

#include "core/MxRandomMgr.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render3d/Model.h"
#include "core/MxSharedResources.h"
#include "roulette/MxRouletteResources.h"

#include <string>

namespace {

const char* const kAnimations = MxRes::kAnimationList;
const char* const kBombSound = MxRes::kSoundBomb;
const char* const kBombDrop = MxRouletteRes::kSoundBombDrop;
const char* const kThunderSound = MxRouletteRes::kSoundThunder;

const float kBombScale = 3.0f;
const float kBombEndScale = 0.5f;
const eng::Vec2 kAway(-1000.0f, -1000.0f);

// Depths inside the main board layer and the host.
const int kZExplode = 13;
const int kZBomb = 14;
const int kZThunder = 29;

} // namespace

void MxRouletteJolt::Init(eng::Node* host, eng::Node* board, const eng::Vec2& centre, Effect playEffect)
{
    m_host = host;
    m_centre = centre;
    m_playEffect = std::move(playEffect);
    eng::AnimationCache& animations = eng::AnimationCache::instance();
    // The animation cache is shared, so the file is read just when the blast has not been loaded
    // yet.
    if (!animations.getAnimation("ani_explode"))
        animations.addAnimationsWithFile(kAnimations);
    eng::Ptr<eng::Sprite> explode = eng::Sprite::createWithSpriteFrameName("explode_01.png");
    // An empty sprite stands in for a missing frame, so the later steps can use m_explode without
    // a test.
    if (!explode)
        explode = eng::Sprite::create();
    explode->setName("Explosion");
    explode->setPosition(centre);
    explode->setOpacity(0);
    board->addChild(explode, kZExplode);
    m_explode = explode.get();

    // The holder takes the 2D moves and shrinking; the model inside keeps a uniform scale, so
    // turning it about its vertical axis never stretches it.
    auto holder = eng::Node::create();
    holder->setName("BombHolder");
    holder->setPosition(kAway);
    holder->setVisible(false);
    board->addChild(holder, kZBomb);
    m_bombHolder = holder.get();
    // Without the model m_bomb stays null; the holder and the timer still run, so the wheel is
    // blown round and done is called all the same.
    if (eng::Ptr<eng::Model> bomb = eng::Model::create(MxRouletteRes::kModelBomb, MxRouletteRes::kPictureBomber))
    {
        bomb->setName("Bomb");
        bomb->setScale(kBombScale);
        bomb->setVisible(false);
        m_bombHolder->addChild(bomb);
        m_bomb = bomb.get();
    }
    for (int i = 0; i < 3; ++i)
    {
        const std::string frame = "thunder0" + std::to_string(i + 1) + ".jpg";
        eng::Ptr<eng::Sprite> bolt = eng::Sprite::createWithSpriteFrameName(frame);
        if (!bolt)
            continue;
        bolt->setName("Thunder" + std::to_string(i + 1));
        bolt->setPosition(centre);
        bolt->setScale(1.5f);
        bolt->setBlendMode(eng::BlendMode::Additive);
        bolt->setOpacity(0);
        m_host->addChild(bolt, kZThunder);
        m_thunder[i] = bolt.get();
    }
}

void MxRouletteJolt::Thunder(eng::Node* wheel, std::function<void()> done)
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    m_playEffect(kThunderSound);
    // The upper bound is left out, which gives 0 to 2 for the bolt, -5 to 4 degrees of tilt and 90
    // to 359 of turn.
    eng::Sprite* bolt = m_thunder[random->GetValueUnder(0, 3)];
    const float tilt = static_cast<float>(random->GetValueUnder(0, 10) - 5);
    const float turn = static_cast<float>(random->GetValueUnder(90, 360));
    wheel->runAction(eng::RotateBy::create(0.1f, turn));
    if (!bolt)
    {
        // A missing bolt has no fade to wait for, so a timer of the same 1.5 seconds calls done.
        m_host->scheduleOnce([done](float) { done(); }, 1.5f, "thunder_end");
        return;
    }
    bolt->stopAllActions();
    bolt->setRotation(tilt);
    bolt->setOpacity(255);
    bolt->runAction(eng::Sequence::create(eng::FadeOut::create(1.5f), eng::CallFunc::create(std::move(done))));
}

void MxRouletteJolt::Bomb(eng::Node* wheel, std::function<void()> done)
{
    m_playEffect(kBombDrop);
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 place = m_centre + eng::Vec2(static_cast<float>(random->GetValueUnder(0, 300) - 150),
                                               static_cast<float>(random->GetValueUnder(0, 300) - 150));
    const float heading = static_cast<float>(random->GetValueUnder(0, 360));
    m_bombShown = true;
    m_bombHolder->stopAllActions();
    m_bombHolder->setPosition(place);
    m_bombHolder->setScale(1.0f);
    m_bombHolder->setVisible(true);
    // The holder goes from 1 to 0.5 / 3, about 0.17; with the model's own scale of 3 the bomb is
    // seen shrinking from 3 to 0.5.
    m_bombHolder->runAction(eng::ScaleTo::create(1.0f, kBombEndScale / kBombScale));
    if (m_bomb)
    {
        m_bomb->stopAllActions();
        m_bomb->setVisible(true);
        m_bomb->setOpacity(255);
        m_bomb->setRotation3D(eng::Vec3(0.0f, heading, 0.0f));
        m_bomb->runAction(eng::RotateBy::create(1.0f, eng::Vec3(0.0f, 180.0f, 0.0f)));
    }
    m_explode->setPosition(place);
    // The delay equals the shrinking and turning time above. The wheel is kept as a plain pointer,
    // so it must still exist a second later.
    m_host->scheduleOnce([this, wheel, done](float) { Explode(wheel, done); }, 1.0f, "explode");
}

void MxRouletteJolt::Explode(eng::Node* wheel, std::function<void()> done)
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    m_explode->setPosition(m_bombHolder->getPosition());
    m_bombHolder->stopAllActions();
    m_bombHolder->setVisible(false);
    m_bombHolder->runAction(eng::MoveTo::create(0.1f, kAway));
    if (m_bomb)
    {
        m_bomb->stopAllActions();
        m_bomb->setVisible(false);
    }
    m_bombShown = false;
    m_playEffect(kBombSound);
    m_explode->stopAllActions();
    m_explode->setScale(static_cast<float>(random->GetValue(4, 6)));
    m_explode->setOpacity(255);
    if (eng::Animation* animation = eng::AnimationCache::instance().getAnimation("ani_explode"))
    {
        eng::Ptr<eng::Animation> blast = animation->clone();
        // Set on a clone, because the cached animation is shared with other users.
        blast->setRestoreOriginalFrame(true);
        m_explode->runAction(eng::Sequence::create(eng::Animate::create(blast), eng::FadeOut::create(0.1f)));
    }
    else
    {
        m_explode->runAction(eng::FadeOut::create(0.8f));
    }
    eng::Ptr<eng::ScaleBy> grow = eng::ScaleBy::create(0.2f, 1.5f);
    // Clears a turn or bounce still running and starts from scale 1, so that growing by 1.5 peaks
    // at 1.5 and the bounce ends at 1.
    wheel->stopAllActions();
    wheel->setScale(1.0f);
    wheel->runAction(eng::Sequence::create(grow, eng::ease::bounceOut(eng::ScaleTo::create(1.0f, 1.0f)),
                                           eng::CallFunc::create(std::move(done))));
    const float first = static_cast<float>(random->GetValueUnder(90, 360));
    const float second = static_cast<float>(random->GetValueUnder(90, 360));
    // The turns take 1 second in all and the scaling 1.2, so the wheel has stopped turning before
    // done is called.
    wheel->runAction(eng::Sequence::create(eng::RotateBy::create(0.5f, first), eng::RotateBy::create(0.5f, second)));
}
