#pragma once

#include "engine/base/Types.h"

// Text colours that stay readable on what is behind them: the contrast ratio of two colours
// (relative luminance, sRGB) and an ink kept in its hue but darkened until it reaches a ratio.
class MxReadableInk
{
public:
    static constexpr float kBodyContrast = 4.5f;

    static float GetLuminance(const eng::Color3B& color);
    static float GetContrast(const eng::Color3B& a, const eng::Color3B& b);
    // `ink` scaled towards black until its contrast with `background` is at least `ratio`.
    static eng::Color3B Darken(const eng::Color3B& ink, const eng::Color3B& background, float ratio = kBodyContrast);
};
