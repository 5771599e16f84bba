/*
 * Draws a full disc from 36 copies of one picture, each cut down to a slice and turned to its
 * place, and recolours a random choice of them on demand. The slices belong to the layer as
 * children and m_sectors only points at them. Blink relies on Init having filled that array, which
 * create does before it hands the wheel out.
 */
#include "pirate/MxPirateColorWheel.h"

#include "core/MxRandomMgr.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

const char kCirclePicture[] = "board/circle.png";
const int kTintTag = 0x7117;

const eng::Color3B g_PirateColor[MxPirateColorWheel::kColorCount] = {
    {136, 0, 21},    {237, 28, 36},   {255, 127, 39},  {255, 242, 0},   {34, 177, 76},   {0, 162, 232},
    {63, 72, 204},   {163, 73, 164},  {255, 255, 255}, {195, 195, 195}, {185, 122, 87},  {255, 174, 201},
    {255, 201, 14},  {239, 228, 176}, {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231},
    {136, 0, 21},    {237, 28, 36},   {255, 127, 39},  {255, 242, 0},   {34, 177, 76},   {0, 162, 232},
    {63, 72, 204},   {163, 73, 164},  {255, 255, 255}, {195, 195, 195}, {185, 122, 87},  {255, 174, 201},
    {255, 201, 14},  {239, 228, 176}, {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231},
};

} // namespace

const eng::Color3B& MxPirateColorWheel::GetColor(int index)
{
    // An index outside the table gets the first or the last colour: 40 is read as 35.
    return g_PirateColor[std::clamp(index, 0, kColorCount - 1)];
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
        if (!picture)
            picture = eng::Sprite::create();
        eng::Ptr<eng::ProgressTimer> sector = eng::ProgressTimer::create(picture.get());
        sector->setName("Sector_" + std::to_string(i));
        sector->setType(eng::ProgressTimer::Type::Radial);
        // 100 / 36 is about 2.78 percent of a circle, or 10 degrees, so the rotation of 10 * i
        // lays the slices edge to edge.
        sector->setPercentage(100.0f / kColorCount);
        sector->setPosition(centre);
        sector->setRotation(10.0f * i);
        sector->setScale(1.5f);
        sector->setColor(g_PirateColor[i]);
        addChild(sector);
        m_sectors[i] = sector.get();
    }
}

void MxPirateColorWheel::Blink()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    std::vector<int> order(kColorCount);
    std::iota(order.begin(), order.end(), 0);
    // Taking the front of a shuffled list of all indices gives distinct sectors, so none is picked
    // twice in one blink.
    random->Shuffle(order);
    const int count = std::min(random->GetValue(10, 30), kColorCount);
    for (int i = 0; i < count; ++i)
    {
        eng::ProgressTimer* sector = m_sectors[order[i]];
        const eng::Color3B& to = g_PirateColor[random->GetValueUnder(0, kColorCount)];
        const eng::Color3B& own = g_PirateColor[order[i]];
        // A sector still fading from the last blink starts over from where it is.
        sector->stopActionByTag(kTintTag);
        // The way back ends on the table colour and not on the colour found at the start; an
        // interrupted blink therefore cannot leave a sector wrongly coloured for good.
        auto blink = eng::Sequence::create(eng::TintTo::create(1.0f, to.r, to.g, to.b),
                                           eng::TintTo::create(1.0f, own.r, own.g, own.b));
        blink->setTag(kTintTag);
        sector->runAction(blink);
    }
}
