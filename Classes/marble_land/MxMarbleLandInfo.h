#pragma once

#include "core/MxGameRegistry.h"

// Marble Land as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxMarbleLandInfo
{
public:
    static stGameInfo Get();
};
