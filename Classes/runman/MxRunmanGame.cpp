/*
 * Holds the state of a wall race and applies its moves. A turn is one call of Step or PutWall,
 * which report the outcome in an event, followed by FinishTurn, since neither move passes the turn
 * on. Cell marks live in m_rule, seats and turn in m_order, pawns and wall counts in m_seat,
 * arrivals in m_rank. CheckInvariant ties these together: debug builds run it after a start or a
 * successful move, and Load uses it to reject inconsistent saves.
 */
#include "runman/MxRunmanGame.h"

#include "core/MxSaveData.h"
#include "runman/MxRunmanWallMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
const char* const kKeyTurn = "turn";
const char* const kKeyUnit = "unit";
const char* const kKeyRank = "rank";
const char* const kKeyAttr = "attr";
const size_t kUnitFields = 6; // seat, state, position, start, goal, walls
const size_t kUnitTextBytes = 64;
} // namespace

MxRunmanGame::MxRunmanGame()
{
    Clear();
}

void MxRunmanGame::Clear()
{
    m_rule.Reset();
    m_order.Clear();
    m_rank.clear();
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        stRunmanSeat& entry = m_seat[seat];
        // Seats outside the game are set up too, because CheckInvariant expects them untouched on
        // their start cell with all their walls.
        entry.position = entry.start = MxRunmanRule::GetStartTile(seat);
        entry.goal = MxRunmanRule::GetGoalTile(seat);
        entry.walls = WALLS_PER_SEAT;
    }
}

void MxRunmanGame::Start(const int* states)
{
    Clear();
    m_order.SetStartPlayers(states, SEAT_COUNT);
    DebugCheck();
}

const stRunmanSeat& MxRunmanGame::GetSeat(int seat) const
{
    // An index out of range yields seat 0 rather than an error, so callers check the seat first if
    // the difference matters.
    return m_seat[seat >= 0 && seat < SEAT_COUNT ? seat : 0];
}

bool MxRunmanGame::IsArrived(int seat) const
{
    // Arrival is read from the pawn's cell and not stored, so it cannot disagree with the
    // position. The -1 of an empty table gives false.
    return seat >= 0 && seat < SEAT_COUNT && MxRunmanRule::IsCastleTile(m_seat[seat].position);
}

std::vector<int> MxRunmanGame::GetRacingCells() const
{
    std::vector<int> cells;
    for (int seat : m_order.GetSeats())
        if (!IsArrived(seat))
            cells.push_back(m_seat[seat].position);
    return cells;
}

bool MxRunmanGame::IsGameOver() const
{
    // With three seats the race ends at the second arrival, as one pawn is left racing. That last
    // pawn never enters m_rank.
    return !m_order.IsEmpty() && GetRacingCells().size() < 2;
}

std::vector<int> MxRunmanGame::GetOfferedTiles() const
{
    const int seat = GetNowTurnPlayerIndex();
    // The seat test comes first because the seat is used as an array index below.
    if (seat < 0 || IsGameOver() || IsArrived(seat))
        return {};
    return m_rule.GetMovableTile(m_seat[seat].position);
}

bool MxRunmanGame::CanPutWall() const
{
    const int seat = GetNowTurnPlayerIndex();
    return seat >= 0 && !IsGameOver() && m_seat[seat].walls > 0;
}

bool MxRunmanGame::IsEnableWall(const int* cells, int type) const
{
    return m_rule.IsEnableWall(cells, type);
}

bool MxRunmanGame::IsEnableWallPath(const int* cells, int type) const
{
    // The search marks cells as it goes; a copy keeps this a question.
    MxRunmanRule trial = m_rule;
    return trial.IsEnableWallPath(cells, type, GetRacingCells());
}

stRunmanEvent MxRunmanGame::Step(int cell)
{
    stRunmanEvent event;
    const int seat = GetNowTurnPlayerIndex();
    const std::vector<int> offered = GetOfferedTiles();
    // The offered list is empty when no seat is on turn, the race is over or the pawn has arrived,
    // so this one test refuses those cases too and leaves seat a valid index.
    if (std::find(offered.begin(), offered.end(), cell) == offered.end())
        return event;
    event.seat = seat;
    event.cell = cell;
    m_seat[seat].position = cell;
    event.type = stRunmanEvent::Type::Stepped;
    if (MxRunmanRule::IsCastleTile(cell))
    {
        event.type = stRunmanEvent::Type::Arrived;
        // Taken before the push, so places count from 0: the first pawn to arrive gets rank 0.
        event.rank = static_cast<int>(m_rank.size());
        m_rank.push_back(seat);
    }
    DebugCheck();
    return event;
}

stRunmanEvent MxRunmanGame::PutWall(const int* cells, int type)
{
    stRunmanEvent event;
    // The cheap tests come before the path search and leave the event Refused with seat -1. A wall
    // that fits but closes the way is reported apart, with its seat filled in.
    if (!CanPutWall() || !m_rule.IsEnableWall(cells, type))
        return event;
    event.seat = GetNowTurnPlayerIndex();
    if (!IsEnableWallPath(cells, type))
    {
        event.type = stRunmanEvent::Type::ShutsOut;
        return event;
    }
    m_rule.SetWall(cells, type);
    // Goes together with SetWall: CheckInvariant compares the walls spent with the edges marked,
    // so changing one without the other breaks the state.
    --m_seat[event.seat].walls;
    event.type = stRunmanEvent::Type::WallPut;
    // Copies four entries, so cells has to point to at least that many.
    event.cells.assign(cells, cells + 4);
    DebugCheck();
    return event;
}

bool MxRunmanGame::FinishTurn()
{
    if (m_order.IsEmpty() || IsGameOver())
        return false;
    // At least two seats are still racing here, so the condition can be met by a seat other than
    // the current one.
    m_order.Advance([this](int next) { return !IsArrived(next); });
    return true;
}

// --- saved games

void MxRunmanGame::Save(MxSaveData& data) const
{
    data.SetInt(kKeyTurn, static_cast<long long>(m_order.GetTurn()));
    std::vector<std::string> units;
    // Only seats in the game are written. Load leaves the others as Clear set them.
    for (const auto& entry : m_order.GetPlayers())
    {
        const stRunmanSeat& seat = m_seat[entry.first];
        // Six 32-bit numbers of up to 11 characters, five commas and the closing zero need 72
        // bytes at most.
        char text[96];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d", entry.first, entry.second, seat.position, seat.start,
                      seat.goal, seat.walls);
        units.emplace_back(text);
    }
    data.SetTextList(kKeyUnit, units);
    data.SetIntList(kKeyRank, std::vector<long long>(m_rank.begin(), m_rank.end()));
    std::vector<long long> attr;
    for (int i = 0; i < MxRunmanRule::TILE_COUNT; ++i)
        attr.push_back(m_rule.GetAttr(i));
    data.SetIntList(kKeyAttr, attr);
}

bool MxRunmanGame::Load(const MxSaveData& data, std::string& error)
{
    // The constructor has already run Clear on this copy, so seats the file does not name are in
    // their starting state.
    MxRunmanGame staging;
    MxSaveReader reader(data);
    staging.m_order.SetTurn(static_cast<unsigned int>(reader.Int(kKeyTurn, 0, 0xFFFFFFFFLL, 0)));
    for (const std::string& unit : reader.TextList(kKeyUnit, 2, SEAT_COUNT, kUnitTextBytes))
    {
        // One range serves all six fields and is wide enough for a cell number. The tighter limit
        // on walls comes from CheckInvariant below.
        const std::vector<long long> f = reader.Fields(unit, kUnitFields, 0, MxRunmanRule::TILE_COUNT - 1, "unit");
        // Skipped before f[0] to f[5] are read, as a short result would be indexed past its end.
        if (f.size() != kUnitFields)
            continue;
        const int seat = static_cast<int>(f[0]);
        // The race has no computer seats: people only.
        if (f[1] != MxTurnOrder::STATE_PLAY || staging.m_order.HasPlayer(seat) ||
            !staging.m_order.AddPlayer(seat, MxTurnOrder::STATE_PLAY))
        {
            reader.Fail("unit: \"" + unit + "\" is not a person's seat, or names a seat twice");
            continue;
        }
        stRunmanSeat& entry = staging.m_seat[seat];
        entry.position = static_cast<int>(f[2]);
        entry.start = static_cast<int>(f[3]);
        entry.goal = static_cast<int>(f[4]);
        entry.walls = static_cast<int>(f[5]);
    }
    // The ranking may be absent, which leaves it empty. CheckInvariant still refuses the file if a
    // pawn already stands in the castle.
    if (data.Find(kKeyRank))
        for (long long seat : reader.IntList(kKeyRank, 0, SEAT_COUNT, 0, SEAT_COUNT - 1))
            staging.m_rank.push_back(static_cast<int>(seat));
    const std::vector<long long> attr =
        reader.IntList(kKeyAttr, MxRunmanRule::TILE_COUNT, MxRunmanRule::TILE_COUNT, 0, 0x1FF);
    for (size_t i = 0; i < attr.size(); ++i)
        staging.m_rule.SetAttr(static_cast<int>(i), static_cast<int>(attr[i]));
    // The whole-state check waits until every field was read without a failure, because a partly
    // filled copy would only produce misleading reasons.
    if (reader.Ok())
    {
        const std::string unsound = staging.CheckInvariant();
        if (!unsound.empty())
            reader.Fail(unsound);
    }
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = staging;
    return true;
}

// --- the state every move keeps

std::string MxRunmanGame::CheckInvariant() const
{
    int usedWalls = 0;
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const stRunmanSeat& entry = m_seat[seat];
        const std::string name = "seat " + std::to_string(seat);
        if (entry.position < 0 || entry.position >= MxRunmanRule::TILE_COUNT)
            return name + ": pawn off the board";
        if (entry.start != MxRunmanRule::GetStartTile(seat) || entry.goal != MxRunmanRule::GetGoalTile(seat))
            return name + ": start or goal is not the seat's own";
        if (entry.walls < 0 || entry.walls > WALLS_PER_SEAT)
            return name + ": walls left out of range";
        // Such a seat never gets a turn, so a moved pawn or a spent wall means the data is wrong.
        if (!m_order.HasPlayer(seat) && (entry.walls != WALLS_PER_SEAT || entry.position != entry.start))
            return name + ": moved without a place in the game";
        usedWalls += WALLS_PER_SEAT - entry.walls;
    }
    for (size_t k = 0; k < m_rank.size(); ++k)
    {
        const int seat = m_rank[k];
        // HasPlayer goes first, and the count of exactly 1 catches a seat listed twice.
        if (!m_order.HasPlayer(seat) || !IsArrived(seat) || std::count(m_rank.begin(), m_rank.end(), seat) != 1)
            return "rank: seat " + std::to_string(seat) + " is not one arrived pawn";
    }
    // The opposite direction of the loop above: together they make the ranking and the pawns in
    // the castle the same set.
    for (int seat : m_order.GetSeats())
        if (IsArrived(seat) && std::find(m_rank.begin(), m_rank.end(), seat) == m_rank.end())
            return "rank: arrived seat " + std::to_string(seat) + " has no place";

    const int width = MxRunmanRule::WIDTH;
    int walledEdges = 0;
    for (int i = 0; i < MxRunmanRule::TILE_COUNT; ++i)
    {
        const int x = i % width;
        const int y = i / width;
        const int attr = m_rule.GetAttr(i);
        const std::string name = "attr: cell " + std::to_string(i);
        if (!MxRunmanWallMgr::IsDrawnMark(attr))
            return name + " has marks no wall picture shows";
        const bool right = (attr & MxRunmanRule::ATTR_EDGE_RIGHT) != 0;
        const bool top = (attr & MxRunmanRule::ATTR_EDGE_TOP) != 0;
        if ((x == 0 && (attr & MxRunmanRule::ATTR_EDGE_LEFT)) || (x == width - 1 && right) ||
            (y == 0 && (attr & MxRunmanRule::ATTR_EDGE_BOTTOM)) || (y == width - 1 && top))
            return name + " is walled along the board's edge";
        // An inner edge is stored twice, as the right mark of one cell and the left mark of the
        // next. Comparing only right and top visits each pair once, and the left and bottom marks
        // are covered from the neighbour's side.
        if (x < width - 1 && right != ((m_rule.GetAttr(i + 1) & MxRunmanRule::ATTR_EDGE_LEFT) != 0))
            return name + " and its right neighbour disagree";
        if (y < width - 1 && top != ((m_rule.GetAttr(i + width) & MxRunmanRule::ATTR_EDGE_BOTTOM) != 0))
            return name + " and the cell above disagree";
        // Left and bottom are left out so that a shared edge counts once. Three walls put must
        // give 6 here.
        walledEdges += (right ? 1 : 0) + (top ? 1 : 0);
    }
    // Every wall covers two edges and costs its seat one wall.
    if (walledEdges != 2 * usedWalls)
        return "attr: " + std::to_string(walledEdges) + " walled edges for " + std::to_string(usedWalls) + " walls put";
    if (!m_rule.IsEnableMoveUnits(GetRacingCells()))
        return "attr: a racing pawn has no way to the castle";
    return std::string();
}

void MxRunmanGame::DebugCheck() const
{
#ifndef NDEBUG
    // Does nothing in builds with NDEBUG. Elsewhere a broken state stops the program right after
    // the move that caused it, whereas Load returns the same text as an error.
    const std::string unsound = CheckInvariant();
    if (!unsound.empty())
    {
        std::fprintf(stderr, "wall race state broken: %s\n", unsound.c_str());
        std::abort();
    }
#endif
}
