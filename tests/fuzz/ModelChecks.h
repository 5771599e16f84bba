#pragma once

// What the program does with a model once read: pose it in its rest pose and in its clips,
// and take its bounds. A model that loads must survive all of it.
#include "engine/render3d/ModelData.h"

#include <cmath>
#include <vector>

inline void PoseModel(const eng::ModelData& data)
{
    std::vector<std::vector<eng::Vertex3D>> posed;
    eng::poseParts(data, data.globalTransforms(data.nodes), posed);
    eng::boundsOf(posed);
    for (const auto& clip : data.clips)
    {
        if (!clip)
            continue;
        const float duration = clip->getDuration();
        for (const auto& channel : clip->getChannels())
            for (float t : {0.0f, duration * 0.5f, duration, -1.0f})
                eng::Animation3D::sample(channel, std::isfinite(t) ? t : 0.0f);
    }
    data.isSkinned();
    data.findNode("root");
}
