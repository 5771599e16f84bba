#pragma once

#include "core/MxGameRegistry.h"

// Chess as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxUsaInfo
{
public:
    static stGameInfo Get();
};
