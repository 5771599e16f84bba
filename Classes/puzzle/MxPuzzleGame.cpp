/*
 * Runs the turns of the shape puzzle for human and computer seats. A turn starts with BeginTurn,
 * which lets a computer seat play at once or waits for a human's Place, and FinishTurn then hands
 * over to a seat that is still in; Tick can end a turn instead when its time runs out. The order
 * object knows whose turn it is, the rule holds the squares, and m_out marks seats that have no
 * move left. RenewAttach has to follow each change of board or turn, so that the rule's attach
 * squares belong to the seat on turn.
 */
#include "puzzle/MxPuzzleGame.h"

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
const char* const kKeyTurn = "turn";
const char* const kKeyUnit = "unit";
const char* const kKeyTile = "tile";
const char* const kKeyLimit = "limit";
const char* const kKeyHorus = "horus";
const size_t kUnitFields = 4; // seat, state, score, out
// The same length as the buffer in which Save writes a unit.
const size_t kUnitTextBytes = 64;
const int kHorusShown = 255;
} // namespace

MxPuzzleGame::MxPuzzleGame() : m_codes(MxPuzzleRule::MakeOrientationList())
{
    KeepBase();
}

// Takes the present board as the base that CheckInvariant measures against. It must follow any
// change of the whole board, or the next DebugCheck would report moved walls or wrong counts.
void MxPuzzleGame::KeepBase()
{
    m_rule.GetUnitTotal(m_baseCount);
    std::fill(m_putCount, m_putCount + SEAT_COUNT, 0);
    for (int i = 0; i < MxPuzzleRule::TILE_COUNT; ++i)
        m_walls[static_cast<size_t>(i)] = m_rule.GetUnit(i) == MxPuzzleRule::UNIT_WALL;
}

void MxPuzzleGame::Start(const int* states, int timeIndex, int map)
{
    m_order.SetStartPlayers(states, SEAT_COUNT);
    std::fill(m_out, m_out + SEAT_COUNT, false);
    // Index 0 or one out of range means no limit, which Tick reads from the 0; index 2 gives twice
    // TIME_STEP.
    m_limit = timeIndex > 0 && timeIndex < TIME_INDEX_COUNT ? static_cast<float>(TIME_STEP * timeIndex) : 0.0f;
    m_left = 0.0f;
    m_hintUsed = false;
    m_rule.Reset(map);
    KeepBase();
    RenewAttach();
    DebugCheck();
}

// Counted from the whole board on each call, so squares the map gave a seat count as well as those
// it placed.
int MxPuzzleGame::GetScore(int seat) const
{
    int counts[SEAT_COUNT];
    m_rule.GetUnitTotal(counts);
    return seat >= 0 && seat < SEAT_COUNT ? counts[seat] : 0;
}

// Also true when there are no seats at all.
bool MxPuzzleGame::IsGameOver() const
{
    for (int seat : m_order.GetSeats())
        if (!m_out[seat])
            return false;
    return true;
}

void MxPuzzleGame::RenewAttach()
{
    const int seat = GetNowTurnPlayerIndex();
    // With no seat on turn, the rule gets a value above UNIT_WALL, which no square may hold.
    m_rule.SetEnableMoveTile(seat >= 0 ? seat + 1 : MxPuzzleRule::UNIT_WALL + 1);
}

std::vector<int> MxPuzzleGame::ShuffledCodes() const
{
    std::vector<int> codes = m_codes;
    MxRandomMgr::GetInstance()->Shuffle(codes);
    return codes;
}

// The caller must have checked that the piece fits and must set event.seat itself. Clearing m_left
// stops the clock, so Tick cannot end the turn between the placing and FinishTurn. The turn does
// not advance here.
void MxPuzzleGame::PutPiece(int seat, const int* squares, int code, stPuzzleEvent& event)
{
    m_left = 0.0f;
    event.type = stPuzzleEvent::Type::Placed;
    event.code = code;
    event.squares = MxPuzzleRule::GetPieceSquares(squares, code);
    m_rule.SetPiece(squares, code, seat + 1);
    m_putCount[seat] += static_cast<int>(event.squares.size());
    RenewAttach();
    DebugCheck();
}

// An event left at its default means there is no seat on turn or the game is over. The search for
// a fitting piece runs for human seats too, because it decides whether the seat is out; for them
// the place found is dropped and the event is Waiting.
stPuzzleEvent MxPuzzleGame::BeginTurn()
{
    stPuzzleEvent event;
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || IsGameOver())
        return event;
    event.seat = seat;
    m_left = m_limit;
    if (m_out[seat])
    {
        event.type = stPuzzleEvent::Type::Passed;
        return event;
    }
    int squares[MxPuzzleRule::BOX_SQUARES];
    int code = 0;
    std::vector<int> codes = ShuffledCodes();
    // The orientations are shuffled once here; the search itself starts at a random place.
    bool found = false;
    for (int candidate : codes)
        if (m_rule.FindEnableTileForCPU(candidate, squares))
        {
            code = candidate;
            found = true;
            break;
        }
    if (!found)
    {
        // No orientation fits, so the seat is out for the rest of the game. If it was the last one
        // in, IsGameOver is true from here on.
        m_out[seat] = true;
        event.type = stPuzzleEvent::Type::Passed;
        return event;
    }
    if (!m_order.IsComputer(seat))
    {
        event.type = stPuzzleEvent::Type::Waiting;
        return event;
    }
    PutPiece(seat, squares, code, event);
    return event;
}

stPuzzleEvent MxPuzzleGame::Place(const int* squares, int code)
{
    stPuzzleEvent event;
    const int seat = GetNowTurnPlayerIndex();
    // A refused move returns the default event and changes nothing, so the clock keeps running and
    // the player can try again.
    if (seat < 0 || m_order.IsComputer(seat) || m_out[seat] || squares == nullptr ||
        !m_rule.IsEnableUnit(squares, code))
        return event;
    event.seat = seat;
    PutPiece(seat, squares, code, event);
    return event;
}

bool MxPuzzleGame::UseHint(int& code, int* squares)
{
    // Set before the checks, so the hint counts as used even when none can be given.
    m_hintUsed = true;
    const int seat = GetNowTurnPlayerIndex();
    if (seat < 0 || m_order.IsComputer(seat) || m_out[seat] || IsGameOver() || squares == nullptr)
        return false;
    for (int candidate : ShuffledCodes())
        if (m_rule.FindEnableTileForCPU(candidate, squares))
        {
            code = candidate;
            return true;
        }
    return false;
}

bool MxPuzzleGame::FinishTurn()
{
    if (IsGameOver())
    {
        m_left = 0.0f;
        return false;
    }
    // The predicate accepts only seats still in; the test above has made sure there is at least
    // one.
    m_order.Advance([this](int seat) { return !m_out[seat]; });
    RenewAttach();
    return true;
}

bool MxPuzzleGame::Tick(float seconds)
{
    if (m_limit <= 0.0f || m_left <= 0.0f || m_order.IsEmpty() || IsGameOver())
        return false;
    m_left -= seconds;
    if (m_left >= 0.0f)
        return false;
    // The seat loses its turn but is not marked out. With m_left at 0, further calls do nothing
    // until BeginTurn refills the clock.
    m_left = 0.0f;
    m_order.Advance([this](int seat) { return !m_out[seat]; });
    RenewAttach();
    return true;
}

// --- saved games

void MxPuzzleGame::Save(MxSaveData& data) const
{
    data.SetInt(kKeyTurn, static_cast<long long>(m_order.GetTurn()));
    std::vector<std::string> units;
    for (const auto& entry : m_order.GetPlayers())
    {
        // Four ints of up to 11 characters, three commas and the end byte need at most 48 bytes.
        char text[64];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d", entry.first, entry.second, GetScore(entry.first),
                      m_out[entry.first] ? 1 : 0);
        units.emplace_back(text);
    }
    data.SetTextList(kKeyUnit, units);
    std::vector<long long> tiles;
    for (int i = 0; i < MxPuzzleRule::TILE_COUNT; ++i)
        tiles.push_back(m_rule.GetUnit(i));
    data.SetIntList(kKeyTile, tiles);
    data.SetReal(kKeyLimit, static_cast<double>(m_limit));
    data.SetInt(kKeyHorus, m_hintUsed ? kHorusShown : 0);
}

// Everything is read into a second game, which replaces this one only if the reader met no error;
// a failed load leaves the running game as it was.
bool MxPuzzleGame::Load(const MxSaveData& data, std::string& error)
{
    MxPuzzleGame staging;
    MxSaveReader reader(data);
    staging.m_order.SetTurn(static_cast<unsigned int>(reader.Int(kKeyTurn, 0, 0xFFFFFFFFLL, 0)));
    const double limit = reader.Real(kKeyLimit, 0.0, TIME_STEP * (TIME_INDEX_COUNT - 1), 0.0);
    if (reader.Ok() && std::fmod(limit, static_cast<double>(TIME_STEP)) != 0.0)
        reader.Fail("limit: " + std::to_string(limit) + " is not a turn time the game offers");
    staging.m_limit = static_cast<float>(limit);
    staging.m_hintUsed = reader.Int(kKeyHorus, 0, kHorusShown, 0) != 0;
    for (const std::string& unit : reader.TextList(kKeyUnit, 2, SEAT_COUNT, kUnitTextBytes))
    {
        // One range serves all four fields, and it must reach TILE_COUNT because a score can. The
        // seat, state and flag are checked more closely below.
        const std::vector<long long> f = reader.Fields(unit, kUnitFields, 0, MxPuzzleRule::TILE_COUNT, "unit");
        if (f.size() != kUnitFields)
            continue;
        const int seat = static_cast<int>(f[0]);
        // The order matters: HasPlayer catches a repeated seat before AddPlayer adds it, and m_out
        // is indexed only with a seat that AddPlayer accepted.
        if (staging.m_order.HasPlayer(seat) || !staging.m_order.AddPlayer(seat, static_cast<int>(f[1])) || f[3] > 1)
        {
            reader.Fail("unit: \"" + unit + "\" is not a seat, state and out flag, or names a seat twice");
            continue;
        }
        // The score is not read back: it is counted from the board.
        staging.m_out[seat] = f[3] == 1;
    }
    const std::vector<long long> tiles =
        reader.IntList(kKeyTile, MxPuzzleRule::TILE_COUNT, MxPuzzleRule::TILE_COUNT, 0, MxPuzzleRule::UNIT_WALL);
    for (size_t i = 0; i < tiles.size(); ++i)
        staging.m_rule.SetUnit(static_cast<int>(i), static_cast<int>(tiles[i]));
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    // The base is not saved. The loaded board becomes the new one with put counts of zero, so
    // earlier pieces count as base squares.
    staging.KeepBase();
    staging.RenewAttach();
    *this = staging;
    DebugCheck();
    return true;
}

// --- the state every move keeps

std::string MxPuzzleGame::CheckInvariant() const
{
    for (int i = 0; i < MxPuzzleRule::TILE_COUNT; ++i)
    {
        const int value = m_rule.GetUnit(i);
        if (value < MxPuzzleRule::UNIT_EMPTY || value > MxPuzzleRule::UNIT_WALL)
            return "tile: square " + std::to_string(i) + " holds " + std::to_string(value);
        if ((value == MxPuzzleRule::UNIT_WALL) != m_walls[static_cast<size_t>(i)])
            return "tile: the wall on square " + std::to_string(i) + " changed";
    }
    int counts[SEAT_COUNT];
    m_rule.GetUnitTotal(counts);
    // A seat that began with 4 squares and has placed 10 must hold exactly 14; any other count
    // means squares were overwritten or changed outside PutPiece.
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        if (counts[seat] != m_baseCount[seat] + m_putCount[seat])
            return "tile: seat " + std::to_string(seat) + " has " + std::to_string(counts[seat]) + " squares, not " +
                   std::to_string(m_baseCount[seat] + m_putCount[seat]);
    return std::string();
}

// Does nothing when NDEBUG is defined; otherwise a broken state is printed and ends the program
// right after the step that caused it.
void MxPuzzleGame::DebugCheck() const
{
#ifndef NDEBUG
    const std::string unsound = CheckInvariant();
    if (!unsound.empty())
    {
        std::fprintf(stderr, "shape puzzle state broken: %s\n", unsound.c_str());
        std::abort();
    }
#endif
}
