/*
 * Supplies a list of motion steps in degrees: Read takes them from the "motion" entry of a
 * property list file, and GetBuiltInSteps works out a fixed sequence without any file. Read gives
 * back a complete, checked list or an empty one.
 */
#include "roulette/MxRouletteMotion.h"

#include "engine/platform/FileUtils.h"

#include <cmath>

bool MxRouletteMotion::Read(const std::string& name, std::vector<float>& steps, std::string& error)
{
    // Cleared first, so a failed read does not leave the caller with the steps of an earlier one.
    steps.clear();
    eng::FileUtils& files = eng::FileUtils::instance();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty())
    {
        error = "missing";
        return false;
    }
    eng::ValueMap map;
    if (!files.readValueMapFromFile(path, map))
    {
        error = "not a property list";
        return false;
    }
    const auto found = map.find("motion");
    if (found == map.end() || found->second.getType() != eng::Value::Type::Vector)
    {
        error = "no \"motion\" list";
        return false;
    }
    const eng::ValueVector& list = found->second.asValueVector();
    if (list.empty() || list.size() > kMaxSteps)
    {
        error = "\"motion\" holds " + std::to_string(list.size()) + " steps, not 1 to " + std::to_string(kMaxSteps);
        return false;
    }
    std::vector<float> read;
    read.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        const eng::Value& step = list[i];
        const bool number = step.getType() == eng::Value::Type::Integer || step.getType() == eng::Value::Type::Real;
        // NAN makes a step of another type fail the same finite test as a bad number.
        const double degrees = number ? step.asDouble() : NAN;
        if (!std::isfinite(degrees) || std::fabs(degrees) > kMaxStep)
        {
            error = "step " + std::to_string(i) + " is not a number of degrees within +-360";
            return false;
        }
        read.push_back(static_cast<float>(degrees));
    }
    steps = std::move(read);
    return true;
}

std::vector<float> MxRouletteMotion::GetBuiltInSteps()
{
    // Up to 32 degrees a step in twelve steps, then slowing by 0.05 a step to a stop.
    std::vector<float> steps;
    // An easing curve: step 1 is about 5.1 degrees, step 6 is 24 and step 12 reaches 32.
    for (int i = 1; i <= 12; ++i)
        steps.push_back(32.0f * (1.0f - (1.0f - i / 12.0f) * (1.0f - i / 12.0f)));
    // Falls from 32 in about 640 steps; the loop tests v itself, so rounding of 0.05 cannot add a
    // negative step.
    for (float v = 32.0f; v > 0.0f; v -= 0.05f)
        steps.push_back(v);
    return steps;
}
