/*
 * Holds the state of a race between seats: whose turn it is, where the pieces rest, which thrown
 * results wait to be used and how many throws remain. BeginTurn grants one throw, Throw adds a
 * pending result, and Move spends one. Throw and Move both report through GetNext whether the
 * caller should throw, move, pass or stop, so that decision is made in one place. Load fills and
 * tests a second game before it replaces this one, and debug builds test the state after throws,
 * moves and loads.
 */
#include "bull/MxBullGame.h"

#include "core/MxSaveData.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <set>

namespace {

// Design coordinates: the board is centred on (512, 300).
const float kCentreX = 512.0f;
const float kCentreY = 300.0f;
const float g_SeatPlace[MxBullGame::SEAT_COUNT][2] = {{405.0f, -95.0f}, {405.0f, 175.0f}, {-405.0f, 175.0f},
                                                      {-405.0f, -95.0f}};
// The places at home form a square of 70 by 70 around the seat's own place.
const float g_HomeOffset[BULL_PIECE_COUNT][2] = {{-35.0f, 35.0f}, {35.0f, 35.0f}, {-35.0f, -35.0f}, {35.0f, -35.0f}};
// Pieces of a seat on the same point are drawn apart by this much in x and in y; the third of
// them, at level 2, is shifted by 12.
const float kStackShift = 6.0f;
const size_t kMaxUnitText = 64;
const size_t kMaxTimeText = 64;

// Home must lie outside this range as well as the arrived point; otherwise seats waiting at home
// would count as sharing a board point.
bool IsOnBoard(int point)
{
    return point >= 0 && point < BULL_POINT_ARRIVED;
}

} // namespace

void MxBullGame::Clear()
{
    m_order.Clear();
    for (auto& seat : m_piece)
        for (stBullPiece& piece : seat)
            piece = stBullPiece();
    m_pending.clear();
    m_rank.clear();
    m_throwsLeft = 0;
}

// states must hold SEAT_COUNT entries. The old game is cleared first, and BeginTurn follows the
// seating because it grants a throw only if there are players.
void MxBullGame::Start(const int* states)
{
    Clear();
    m_order.SetStartPlayers(states, SEAT_COUNT);
    BeginTurn();
    Check();
}

int MxBullGame::GetTurnSeat() const
{
    return m_order.GetNowTurnPlayerIndex();
}

// Results left from the turn before are dropped, so nothing passes from one seat to the next.
void MxBullGame::BeginTurn()
{
    m_pending.clear();
    m_throwsLeft = m_order.IsEmpty() ? 0 : 1;
}

void MxBullGame::PassTurn()
{
    // Seats whose pieces have all arrived are skipped when the next seat is looked for.
    m_order.Advance([this](int seat) { return !IsTeamArrived(seat); });
    BeginTurn();
    Check();
}

// Lists the pieces of the playing seats one seat after another. A position in this list is not a
// piece number, so each unit carries its seat and index, and GetComputerMove uses them to
// translate back.
std::vector<MxBullRule::stUnit> MxBullGame::Snapshot() const
{
    std::vector<MxBullRule::stUnit> units;
    for (const auto& entry : m_order.GetPlayers())
        for (int index = 0; index < BULL_PIECE_COUNT; ++index)
        {
            const stBullPiece& piece = m_piece[entry.first][index];
            MxBullRule::stUnit unit;
            unit.seat = entry.first;
            unit.index = index;
            unit.point = piece.point;
            unit.settled = piece.settled;
            unit.arrived = piece.arrived;
            units.push_back(unit);
        }
    return units;
}

bool MxBullGame::IsGameOver() const
{
    // A game without players does not count as over.
    return !m_order.IsEmpty() && MxBullRule::IsGameOver(Snapshot());
}

bool MxBullGame::IsTeamArrived(int seat) const
{
    // An empty seat has not arrived, so it can never be ranked as finished.
    if (!HasPlayer(seat))
        return false;
    for (const stBullPiece& piece : m_piece[seat])
        if (!piece.arrived)
            return false;
    return true;
}

std::vector<int> MxBullGame::GetTargets(int seat, int index) const
{
    std::vector<int> targets;
    // An empty list is the answer for a seat that does not play, a piece number out of range and a
    // piece that has already arrived.
    if (!HasPlayer(seat) || index < 0 || index >= BULL_PIECE_COUNT || m_piece[seat][index].arrived)
        return targets;
    MxBullRule rule;
    rule.GetMovableTarget(m_piece[seat][index].settled, m_pending, targets);
    return targets;
}

stBullThrowEvent MxBullGame::Throw(int result)
{
    stBullThrowEvent event;
    // A result outside the known range is treated as BULL_DO, which keeps the pending list valid
    // for FindBrokenInvariant.
    event.result = result < 0 || result >= BULL_RESULT_COUNT ? BULL_DO : result;
    // A throw out of turn changes nothing; the caller still learns what is due.
    if (!CanThrow())
    {
        event.next = GetNext();
        return event;
    }
    // The throw is spent first and given back if the result grants another: the count goes from 1
    // to 0 and, for such a result, back to 1.
    --m_throwsLeft;
    m_pending.push_back(event.result);
    event.oneMore = MxBullRule::IsOneMoreTime(event.result);
    if (event.oneMore)
        ++m_throwsLeft;
    // Asked before the pending list is cleared, since GetNext needs the list to see whether a
    // piece can use a result.
    event.next = GetNext();
    if (event.next == eBullNext::PASS_TURN)
        m_pending.clear();
    Check();
    return event;
}

// The order of the tests is the order of play: the end of the game comes first, then the remaining
// throws, and only then moves. A seat thus uses up its throws before it moves.
eBullNext MxBullGame::GetNext() const
{
    if (IsGameOver())
        return eBullNext::GAME_OVER;
    if (m_throwsLeft > 0)
        return eBullNext::THROW;
    // GetComputerMove serves here only as a test of whether some move exists, also for a person's
    // seat; the move it finds is thrown away.
    int index = -1, target = -1;
    if (m_pending.empty() || !GetComputerMove(index, target))
        return eBullNext::PASS_TURN;
    return eBullNext::MOVE;
}

bool MxBullGame::GetComputerMove(int& index, int& target) const
{
    const int seat = GetTurnSeat();
    if (seat < 0 || m_pending.empty())
        return false;
    const std::vector<MxBullRule::stUnit> units = Snapshot();
    MxBullRule rule;
    int unit = -1;
    if (!rule.GetAIMove(units, seat, m_pending, unit, target) || unit < 0)
        return false;
    // unit is a position in the snapshot, not a piece number, so the number is looked up there.
    index = units[static_cast<size_t>(unit)].index;
    return true;
}

// Returns false with the game unchanged if the move is not allowed, which includes a move while
// throws remain. After the path has been found, nothing below can fail any more.
bool MxBullGame::Move(int index, int target, stBullMoveEvent& event)
{
    const int seat = GetTurnSeat();
    if (seat < 0 || index < 0 || index >= BULL_PIECE_COUNT || m_throwsLeft > 0 || IsGameOver())
        return false;
    stBullPiece& mover = m_piece[seat][index];
    if (mover.arrived)
        return false;
    std::vector<int> path;
    int used = -1;
    MxBullRule rule;
    if (!rule.GetMovePath(mover.settled, target, m_pending, path, used))
        return false;
    // used is the place of the one pending result that this move consumes; the others wait for
    // further moves.
    m_pending.erase(m_pending.begin() + used);

    event = stBullMoveEvent();
    event.seat = seat;
    event.index = index;
    // The path comes with its destination first. It is turned round so that steps reads in walking
    // order and its last entry is the point reached.
    event.steps.assign(path.rbegin(), path.rend());
    const int from = mover.settled;
    const int to = event.steps.back();
    // Pieces resting on the same point travel as a group. Home is left out, because pieces waiting
    // there have not been joined.
    if (from != BULL_POINT_HOME)
        for (int k = 0; k < BULL_PIECE_COUNT; ++k)
            if (k != index && !m_piece[seat][k].arrived && m_piece[seat][k].settled == from)
                event.together.push_back(k);
    std::vector<int> moving = event.together;
    moving.insert(moving.begin(), index);
    for (int k : moving)
    {
        stBullPiece& piece = m_piece[seat][k];
        // Both fields change together; FindBrokenInvariant reports a piece whose two values
        // differ.
        piece.point = piece.settled = to;
        piece.arrived = to == BULL_POINT_ARRIVED;
    }
    event.arrived = to == BULL_POINT_ARRIVED;

    // Every piece of the first other seat resting there goes home.
    if (IsOnBoard(to))
        for (const auto& entry : m_order.GetPlayers())
        {
            if (entry.first == seat)
                continue;
            for (int k = 0; k < BULL_PIECE_COUNT; ++k)
            {
                stBullPiece& piece = m_piece[entry.first][k];
                if (!piece.arrived && piece.settled == to)
                {
                    event.capturedSeat = entry.first;
                    event.captured.push_back(k);
                    piece.point = piece.settled = BULL_POINT_HOME;
                }
            }
            // Only one seat at a time can rest on a board point, so the search ends with the first
            // seat that lost pieces.
            if (event.capturedSeat >= 0)
                break;
        }
    // A capture earns one throw, whether one piece or a whole group was sent home.
    if (!event.captured.empty())
        ++m_throwsLeft;
    // A finished seat has no piece left to use its results, so these and its throws are dropped
    // before GetNext decides, and its rank is recorded.
    if (event.arrived && IsTeamArrived(seat))
    {
        event.teamComplete = true;
        m_pending.clear();
        m_throwsLeft = 0;
        AddRank(seat, event.newRanks);
    }
    event.next = GetNext();
    // discarded tells the caller that results were left but no piece could use them.
    if (event.next == eBullNext::PASS_TURN && !m_pending.empty())
    {
        event.discarded = true;
        m_pending.clear();
    }
    // If seat 2 had finished earlier and seat 0 now ends the game, newRanks holds 0 followed by
    // the remaining seat 1, and the full ranking is 2, 0, 1.
    if (event.next == eBullNext::GAME_OVER)
        // The seat still racing takes the last place.
        for (const auto& entry : m_order.GetPlayers())
            if (!IsTeamArrived(entry.first))
                AddRank(entry.first, event.newRanks);
    Check();
    return true;
}

void MxBullGame::AddRank(int seat, std::vector<int>& added)
{
    // A seat already ranked is ignored, so asking twice does no harm, and added lists only the
    // seats that are new.
    if (std::find(m_rank.begin(), m_rank.end(), seat) != m_rank.end() || m_rank.size() >= SEAT_COUNT)
        return;
    m_rank.push_back(seat);
    added.push_back(seat);
}

// --- places

void MxBullGame::GetSeatPlace(int seat, float& x, float& y)
{
    // Seat 0, for example, lies at 512 + 405 = 917 and 300 - 95 = 205.
    const int s = Clamp(seat);
    x = kCentreX + g_SeatPlace[s][0];
    y = kCentreY + g_SeatPlace[s][1];
}

void MxBullGame::GetPointPlace(int point, float& x, float& y)
{
    x = kCentreX;
    y = kCentreY;
    // A point without a table entry yields the centre of the board.
    if (point < 0 || point >= BULL_POINT_COUNT)
        return;
    x += static_cast<float>(g_BullPointPosition[point][0]);
    y += static_cast<float>(g_BullPointPosition[point][1]);
}

void MxBullGame::GetPiecePlace(int seat, int index, int point, int stackLevel, float& x, float& y)
{
    // Off the board the stack level plays no part, as each piece has a place of its own: piece 0
    // of seat 0 waits at 917 - 35 = 882 and 205 + 35 = 240.
    if (!IsOnBoard(point))
    {
        GetSeatPlace(seat, x, y);
        x += g_HomeOffset[Clamp(index)][0];
        y += g_HomeOffset[Clamp(index)][1];
        return;
    }
    GetPointPlace(point, x, y);
    x += kStackShift * static_cast<float>(stackLevel);
    y += kStackShift * static_cast<float>(stackLevel);
}

int MxBullGame::StackLevel(int seat, int index) const
{
    const int point = m_piece[Clamp(seat)][Clamp(index)].settled;
    int level = 0;
    // Counts only lower-numbered pieces of the same seat. With pieces 0, 1 and 3 on one point,
    // piece 3 gets level 2.
    for (int k = 0; k < index && k < BULL_PIECE_COUNT; ++k)
        if (m_piece[Clamp(seat)][k].settled == point)
            ++level;
    return level;
}

void MxBullGame::GetPiecePlace(int seat, int index, float& x, float& y) const
{
    const stBullPiece& piece = GetPiece(seat, index);
    // An arrived piece is drawn at its home place, because the arrived point is not on the board.
    GetPiecePlace(seat, index, piece.arrived ? BULL_POINT_HOME : piece.settled, StackLevel(seat, index), x, y);
}

// --- saved games

void MxBullGame::Save(MxSaveData& data, const std::string& time) const
{
    data.SetText("time", time);
    data.SetInt("turn", static_cast<long long>(m_order.GetTurn()));
    std::vector<std::string> units;
    for (const auto& entry : m_order.GetPlayers())
        for (int index = 0; index < BULL_PIECE_COUNT; ++index)
        {
            const stBullPiece& piece = m_piece[entry.first][index];
            float x = 0.0f, y = 0.0f;
            GetPiecePlace(entry.first, index, x, y);
            char text[128];
            // The fields are seat, piece, seat state, resting point, x, y and the arrived flag, in
            // the order that Load reads them.
            std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d", entry.first, index, entry.second, piece.settled,
                          static_cast<int>(x), static_cast<int>(y), piece.arrived ? 1 : 0);
            units.emplace_back(text);
        }
    data.SetTextList("unit", units);
    std::vector<long long> rank(m_rank.begin(), m_rank.end());
    data.SetIntList("rank", rank);
}

// Everything is read into staged, so a faulty save returns false with its reason in error and
// leaves the running game as it was.
bool MxBullGame::Load(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxBullGame staged;
    reader.Text("time", kMaxTimeText, "");
    staged.m_order.SetTurn(static_cast<unsigned int>(reader.Int("turn", 0, 4294967295LL, 0)));
    const std::vector<std::string> units =
        reader.TextList("unit", 2 * BULL_PIECE_COUNT, SEAT_COUNT * BULL_PIECE_COUNT, kMaxUnitText);
    bool seen[SEAT_COUNT][BULL_PIECE_COUNT] = {};
    for (size_t n = 0; n < units.size() && reader.Ok(); ++n)
    {
        const std::string what = "unit " + std::to_string(n + 1);
        // Screen places (fields 5 and 6) are not trusted: they follow from the points.
        const std::vector<long long> f = reader.Fields(units[n], 7, -100000, 100000, what.c_str());
        if (!reader.Ok())
            break;
        const int seat = static_cast<int>(f[0]);
        const int index = static_cast<int>(f[1]);
        const int state = static_cast<int>(f[2]);
        const int settled = static_cast<int>(f[3]);
        const long long arrived = f[6];
        // This test has to come first in the chain, since later ones use seat and index to look
        // into seen.
        if (seat < 0 || seat >= SEAT_COUNT || index < 0 || index >= BULL_PIECE_COUNT)
            reader.Fail(what + ": seat or piece out of range");
        else if (state != STATE_PLAY && state != STATE_CPU)
            reader.Fail(what + ": seat state out of range");
        else if (settled < BULL_POINT_HOME || settled > BULL_POINT_ARRIVED)
            reader.Fail(what + ": point out of range");
        else if (arrived != 0 && arrived != 1)
            reader.Fail(what + ": arrived flag out of range");
        else if (seen[seat][index])
            reader.Fail(what + ": piece listed twice");
        else if (staged.HasPlayer(seat) && staged.m_order.GetState(seat) != state)
            reader.Fail(what + ": seat state differs from its other pieces");
        else if (arrived == 1 && IsOnBoard(settled))
            reader.Fail(what + ": arrived piece stands on the board");
        if (!reader.Ok())
            break;
        seen[seat][index] = true;
        staged.m_order.AddPlayer(seat, state);
        stBullPiece& piece = staged.m_piece[seat][index];
        // Either sign is enough: a set flag with the piece at home, or the arrived point with the
        // flag at 0. Both are stored in the one form that FindBrokenInvariant accepts.
        piece.arrived = arrived == 1 || settled == BULL_POINT_ARRIVED;
        piece.point = piece.settled = piece.arrived ? BULL_POINT_ARRIVED : settled;
    }
    // A seat counts as playing once one of its pieces is listed, and then all of them must be.
    for (const auto& entry : staged.m_order.GetPlayers())
        for (int index = 0; index < BULL_PIECE_COUNT && reader.Ok(); ++index)
            if (!seen[entry.first][index])
                reader.Fail("unit: seat " + std::to_string(entry.first + 1) + " lacks a piece");
    if (reader.Ok() && staged.m_order.GetPlayers().size() < 2)
        reader.Fail("unit: fewer than two seats");
    if (reader.Ok())
    {
        // Finds faults between units that are each valid alone, such as two seats resting on one
        // point.
        const std::string broken = staged.FindBrokenInvariant();
        if (!broken.empty())
            reader.Fail("unit: " + broken);
    }
    if (reader.Ok() && data.Find("rank"))
    {
        const std::vector<long long> rank = reader.IntList("rank", 0, SEAT_COUNT, 0, SEAT_COUNT - 1);
        // Once the game is over, a seat that has not arrived may be ranked too, because Move gives
        // the last place to the seat still racing.
        const bool over = staged.IsGameOver();
        for (long long seat : rank)
        {
            const int s = static_cast<int>(seat);
            if (!staged.HasPlayer(s))
                reader.Fail("rank: seat " + std::to_string(s + 1) + " does not play");
            else if (std::find(staged.m_rank.begin(), staged.m_rank.end(), s) != staged.m_rank.end())
                reader.Fail("rank: seat " + std::to_string(s + 1) + " ranked twice");
            else if (!staged.IsTeamArrived(s) && !over)
                reader.Fail("rank: seat " + std::to_string(s + 1) + " has not finished");
            if (!reader.Ok())
                break;
            staged.m_rank.push_back(s);
        }
    }
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    // Pending results and remaining throws are not part of a save, so the loaded seat begins its
    // turn afresh with one throw.
    staged.BeginTurn();
    *this = staged;
    Check();
    return true;
}

// --- consistency

std::string MxBullGame::FindBrokenInvariant() const
{
    // Describes the first broken rule it meets, or returns an empty text if all of them hold. Load
    // uses it to refuse data, and Check to stop debug builds.
    std::map<int, int> owner; // board point -> seat resting there
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        for (int index = 0; index < BULL_PIECE_COUNT; ++index)
        {
            const stBullPiece& piece = m_piece[seat][index];
            const std::string name = "seat " + std::to_string(seat + 1) + " piece " + std::to_string(index + 1);
            if (!HasPlayer(seat))
            {
                // Pieces of a seat that does not play must still be as Clear left them.
                if (piece.point != BULL_POINT_HOME || piece.settled != BULL_POINT_HOME || piece.arrived)
                    return name + " moved without a seat";
                continue;
            }
            if (piece.point != piece.settled)
                return name + " is between two points";
            if (piece.settled < BULL_POINT_HOME || piece.settled > BULL_POINT_ARRIVED)
                return name + " stands off every point";
            if (piece.arrived != (piece.settled == BULL_POINT_ARRIVED))
                return name + " arrived without leaving the board";
            if (!IsOnBoard(piece.settled))
                continue;
            // Several pieces of one seat may share a point; pieces of two seats may not, since a
            // capture would have sent one of them home.
            const auto found = owner.find(piece.settled);
            if (found != owner.end() && found->second != seat)
                return "two seats share point " + std::to_string(piece.settled);
            owner[piece.settled] = seat;
        }
    std::set<int> ranked;
    for (int seat : m_rank)
        if (!HasPlayer(seat) || !ranked.insert(seat).second)
            return "ranking lists seat " + std::to_string(seat + 1) + " wrongly";
    for (int result : m_pending)
        if (result < 0 || result >= BULL_RESULT_COUNT)
            return "pending result out of range";
    if (m_throwsLeft < 0)
        return "negative throws";
    return std::string();
}

void MxBullGame::Check() const
{
#ifndef NDEBUG
    // Compiled only without NDEBUG. The reason is printed before the assert, which by itself would
    // not say which rule was broken.
    const std::string broken = FindBrokenInvariant();
    if (!broken.empty())
        std::fprintf(stderr, "yut state broken: %s\n", broken.c_str());
    assert(broken.empty());
#endif
}
