#include "hit_stone/MxHitStoneSaveData.h"

#include "core/MxSaveData.h"
#include "hit_stone/MxHitStoneRule.h"

#include <cctype>

namespace {

bool ReadWhole(const std::string& text, size_t& at, long limit, char end)
{
    const size_t start = at;
    if (at < text.size() && text[at] == '-')
        ++at;
    const size_t digits = at;
    long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - digits < 12)
        value = value * 10 + (text[at++] - '0');
    if (at == digits || value > limit || at >= text.size() || text[at] != end)
    {
        at = start;
        return false;
    }
    ++at;
    return true;
}

} // namespace

bool MxHitStoneSaveData::IsWholePosition(const std::string& text)
{
    size_t at = 0;
    for (int triple = 0; triple < MxHitStoneHistory::BODY_COUNT; ++triple)
    {
        if (at >= text.size() || text[at] != '[')
            return false;
        ++at;
        if (!ReadWhole(text, at, kMaxCoordinate, ',') || !ReadWhole(text, at, kMaxCoordinate, ',') ||
            !ReadWhole(text, at, 1000000000L, ']'))
            return false;
    }
    return at == text.size();
}

bool MxHitStoneSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxHitStoneSaveData loaded;
    reader.Int("rotation", -359, 359, 0);
    // Who plays each side: a person, or the computer at one of three levels; absent: a person.
    reader.Int("computer_black", 0, 3, 0);
    reader.Int("computer_white", 0, 3, 0);
    loaded.m_barrierCount = static_cast<int>(reader.Int("barrier_count", 0, MxHitStoneRule::MAX_BARRIER, 0));
    loaded.m_barrierType = static_cast<int>(reader.Int("barrier_type", 0, MxHitStoneRule::SHAPE_COUNT - 1, 0));
    const std::string curr = reader.Text("curr", 4096);
    const std::vector<std::string> turns = reader.TextList("turn", 0, kMaxTurns, 4096);
    if (reader.Ok() && !IsWholePosition(curr))
        reader.Fail("curr: not fifteen whole positions");
    for (size_t n = 0; n < turns.size() && reader.Ok(); ++n)
    {
        if (!IsWholePosition(turns[n]))
            reader.Fail("turn " + std::to_string(n) + ": not fifteen whole positions");
        else
            loaded.m_history.PushBackTurn(turns[n].c_str());
    }
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
