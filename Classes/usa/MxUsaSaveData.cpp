/*
 * Turns saved data into a rule board and a move history, and replaces this object only when every
 * check has passed. Read works on a local copy: it places the tiles, tests each turn by itself,
 * then takes turns back on a second board to see that they lead to the saved position. The first
 * failure ends the loops that follow, and the copy is dropped.
 */
#include "usa/MxUsaSaveData.h"

#include "core/MxRepeatedPiece.h"
#include "core/MxSaveData.h"

namespace {

// SetUnit also accepts 0, as the empty tile, so 0 has to be excluded separately.
bool IsPiece(int code)
{
    MxUsaRule probe;
    return code != 0 && probe.SetUnit(0, code);
}

// Each piece once at most; the tile of the second copy, or -1.
int FindTwice(const MxUsaRule& rule)
{
    return MxFindRepeatedPiece(MX_USA_TILES, [&rule](int t) { return rule.GetUnit(t); });
}

} // namespace

bool MxUsaSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxUsaSaveData loaded;
    const std::vector<long long> board = reader.IntList("tile", MX_USA_TILES, MX_USA_TILES, 0, 255);
    const std::vector<long long> turns = reader.IntList("turn", 0, kMaxTurns, 0, 0x7FFFFFFF);
    // Ok() is tested before board[t] is read, so a list that failed its length check is not
    // indexed.
    for (int t = 0; t < MX_USA_TILES && reader.Ok(); ++t)
        if (!loaded.m_rule.SetUnit(t, static_cast<int>(board[static_cast<size_t>(t)])))
            reader.Fail("tile " + std::to_string(t) + ": not a piece code");
    const int twice = reader.Ok() ? FindTwice(loaded.m_rule) : -1;
    if (twice >= 0)
        reader.Fail("tile " + std::to_string(twice) + ": a piece twice on the board");
    for (size_t n = 0; n < turns.size() && reader.Ok(); ++n)
    {
        const MxUsaHistory::stElement entry = MxUsaHistory::stElement::FromInteger(static_cast<int>(turns[n]));
        const std::string what = "turn " + std::to_string(n) + ": ";
        const int side = n % 2 == 0 ? MX_USA_WHITE : MX_USA_BLACK;
        if (entry.GetFrom() == entry.GetTo())
            reader.Fail(what + "a move to its own tile");
        else if (!IsPiece(entry.GetUnit()) || (entry.GetUnit() & 0xF0) != side)
            reader.Fail(what + "not a piece of the side on turn");
        else if (entry.GetDied() != 0 && (!IsPiece(entry.GetDied()) || (entry.GetDied() & 0xF0) == side))
            reader.Fail(what + "not a capture of the other side");
        else if (entry.GetExtra() != 0 && !IsPiece(entry.GetExtra()))
            reader.Fail(what + "an extra code that is no piece");
    }
    MxUsaRule undone = loaded.m_rule;
    // Counts down from the last turn; k-- > 0 ends after turn 0 without letting the unsigned k
    // wrap inside the loop.
    for (size_t k = turns.size(); k-- > 0 && reader.Ok();)
    {
        const MxUsaHistory::stElement entry = MxUsaHistory::stElement::FromInteger(static_cast<int>(turns[k]));
        // An extra code means more than one plain piece move, which the two SetUnit calls below
        // could not take back.
        if (entry.GetExtra() != 0)
            break;
        if (undone.GetUnit(entry.GetTo()) != entry.GetUnit() || undone.GetUnit(entry.GetFrom()) != 0)
            reader.Fail("turn " + std::to_string(k) + ": the move does not match the board");
        undone.SetUnit(entry.GetFrom(), entry.GetUnit());
        undone.SetUnit(entry.GetTo(), entry.GetDied());
        // Catches a captured piece that is put back while it still stands elsewhere.
        if (reader.Ok() && FindTwice(undone) >= 0)
            reader.Fail("turn " + std::to_string(k) + ": taking it back puts a piece twice on the board");
    }
    for (long long turn : turns)
        loaded.m_history.PushBackTurn(MxUsaHistory::stElement::FromInteger(static_cast<int>(turn)));
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
