#pragma once

#include "core/MxGameRegistry.h"

// Go as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxBadukInfo
{
public:
    static stGameInfo Get();
};
