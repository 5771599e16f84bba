// Property lists: any input reads without fault, and what was read writes and reads back
// unchanged.
#include "FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const eng::FileUtils& files = eng::FileUtils::instance();
    eng::ValueMap map;
    if (!files.readValueMapFromString(std::string(reinterpret_cast<const char*>(data), size), map))
    {
        FuzzCheck(map.empty());
        return 0;
    }
    const std::string written = files.valueMapToString(map);
    eng::ValueMap again;
    FuzzCheck(files.readValueMapFromString(written, again));
    FuzzCheck(files.valueMapToString(again) == written);
    return 0;
}
