#include "models/Models.h"

namespace assetgen {

bool MakeModels(const OutputDir& out)
{
    bool ok = MakeDiceModel(out);
    ok = MakeStickModel(out) && ok;
    ok = MakePirateModel(out) && ok;
    return ok;
}

} // namespace assetgen
