#pragma once

#include "engine/base/Types.h"
#include "engine/render/Layer.h"

namespace eng {
class ProgressTimer;
}

// The colour wheel behind the barrel: 36 sectors of 10 degrees, each in its colour of the
// table, a random few of them blinking to another colour and back.
class MxPirateColorWheel : public eng::Layer
{
public:
    static constexpr int kColorCount = 36; // as MxPirateGame::kColorCount

    // The sword and sector colours of the game's table.
    static eng::Color3B GetColor(int index);

    static eng::Ptr<MxPirateColorWheel> create(const eng::Vec2& centre);
    const char* typeName() const override { return "MxPirateColorWheel"; }

    // Tints 10 to 30 shuffled sectors over 1 s to a random colour of the table and back.
    void Blink();

private:
    MxPirateColorWheel() = default;
    void Init(const eng::Vec2& centre);

    eng::ProgressTimer* m_sectors[kColorCount] = {}; // children
};
