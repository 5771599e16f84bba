/*
 * Draws a full circle out of 36 radial progress timers and lets a random part of them fade to
 * another colour and back. The colours come from the table in MxPirateGame, so sectors and swords
 * share them. Init fills m_sectors, which Blink then indexes; the timers belong to the layer as
 * its children.
 */
#include "pirate/MxPirateColorWheel.h"

#include "core/MxRandomMgr.h"
#include "pirate/MxPirateGame.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "core/MxSharedResources.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

const char* const kCirclePicture = MxRes::kPictureCircle;
const int kTintTag = 0x7117;

eng::Color3B Palette(int index)
{
    const stPirateColor& c = MxPirateGame::GetPaletteColor(index);
    return eng::Color3B(c.r, c.g, c.b);
}

} // namespace

eng::Color3B MxPirateColorWheel::GetColor(int index)
{
    return Palette(index);
}

eng::Ptr<MxPirateColorWheel> MxPirateColorWheel::create(const eng::Vec2& centre)
{
    eng::Ptr<MxPirateColorWheel> wheel(new MxPirateColorWheel());
    wheel->Init(centre);
    return wheel;
}

void MxPirateColorWheel::Init(const eng::Vec2& centre)
{
    setName("ColorWheel");
    for (int i = 0; i < kColorCount; ++i)
    {
        auto picture = eng::Sprite::create(kCirclePicture);
        // An empty sprite stands in for a missing picture, so m_sectors has no null entries for
        // Blink to trip over.
        if (!picture)
            picture = eng::Sprite::create();
        eng::Ptr<eng::ProgressTimer> sector = eng::ProgressTimer::create(picture.get());
        sector->setName("Sector_" + std::to_string(i));
        sector->setType(eng::ProgressTimer::Type::Radial);
        // 100 / 36 is about 2.78 percent, a slice of 10 degrees, which matches the 10 degree step
        // of the rotation below. Another kColorCount would need another step.
        sector->setPercentage(100.0f / kColorCount);
        sector->setPosition(centre);
        sector->setRotation(10.0f * i);
        sector->setScale(1.5f);
        sector->setColor(Palette(i));
        addChild(sector);
        m_sectors[i] = sector.get();
    }
}

void MxPirateColorWheel::Blink()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    std::vector<int> order(kColorCount);
    std::iota(order.begin(), order.end(), 0);
    // Taking the first entries of a shuffled list gives distinct sectors, so none is tinted twice
    // in one call.
    random->Shuffle(order);
    const int count = std::min(random->GetValue(10, 30), kColorCount);
    for (int i = 0; i < count; ++i)
    {
        eng::ProgressTimer* sector = m_sectors[order[i]];
        const eng::Color3B to = Palette(random->GetValueUnder(0, kColorCount));
        // The way back aims at the sector's table colour, not its present one, which may be a
        // half-faded tint.
        const eng::Color3B own = Palette(order[i]);
        // A sector still fading from the last blink starts over from where it is.
        sector->stopActionByTag(kTintTag);
        auto blink = eng::Sequence::create(eng::TintTo::create(1.0f, to.r, to.g, to.b),
                                           eng::TintTo::create(1.0f, own.r, own.g, own.b));
        blink->setTag(kTintTag);
        sector->runAction(blink);
    }
}
