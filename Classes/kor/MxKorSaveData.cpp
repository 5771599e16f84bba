/*
 * Turns a parsed save into a rule board and a move history, and accepts it as a whole or not at
 * all. The board is filled first, then the turn list is walked from its last entry to its first on
 * a scratch board, where a move is taken back once it has passed its checks. The loops stop when
 * the reader is no longer Ok. Results gather in a local object that replaces this one at the very
 * end.
 */
#include "kor/MxKorSaveData.h"

#include "core/MxRepeatedPiece.h"
#include "core/MxSaveData.h"

namespace {

// The high nibble must be a nation, so 16 to 47 pass: 0x2F >> 4 is 2, while 0x30 >> 4 is 3 and is
// refused.
bool IsPiece(int code)
{
    return (code >> 4) == 1 || (code >> 4) == 2;
}

// Each piece once at most; the tile of the second copy, or -1.
int FindTwice(const MxKorRule& rule)
{
    return MxFindRepeatedPiece(MX_KOR_TILES, [&rule](int t) { return rule.GetUnit(t); });
}

} // namespace

bool MxKorSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxKorSaveData loaded;
    // A file without a board starts from the start position, as the scene rebuilds it.
    std::vector<long long> board;
    if (data.Find("tile"))
        board = reader.IntList("tile", MX_KOR_TILES, MX_KOR_TILES, 0, 255);
    else
        for (int t = 0; t < MX_KOR_TILES; ++t)
            board.push_back(loaded.m_rule.GetUnit(t));
    std::vector<long long> turns;
    if (data.Find("turn"))
        turns = reader.IntList("turn", 0, kMaxTurns, 0, 0x7FFFFFFF);
    for (int t = 0; t < MX_KOR_TILES && reader.Ok(); ++t)
    {
        const int code = static_cast<int>(board[static_cast<size_t>(t)]);
        if (code != 0 && !IsPiece(code))
            reader.Fail("tile " + std::to_string(t) + ": not a piece code");
        else
            loaded.m_rule.SetUnit(t, code);
    }
    const int twice = reader.Ok() ? FindTwice(loaded.m_rule) : -1;
    if (twice >= 0)
        reader.Fail("tile " + std::to_string(twice) + ": a piece twice on the board");
    // A copy, because taking the moves back must not disturb the board that is kept.
    MxKorRule undone = loaded.m_rule;
    bool passAfter = false;
    // The test comes before the decrement: three turns give k = 2, 1, 0, and an empty list skips
    // the loop.
    for (size_t k = turns.size(); k-- > 0 && reader.Ok();)
    {
        const MxKorHistory::stElement entry = MxKorHistory::stElement::FromInteger(static_cast<int>(turns[k]));
        const std::string what = "turn " + std::to_string(k) + ": ";
        // Cho moves first, so even indexes are cho's. A pass uses up an index too, which keeps
        // this parity right.
        const int side = k % 2 == 0 ? MX_KOR_CHO : MX_KOR_HAN;
        if (entry.IsPass())
        {
            if (passAfter)
                reader.Fail(what + "two passes in a row");
            passAfter = true;
            continue;
        }
        passAfter = false;
        if (entry.from >= MX_KOR_TILES || entry.to >= MX_KOR_TILES || entry.from == entry.to)
            reader.Fail(what + "a tile off the board");
        else if (!IsPiece(entry.unit) || (entry.unit & 0xF0) != side)
            reader.Fail(what + "not a piece of the side on turn");
        else if (entry.captured != 0 && (!IsPiece(entry.captured) || (entry.captured & 0xF0) == side))
            reader.Fail(what + "not a capture of the other side");
        else if (undone.GetUnit(entry.to) != entry.unit || undone.GetUnit(entry.from) != 0)
            reader.Fail(what + "the move does not match the board");
        else
        {
            undone.SetUnit(entry.from, entry.unit);
            undone.SetUnit(entry.to, entry.captured);
            // A captured piece put back may still stand on another tile, which the checks above
            // cannot see.
            if (FindTwice(undone) >= 0)
                reader.Fail(what + "taking it back puts a piece twice on the board");
        }
    }
    for (long long turn : turns)
        loaded.m_history.PushBackTurn(MxKorHistory::stElement::FromInteger(static_cast<int>(turn)));
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
