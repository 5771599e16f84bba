/*
 * Works out the contrast of two colours from their luminance, and darkens an ink step by step
 * until it stands out enough from its background.
 */
#include "scene/MxReadableInk.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve, because luminance is a weighted sum of linear light.
float Linear(uint8_t channel)
{
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

} // namespace

float MxReadableInk::GetLuminance(const eng::Color3B& color)
{
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float MxReadableInk::GetContrast(const eng::Color3B& a, const eng::Color3B& b)
{
    const float la = GetLuminance(a);
    const float lb = GetLuminance(b);
    // The lighter colour is always on top, so the order of the arguments does not matter: equal
    // colours give 1, black and white 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

eng::Color3B MxReadableInk::Darken(const eng::Color3B& ink, const eng::Color3B& background, float ratio)
{
    eng::Color3B out = ink;
    // Step 100 repeats the ink itself. Each try scales the original ink, not the last result, so
    // rounding does not add up; the loop ends at black at the latest.
    for (int step = 100; step >= 0 && GetContrast(out, background) < ratio; step -= 2)
    {
        const float k = static_cast<float>(step) / 100.0f;
        out = eng::Color3B(static_cast<uint8_t>(std::lround(ink.r * k)), static_cast<uint8_t>(std::lround(ink.g * k)),
                           static_cast<uint8_t>(std::lround(ink.b * k)));
    }
    return out;
}
