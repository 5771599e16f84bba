#pragma once

#include "core/MxGameRegistry.h"

// The wall race as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxRunmanInfo
{
public:
    static stGameInfo Get();
};
