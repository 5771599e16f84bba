#include "checker/MxCheckerSaveData.h"

#include "core/MxRepeatedPiece.h"
#include "core/MxSaveData.h"

#include <vector>

namespace {

// Every code a piece or empty, each piece once at most (a king is the piece crowned); the
// reason, or empty.
std::string CheckPieces(const MxCheckerRule& rule, const char* what)
{
    const int twice = MxFindRepeatedPiece(MxCheckerRule::TILE_COUNT, [&rule](int t) {
        return static_cast<uint8_t>(rule.GetUnit(t) & ~MxCheckerRule::UNIT_KING);
    });
    return twice < 0 ? std::string() : std::string(what) + ": a piece twice on tile " + std::to_string(twice);
}

MxCheckerHistory::stElement EntryOf(const std::vector<long long>& turns, size_t k)
{
    return MxCheckerHistory::stElement::FromInteger(static_cast<int>(turns[k]));
}

bool IsJump(const MxCheckerHistory::stElement& entry)
{
    return !entry.IsMarker() && entry.GetCapturedCode() != MxCheckerRule::UNIT_EMPTY;
}

// A continuation at `k` follows a jump and is followed by a jump of the same piece, or, last
// in the list, by a chain under way: its piece on `board` can jump again. The reason, or empty.
std::string CheckChain(const MxCheckerRule& board, const std::vector<long long>& turns, size_t k)
{
    if (k == 0 || !IsJump(EntryOf(turns, k - 1)))
        return "a continuation without a jump before it";
    const int piece = EntryOf(turns, k - 1).GetDestination();
    if (k + 1 < turns.size())
    {
        const MxCheckerHistory::stElement next = EntryOf(turns, k + 1);
        if (!IsJump(next) || next.GetOrigin() != piece)
            return "the chain does not go on with its piece";
        return std::string();
    }
    MxCheckerRule probe = board;
    probe.ClearTileBit();
    if (!probe.IsAttack(piece))
        return "the chain's piece cannot jump again";
    return std::string();
}

} // namespace

bool MxCheckerSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxCheckerSaveData loaded;
    const int tiles = MxCheckerRule::TILE_COUNT;
    const std::vector<long long> board = reader.IntList("tile", tiles, tiles, 0, 255);
    const std::vector<long long> turns = reader.IntList("turn", 0, kMaxTurns, 0, (1LL << 29) - 1);
    for (int t = 0; t < tiles && reader.Ok(); ++t)
        if (!loaded.m_rule.SetUnit(t, static_cast<uint8_t>(board[static_cast<size_t>(t)])))
            reader.Fail("tile " + std::to_string(t) + ": not a piece code");
    if (reader.Ok())
    {
        const std::string twice = CheckPieces(loaded.m_rule, "tile");
        if (!twice.empty())
            reader.Fail(twice);
    }
    // Taken back from the last, every move finds a piece of the side on turn on its destination,
    // its origin empty and the piece it took (of the other side) gone: undo never removes or
    // duplicates a piece.
    MxCheckerRule undone = loaded.m_rule;
    for (size_t k = turns.size(); k-- > 0 && reader.Ok();)
    {
        const MxCheckerHistory::stElement entry = EntryOf(turns, k);
        const std::string what = "turn " + std::to_string(k) + ": ";
        if (entry.IsContinue())
        {
            const std::string chain = CheckChain(loaded.m_rule, turns, k);
            if (!chain.empty())
                reader.Fail(what + chain);
            continue;
        }
        if (entry.IsMarker())
            continue;
        const uint8_t side = k % 2 == 0 ? MxCheckerRule::UNIT_BLACK : MxCheckerRule::UNIT_WHITE;
        const uint8_t moved = undone.GetUnit(entry.GetDestination());
        const uint8_t captured = entry.GetCapturedCode();
        if (entry.GetOrigin() == entry.GetDestination() || (moved & side) == 0 || undone.IsExistUnit(entry.GetOrigin()))
            reader.Fail(what + "the move does not match the board");
        else if (entry.IsCrowned() && (moved & MxCheckerRule::UNIT_KING) == 0)
            reader.Fail(what + "a crown the board does not show");
        else if (captured != MxCheckerRule::UNIT_EMPTY &&
                 ((captured & side) != 0 || !MxCheckerRule::IsValidCode(captured) ||
                  entry.GetCapturedTile() >= tiles || undone.IsExistUnit(entry.GetCapturedTile())))
            reader.Fail(what + "the capture does not match the board");
        else
        {
            undone.UndoTurnElement(entry);
            const std::string twice = CheckPieces(undone, "turn");
            if (!twice.empty())
                reader.Fail(what + twice);
        }
    }
    for (long long turn : turns)
        loaded.m_history.PushBackTurn(MxCheckerHistory::stElement::FromInteger(static_cast<int>(turn)));
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
