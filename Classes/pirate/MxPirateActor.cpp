/*
 * Drives one 3D model through its clips, moves and sounds, with delayed steps kept on the host
 * node's scheduler under two keys. Init must come first, since it stores the host, home position
 * and sound callback the rest relies on. Flinch plays a hit and schedules Idle for when that clip
 * ends. Leap breaks this cycle by setting m_leapt, which makes Idle and SetTurn do nothing until
 * Reset clears it.
 */
#include "pirate/MxPirateActor.h"

#include "core/MxRandomMgr.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render3d/Model.h"
#include "core/MxSharedResources.h"
#include "pirate/MxPirateResources.h"

#include <algorithm>

namespace {

const char* const kPirateModel = MxPirateRes::kModelPirate;
const char* const kPirateTexture = MxPirateRes::kPicturePirateTex;

const char* const kClipIdle1 = MxPirateRes::kClipIdle1;
const char* const kClipIdle2 = MxPirateRes::kClipIdle2;
const char* const kClipIdle3 = MxPirateRes::kClipIdle3;
const char* const kClipHit1 = MxPirateRes::kClipHit1;
const char* const kClipHit2 = MxPirateRes::kClipHit2;
const char* const kClipVictory = MxPirateRes::kClipVictory;
const char* const kClipJump = MxPirateRes::kClipJump;
const char* const kClipFall = MxPirateRes::kClipFall;
const char* const kClipJumpLand = MxPirateRes::kClipJumpLand;
const char* const kClipDeath = MxPirateRes::kClipDeath;

const char* const kWhick = MxPirateRes::kSoundWhick;
const char* const kLaugh = MxPirateRes::kSoundLaugh;
const char* const kSeagull = MxRes::kSoundSeagull;
const char* const kClap = MxPirateRes::kSoundClap;

const char kIdleKey[] = "pirate_idle";
const char kLaughKey[] = "pirate_laugh";

const int kZModel = 7;

} // namespace

void MxPirateActor::Init(eng::Node* host, eng::Node* parent, const eng::Vec2& home, Effect playEffect)
{
    // Host, home and callback are stored before the model is made, because Flinch plays its sound
    // even when there is no model.
    m_host = host;
    m_home = home;
    m_playEffect = std::move(playEffect);
    eng::Ptr<eng::Model> pirate = eng::Model::create(kPirateModel, kPirateTexture);
    if (!pirate)
        return;
    pirate->setName("Pirate");
    pirate->setScale(3.0f);
    pirate->setScaleZ(3.0f);
    pirate->setPosition(m_home);
    pirate->setRotation3D(eng::Vec3());
    pirate->playClip(kClipIdle1, true);
    parent->addChild(pirate, kZModel);
    m_model = pirate.get();
}

void MxPirateActor::Cancel()
{
    if (!m_host)
        return;
    m_host->unschedule(kIdleKey);
    m_host->unschedule(kLaughKey);
}

void MxPirateActor::Flinch()
{
    m_playEffect(kWhick);
    if (!m_model)
        return;
    // A laugh or an idle still pending from the previous flinch would break into the new clip, so
    // both are dropped first.
    Cancel();
    m_model->stopAllActions();
    m_model->stopClip();
    m_model->setPosition(m_home);
    const char* clips[] = {kClipHit1, kClipHit2, kClipVictory};
    const int pick = MxRandomMgr::GetInstance()->GetValue(0, 2);
    m_model->playClip(clips[pick], false);
    // Only the third clip brings the laugh. It has a key of its own, so it and the idle call below
    // can be pending together.
    if (pick == 2)
        m_host->scheduleOnce([this](float) { m_playEffect(kLaugh); }, 2.2f, kLaughKey);
    // The lower limit of 0.1 s keeps a short wait even if the clip reports no length.
    m_host->scheduleOnce([this](float) { Idle(); }, std::max(m_model->getClipDuration(), 0.1f), kIdleKey);
}

void MxPirateActor::Idle()
{
    if (m_leapt || !m_model)
        return;
    m_model->setPosition(m_home);
    switch (MxRandomMgr::GetInstance()->GetValue(0, 2))
    {
    case 1:
        m_model->playClip(kClipIdle2, true);
        break;
    case 2:
        m_model->playClip(kClipIdle3, true);
        break;
    default:
        m_model->playClip(kClipIdle1, true);
        m_playEffect(kSeagull);
        break;
    }
}

void MxPirateActor::Leap()
{
    m_leapt = true;
    // m_leapt already holds back a pending Idle, but a pending laugh would still sound during the
    // leap.
    Cancel();
    if (!m_model)
        return;
    m_model->stopAllActions();
    m_model->stopClip();
    m_model->setPosition(m_home);

    eng::Model* pirate = m_model;
    auto clip = [pirate](const char* file) {
        return eng::CallFunc::create([pirate, file] { pirate->playClip(file, false); });
    };
    auto fall = eng::CallFunc::create([this, pirate] {
        pirate->setRotation3D(eng::Vec3(0.0f, 25.0f, 0.0f));
        m_playEffect(kClap);
        pirate->playClip(kClipFall, false);
    });
    // This sequence changes the clips while the next one moves the model: jump at 0 s, fall at
    // 0.58 s, landing at 1.58 s, death at 2.0 s.
    pirate->runAction(eng::Sequence::create(clip(kClipJump), eng::DelayTime::create(0.58f), fall,
                                            eng::DelayTime::create(1.0f), clip(kClipJumpLand),
                                            eng::DelayTime::create(0.42f), clip(kClipDeath)));
    // Up 900 by 0.58 s, left 300 by 1.16 s, down 1000 by 1.74 s, so he ends 300 left of home and
    // 100 below it.
    pirate->runAction(eng::Sequence::create(eng::MoveBy::create(0.58f, eng::Vec2(0.0f, 900.0f)),
                                            eng::MoveBy::create(0.58f, eng::Vec2(-300.0f, 0.0f)),
                                            eng::ease::exponentialIn(eng::MoveBy::create(0.58f, eng::Vec2(0.0f, -1000.0f)))));
}

void MxPirateActor::Reset()
{
    m_leapt = false;
    if (!m_model)
        return;
    Cancel();
    m_model->stopAllActions();
    m_model->setRotation3D(eng::Vec3());
    m_model->setPosition(m_home);
    m_model->playClip(kClipIdle1, true);
}

void MxPirateActor::SetTurn(float degrees)
{
    // After the leap he keeps the 25 degrees given to him in the fall, whatever the barrel does.
    if (!m_model || m_leapt)
        return;
    eng::Vec3 rotation = m_model->getRotation3D();
    rotation.y = degrees;
    m_model->setRotation3D(rotation);
}

void MxPirateActor::MoveAside(float dy)
{
    if (m_model)
        m_model->setPosition(m_model->getPosition() + eng::Vec2(0.0f, dy));
}
