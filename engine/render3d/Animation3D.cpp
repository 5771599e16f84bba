/*
 * Builds clips from ready-made channels or picks one out of a loaded model, and works out a
 * channel's value at a given time. Channels are filtered before construction, so the duration
 * comes only from those that can be sampled. Sampling keeps no state of its own.
 */
#include "engine/render3d/Animation3D.h"

#include "engine/render3d/ModelData.h"

#include <algorithm>

namespace eng {

Animation3D::Animation3D(std::string name, std::vector<Channel> channels)
    : m_name(std::move(name)), m_channels(std::move(channels))
{
    for (const Channel& channel : m_channels)
        if (!channel.times.empty())
            m_duration = std::max(m_duration, channel.times.back());
}

Ptr<Animation3D> Animation3D::create(std::string name, std::vector<Channel> channels)
{
    // A channel needs one value per key frame to be sampled.
    channels.erase(std::remove_if(channels.begin(), channels.end(),
                                  [](const Channel& c) { return c.times.empty() || c.times.size() != c.values.size(); }),
                   channels.end());
    return Ptr<Animation3D>(new Animation3D(std::move(name), std::move(channels)));
}

Ptr<Animation3D> Animation3D::create(const std::string& file, const std::string& clipName)
{
    std::shared_ptr<const ModelData> data = ModelData::load(file);
    if (!data || data->clips.empty())
        return nullptr;
    // The clip is shared with the model data, not copied. For equal names the first match wins.
    if (clipName.empty())
        return data->clips.front();
    for (const Ptr<Animation3D>& clip : data->clips)
        if (clip->getName() == clipName)
            return clip;
    return nullptr;
}

glm::vec4 Animation3D::sample(const Channel& channel, float time)
{
    const std::vector<float>& times = channel.times;
    if (times.empty() || channel.values.size() != times.size())
        return glm::vec4(0.0f);
    // Written as a negated comparison because NaN fails every test; a NaN time gives the first
    // key.
    if (!(time > times.front())) // NaN too
        return channel.values.front();
    if (time >= times.back())
        return channel.values.back();
    // Within the keys: the times are sorted, so 0 < next < size.
    const size_t next = std::min(static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()),
                                 times.size() - 1);
    // With keys at 0, 1 and 3 and time 2, next is 2 and prev is 1, so t is (2 - 1) / 2 = 0.5. Of
    // keys with equal times, the last one becomes prev.
    const size_t prev = next - 1;
    const glm::vec4& a = channel.values[prev];
    const glm::vec4& b = channel.values[next];
    if (channel.interpolation == Interpolation::Step)
        return a;
    const float span = times[next] - times[prev];
    const float t = span > 0.0f ? (time - times[prev]) / span : 0.0f;
    if (channel.path == Path::Rotation)
    {
        // glm::quat takes w first, while channels store it last.
        const glm::quat qa(a.w, a.x, a.y, a.z);
        const glm::quat qb(b.w, b.x, b.y, b.z);
        const glm::quat q = glm::slerp(qa, qb, t);
        return glm::vec4(q.x, q.y, q.z, q.w);
    }
    return a + (b - a) * t;
}

} // namespace eng
