#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The roulette's spin: "data/roulette_motion.xml" among the resources, a property list whose
// "motion" array holds the wheel's turn in degrees for each step of a spin.
class MxRouletteMotion
{
public:
    // A spin of a few thousand steps is over a minute long; a larger list is damage.
    static constexpr size_t kMaxSteps = 10000;
    // More than a whole turn in one step cannot be seen as a spin.
    static constexpr float kMaxStep = 360.0f;

    // The whole list, checked: 1 to kMaxSteps finite numbers within +-kMaxStep. False, with
    // `steps` empty and `error` saying why, for a missing or damaged file.
    static bool Read(const std::string& name, std::vector<float>& steps, std::string& error);
    // The spin used when the file is damaged: a quick start slowing down to a stop.
    static std::vector<float> GetBuiltInSteps();
};
