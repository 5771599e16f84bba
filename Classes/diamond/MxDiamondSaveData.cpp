/*
 * Reads a saved diamond game into a temporary object and takes it over only when all checks have
 * passed, so a refused file leaves the current data alone. The board is checked cell by cell, then
 * the moves are taken back on a copy of it. The reader keeps the failure, and both checking loops
 * stop once it has one.
 */
#include "diamond/MxDiamondSaveData.h"

#include "core/MxSaveData.h"

bool MxDiamondSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxDiamondSaveData loaded;
    const int cells = MX_DIAMOND_CELLS;
    const std::vector<long long> board = reader.IntList("tile", cells, cells, 0, 255);
    // An entry fills three bytes, hence the upper bound: piece 35 from cell 3 to cell 10 is 3 + 10
    // x 256 + 35 x 65536 = 2296323.
    const std::vector<long long> turns = reader.IntList("turn", 0, kMaxTurns, 0, 0xFFFFFF);
    loaded.m_rule.Reset();
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    // Every cell empty or a piece of either side, each piece once at most.
    bool seen[2][MX_DIAMOND_PIECES] = {};
    for (int cell = 0; cell < cells && reader.Ok(); ++cell)
    {
        const long long code = board[static_cast<size_t>(cell)];
        // The loaded rule begins with the start position, whose piece must go before the saved
        // code counts.
        loaded.m_rule.SetUnit(cell, 0);
        if (code == 0)
            continue;
        const int nation = static_cast<int>(code & 0xF0);
        if ((nation != MX_DIAMOND_WHITE && nation != MX_DIAMOND_BLACK) || (code & 0x0F) >= MX_DIAMOND_PIECES)
            reader.Fail("tile " + std::to_string(cell) + ": not a piece code");
        else if (seen[nation == MX_DIAMOND_BLACK ? 1 : 0][code & 0x0F])
            reader.Fail("tile " + std::to_string(cell) + ": a piece twice on the board");
        else
        {
            seen[nation == MX_DIAMOND_BLACK ? 1 : 0][code & 0x0F] = true;
            loaded.m_rule.SetUnit(cell, static_cast<int>(code));
        }
    }
    // Taken back from the last, every move finds its piece on its destination and its origin
    // empty, so undo never removes or duplicates a piece.
    MxDiamondRule undone = loaded.m_rule;
    // Runs the index down to 0 without an unsigned wrap: three entries are visited as 2, 1, 0.
    for (size_t k = turns.size(); k-- > 0 && reader.Ok();)
    {
        const MxDiamondHistory::stElement entry = MxDiamondHistory::stElement::FromInteger(static_cast<int>(turns[k]));
        const std::string what = "turn " + std::to_string(k) + ": ";
        const uint8_t side = k % 2 == 0 ? MX_DIAMOND_BLACK : MX_DIAMOND_WHITE;
        if (entry.from >= cells || entry.to >= cells || entry.from == entry.to)
            reader.Fail(what + "a cell off the board");
        else if ((entry.unit & 0xF0) != side || (entry.unit & 0x0F) >= MX_DIAMOND_PIECES)
            reader.Fail(what + "not a piece of the side on turn");
        else if (undone.GetUnit(entry.to) != entry.unit || undone.GetUnit(entry.from) != 0)
            reader.Fail(what + "the move does not match the board");
        else
        {
            // Puts the board back to what it was before this move, which is what the entry before
            // it is compared with.
            undone.SetUnit(entry.to, 0);
            undone.SetUnit(entry.from, entry.unit);
        }
    }
    for (long long turn : turns)
        loaded.m_history.PushBackTurn(MxDiamondHistory::stElement::FromInteger(static_cast<int>(turn)));
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
