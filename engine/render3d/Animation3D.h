#pragma once

#include "engine/base/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng {

// A skeletal clip: key frames of translation, rotation and scale per node, the nodes named as
// in the model they drive. Clip files are the same glTF binary files as the models; a file's
// first clip is its default one.
class Animation3D : public Ref
{
public:
    enum class Path : uint8_t
    {
        Translation,
        Rotation,
        Scale,
    };
    enum class Interpolation : uint8_t
    {
        Linear,
        Step,
    };
    struct Channel
    {
        std::string node;
        Path path = Path::Translation;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times;        // seconds, ascending
        std::vector<glm::vec4> values;   // xyz, or a quaternion as (x, y, z, w)
    };

    // The clip `clipName` of a model or clip file, or its first clip when the name is empty.
    // Null when the file cannot be read or has no such clip.
    static Ptr<Animation3D> create(const std::string& file, const std::string& clipName = "");
    static Ptr<Animation3D> create(std::string name, std::vector<Channel> channels);

    const std::string& getName() const { return m_name; }
    // The time of the last key frame.
    float getDuration() const { return m_duration; }
    const std::vector<Channel>& getChannels() const { return m_channels; }

    // The channel's value at `time` (clamped to the key frames).
    static glm::vec4 sample(const Channel& channel, float time);

private:
    Animation3D(std::string name, std::vector<Channel> channels);

    std::string m_name;
    std::vector<Channel> m_channels;
    float m_duration = 0.0f;
};

} // namespace eng
