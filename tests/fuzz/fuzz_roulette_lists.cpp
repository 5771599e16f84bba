// The roulette's item lists ("roulette.xml" in the writable folder) and its motion file on any
// text: every list ends with 2 to 36 items, a list that reads saves and reads back the same, and
// a motion is refused or made of steps a wheel can turn by.
#include "FuzzFolder.h"

#include "roulette/MxRouletteMotion.h"
#include "roulette/MxRouletteSetFile.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseFuzzFolderAsResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile("roulette.xml", data, size);
    MxRouletteSetFile* file = MxRouletteSetFile::GetInstance();
    const bool read = file->Read("roulette.xml");
    for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
    {
        const MxRouletteSetFile::ItemList* items = file->GetTab(tab);
        FuzzCheck(items && items->size() >= MxRouletteSetFile::ITEM_MIN && items->size() <= MxRouletteSetFile::ITEM_MAX);
    }
    if (read)
    {
        MxRouletteSetFile::ItemList first[MxRouletteSetFile::TAB_COUNT];
        for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
            first[tab] = *file->GetTab(tab);
        FuzzCheck(file->Save("copy.xml"));
        FuzzCheck(file->Read("copy.xml"));
        for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
            FuzzCheck(*file->GetTab(tab) == first[tab]);
    }

    // The same text as the motion file among the resources.
    std::vector<float> steps;
    std::string error;
    if (MxRouletteMotion::Read("roulette.xml", steps, error))
    {
        FuzzCheck(!steps.empty() && steps.size() <= MxRouletteMotion::kMaxSteps);
        for (float step : steps)
            FuzzCheck(std::isfinite(step) && std::fabs(step) <= MxRouletteMotion::kMaxStep);
    }
    else
    {
        FuzzCheck(steps.empty() && !error.empty());
    }
    return 0;
}
