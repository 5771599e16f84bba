#pragma once

#include "engine/testing/ResourceCheck.h"

#include <string>
#include <utility>
#include <vector>

// Every resource name the system loads, by kind, for the program's --check-resources.
// A scene that loads a new resource adds its name here.
class MxResourceCatalog
{
public:
    using Entry = std::pair<eng::ResourceKind, std::string>;
    static std::vector<Entry> GetAll();
};
