#pragma once

#include "core/MxGameRegistry.h"

// Korean chess as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxKorInfo
{
public:
    static stGameInfo Get();
};
