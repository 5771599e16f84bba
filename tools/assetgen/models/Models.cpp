/*
 * Runs the model makers one after another; each call stands before `&& ok`, so one failure stops
 * none.
 */
#include "models/Models.h"

namespace assetgen {

bool MakeModels(const OutputDir& out)
{
    bool ok = MakeDiceModel(out);
    ok = MakeStickModel(out) && ok;
    ok = MakePirateModel(out) && ok;
    ok = MakeBarrelModel(out) && ok;
    ok = MakeSwordModel(out) && ok;
    ok = MakeBombModel(out) && ok;
    ok = MakeEarthModel(out) && ok;
    return ok;
}

} // namespace assetgen
