/*
 * Loads a saved Go game into a temporary object and replaces the current one only after every turn
 * has passed its checks. Turns are tested in order, since the colour expected next follows from
 * the number already accepted.
 */
#include "baduk/MxBadukSaveData.h"

#include "core/MxSaveData.h"

namespace {

// The board part after the third comma: exactly 361 codes 0..2.
bool IsWholeBoard(const std::string& text)
{
    // Ends just past the third comma: for "-1,2,60," that is index 8, so the whole text must be
    // 369 characters long.
    size_t at = 0;
    for (int comma = 0; comma < 3; ++comma)
    {
        at = text.find(',', at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    if (text.size() - at != static_cast<size_t>(MxBadukHistory::POINT_COUNT))
        return false;
    for (size_t i = at; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '2')
            return false;
    return true;
}

} // namespace

bool MxBadukSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxBadukSaveData loaded;
    loaded.m_ruleSetting = static_cast<int>(reader.Int("rule", 0, kRuleCount - 1, 0));
    const std::vector<std::string> turns = reader.TextList("turn", 0, kMaxTurns, 48 + MxBadukHistory::POINT_COUNT);
    // Stops at the first failure, so no later turn is judged against an incomplete history.
    for (size_t n = 0; n < turns.size() && reader.Ok(); ++n)
    {
        const std::string what = "turn " + std::to_string(n) + ": ";
        MxBadukHistory::stElement entry;
        // An empty point played is accepted below, because a self-captured stone is gone from its
        // own board.
        if (!MxBadukHistory::FromString(turns[n], entry) || !IsWholeBoard(turns[n]))
            reader.Fail(what + "not a move with a whole board");
        else if (entry.GetColour() != loaded.m_history.GetTurnColour())
            reader.Fail(what + "not the colour on turn");
        else if (entry.board[entry.GetPoint()] != entry.GetColour() && entry.board[entry.GetPoint()] != 0)
            reader.Fail(what + "the board shows the other colour on the point played");
        else
            loaded.m_history.PushBackTurn(entry);
    }
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
