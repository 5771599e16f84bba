/*
 * Turns a roulette round into named save values and back. Write stores the fields as they are,
 * while Read holds each key to its range, then applies the rules a range cannot express, and hands
 * the round over only when all of them pass.
 */
#include "roulette/MxRouletteSaveData.h"

#include <set>

namespace {

std::vector<long long> Wide(const std::vector<int>& values)
{
    return std::vector<long long>(values.begin(), values.end());
}

std::vector<int> Narrow(const std::vector<long long>& values)
{
    // The cast loses nothing as long as the values were range checked first; Read passes places
    // and stars within 0..35.
    return std::vector<int>(values.begin(), values.end());
}

bool IsEachOnce(const std::vector<long long>& values)
{
    // A set drops repeats, so {4, 7, 4} gives 2 against 3 and fails; an empty list passes.
    return std::set<long long>(values.begin(), values.end()).size() == values.size();
}

} // namespace

void MxRouletteSaveData::Write(const stRouletteRound& round, MxSaveData& data)
{
    data.SetInt("mode", round.mode);
    data.SetInt("tab", round.tab);
    data.SetReal("rotation", round.rotation);
    data.SetBool("result", round.resultShown);
    data.SetIntList("star_place", Wide(round.starPlace));
    data.SetIntList("star_open", Wide(round.openStars));
}

bool MxRouletteSaveData::Read(const MxSaveData& data, stRouletteRound& round, std::string& error)
{
    MxSaveReader reader(data);
    stRouletteRound staged;
    staged.mode = static_cast<int>(reader.Int("mode", 1, 2));
    staged.tab = static_cast<int>(reader.Int("tab", 0, kTabCount - 1));
    staged.rotation = reader.Real("rotation", 0.0, 360.0);
    // The range above lets 360 itself through, which is the same angle as 0.
    if (reader.Ok() && staged.rotation >= 360.0)
        reader.Fail("rotation: a whole turn or more");
    staged.resultShown = reader.Bool("result");
    const std::vector<long long> places = reader.IntList("star_place", 0, kStarCount, 0, kStarCount - 1);
    const std::vector<long long> open = reader.IntList("star_open", 0, kStarCount, 0, kStarCount - 1);
    // 36 different values within 0..35 can only be every place once.
    if (reader.Ok() && !places.empty() && (places.size() != static_cast<size_t>(kStarCount) || !IsEachOnce(places)))
        reader.Fail("star_place: not every place once");
    if (reader.Ok() && !IsEachOnce(open))
        reader.Fail("star_open: a star named twice");
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    staged.starPlace = Narrow(places);
    staged.openStars = Narrow(open);
    // Assigned last, so a failed read leaves the caller's round untouched.
    round = staged;
    return true;
}
