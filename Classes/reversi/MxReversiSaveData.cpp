/*
 * Restores a Reversi game from saved data by playing its placement list on a fresh rule and
 * comparing the outcome with the stored board. The work is done in a local object, which replaces
 * this one in a single assignment once the reader has found no fault, so a failed read leaves the
 * old game in place.
 */
#include "reversi/MxReversiSaveData.h"

#include "core/MxSaveData.h"

bool MxReversiSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxReversiSaveData loaded;
    const int tiles = MxReversiRule::TILE_COUNT;
    const std::vector<long long> board = reader.IntList("tile", tiles, tiles, 0, 2);
    // 60 empty tiles at the start: at most one placement each.
    const std::vector<long long> turns = reader.IntList("turn", 0, tiles - 4, 0, 0xFFFF);
    loaded.m_rule.Reset();
    uint8_t side = MxReversiRule::UNIT_BLACK;
    for (size_t n = 0; n < turns.size() && reader.Ok(); ++n)
    {
        const MxReversiHistory::stElement entry = MxReversiHistory::stElement::FromInteger(static_cast<int>(turns[n]));
        const std::string what = "turn " + std::to_string(n) + ": ";
        // The tests run in this order because the last one uses the tile as a board index, so its
        // range must be settled first.
        if (side == 0)
            reader.Fail(what + "a placement after the game ended");
        else if (entry.code != side)
            reader.Fail(what + "not the colour on turn");
        else if (entry.tile >= tiles ||
                 MxReversiRule::GetFlipMask(loaded.m_rule.GetStones(side),
                                            loaded.m_rule.GetStones(MxReversiRule::OpponentOf(side)), entry.tile) == 0 ||
                 loaded.m_rule.GetUnit(entry.tile) != MxReversiRule::UNIT_EMPTY)
            reader.Fail(what + "not a legal placement");
        else
        {
            loaded.m_rule.PlaceUnit(side, entry.tile);
            loaded.m_history.PushBackTurn(entry);
            // The next side comes from the rule, not from the list: it can be the same side again,
            // and 0 makes a further entry an error.
            side = loaded.m_rule.CheckNextTurnUnit(side);
        }
    }
    // A set-up position without placements stands on its own.
    if (turns.empty() && board.size() == static_cast<size_t>(tiles))
        for (int t = 0; t < tiles; ++t)
            loaded.m_rule.SetUnit(t, static_cast<uint8_t>(board[static_cast<size_t>(t)]));
    for (int t = 0; t < tiles && reader.Ok(); ++t)
        if (loaded.m_rule.GetUnit(t) != board[static_cast<size_t>(t)])
            reader.Fail("tile " + std::to_string(t) + ": the board and the placements disagree");
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
