/*
 * Decides throws, routes, captures and the computer's choice for a yut board game, without
 * touching any sprite. GetMove turns a point into six destinations indexed by throw result, and
 * GetMovableTarget and GetMovePath build on it to offer targets and to list the hops to one. The
 * static queries scan a snapshot of pieces that the caller supplies, so their answers hold for
 * that moment. GetAIMove joins both halves: candidates come from the routes, preference from the
 * queries. No state is kept between calls apart from the shared random generator.
 */
#include "bull/MxBullRule.h"

#include <algorithm>
#include <cstdint>

#include "core/MxRandomMgr.h"

// clang-format off
const int32_t g_BullPointInfo[BULL_POINT_COUNT][BULL_ROUTE_COLUMNS] = {
    { 28, 29, 29, 29, 29, 29, -1, -1, -1, -1, -1, -1 }, // 0 start corner
    {  0,  2,  3,  4,  5,  6, -1, -1, -1, -1, -1, -1 },
    {  1,  3,  4,  5,  6,  7, -1, -1, -1, -1, -1, -1 },
    {  2,  4,  5,  6,  7,  8, -1, -1, -1, -1, -1, -1 },
    {  3,  5,  6,  7,  8,  9, -1, -1, -1, -1, -1, -1 },
    {  4, 20, 21, 22, 23, 24, -1, -1, -1, -1, -1, -1 }, // 5 corner: diagonal to 15
    {  5,  7,  8,  9, 10, 11, -1, -1, -1, -1, -1, -1 },
    {  6,  8,  9, 10, 11, 12, -1, -1, -1, -1, -1, -1 },
    {  7,  9, 10, 11, 12, 13, -1, -1, -1, -1, -1, -1 },
    {  8, 10, 11, 12, 13, 14, -1, -1, -1, -1, -1, -1 },
    {  9, 25, 26, 22, 27, 28, -1, -1, -1, -1, -1, -1 }, // 10 corner: diagonal to 0
    { 10, 12, 13, 14, 15, 16, -1, -1, -1, -1, -1, -1 },
    { 11, 13, 14, 15, 16, 17, -1, -1, -1, -1, -1, -1 },
    { 12, 14, 15, 16, 17, 18, -1, -1, -1, -1, -1, -1 },
    { 13, 15, 16, 17, 18, 19, -1, -1, -1, -1, -1, -1 },
    { 24, 16, 17, 18, 19,  0, -1, -1, -1, -1, -1, -1 }, // 15 corner
    { 15, 17, 18, 19,  0, 29, -1, -1, -1, -1, -1, -1 },
    { 16, 18, 19,  0, 29, 29, -1, -1, -1, -1, -1, -1 },
    { 17, 19,  0, 29, 29, 29, -1, -1, -1, -1, -1, -1 },
    { 18,  0, 29, 29, 29, 29, -1, -1, -1, -1, -1, -1 },
    {  5, 21, 22, 23, 24, 15, -1, -1, -1, -1, -1, -1 }, // 20 diagonal from 5
    { 20, 22, 23, 24, 15, 16, -1, -1, -1, -1, -1, -1 },
    { 21, 27, 28,  0, 29, 29, -1, -1, -1, -1, -1, -1 }, // 22 centre: short way home
    { 22, 24, 15, 16, 17, 18, -1, -1, -1, -1, -1, -1 },
    { 23, 15, 16, 17, 18, 19, -1, -1, -1, -1, -1, -1 },
    { 10, 26, 22, 27, 28,  0, -1, -1, -1, -1, -1, -1 }, // 25 diagonal from 10
    { 25, 22, 27, 28,  0, 29, -1, -1, -1, -1, -1, -1 },
    { 22, 28,  0, 29, 29, 29, -1, -1, -1, -1, -1, -1 },
    { 27,  0, 29, 29, 29, 29, -1, -1, -1, -1, -1, -1 },
    { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }, // 29 off the board
};

// Offsets run from the lower right corner up the right side: 0 is (250, -250), 5 the upper right,
// 10 the upper left and 15 the lower left. Points 20..24 and 25..28 lie on the diagonals, which
// share 22 in the middle. Entry 29 stands outside the square. The index must agree with the route
// table.
const int g_BullPointPosition[BULL_POINT_COUNT][2] = {
    {  250, -250 }, {  250, -150 }, {  250,  -50 }, {  250,   50 }, {  250,  150 },
    {  250,  250 }, {  150,  250 }, {   50,  250 }, {  -50,  250 }, { -150,  250 },
    { -250,  250 }, { -250,  150 }, { -250,   50 }, { -250,  -50 }, { -250, -150 },
    { -250, -250 }, { -150, -250 }, {  -50, -250 }, {   50, -250 }, {  150, -250 },
    {  165,  165 }, {   85,   85 }, {    0,    0 }, {  -85,  -85 }, { -165, -165 },
    { -165,  165 }, {  -85,   85 }, {   85,  -85 }, {  165, -165 }, {  360, -250 },
};
// clang-format on

int MxBullRule::GetJockbo(int gauge)
{
    // Gauge 50 with draw 7 gives 57, and 57 mod 16 is 9, which lands in the gul band 9..12. Adding
    // a constant before the modulo only permutes the sixteen values, so the widths of the bands
    // below set the odds.
    const int u = MxRandomMgr::GetInstance()->GetValue(0, 15);
    // 64-bit and floored so that any gauge value stays inside 0..15.
    const int64_t sum = static_cast<int64_t>(gauge) + u;
    // In C++ the remainder takes the sign of the dividend: a sum of -3 gives -3, and adding 16 and
    // reducing again makes it 13.
    const int r = static_cast<int>(((sum % 16) + 16) % 16);
    if (r < 3)
        return BULL_DO;
    if (r < 9)
        return BULL_GAE;
    if (r < 13)
        return BULL_GUL;
    if (r == 13)
        return BULL_YUT;
    if (r == 14)
        return BULL_MO;
    return BULL_BACK_DO;
}

void MxBullRule::GetMove(int point, std::vector<int>& destinations, std::vector<int>& alternatives)
{
    if (point == BULL_POINT_HOME)
    {
        // From home, result r lands on point r. Result 0 is listed too, so that the vector keeps
        // six entries indexed by result; the callers below refuse back-do from home themselves.
        for (int r = 0; r < BULL_RESULT_COUNT; ++r)
            destinations.push_back(r);
        return;
    }
    if (point < 0 || point >= BULL_POINT_COUNT)
        return;
    const int32_t* row = g_BullPointInfo[point];
    // Rows 0..28 fill all six columns, so the index still equals the result, and row 29 yields an
    // empty list. A gap inside a row would shift the later results, and the callers that test for
    // a size of six would then find no move.
    for (int i = 0; i < BULL_RESULT_COUNT; ++i)
        if (row[i] != -1)
            destinations.push_back(row[i]);
    for (int i = BULL_RESULT_COUNT; i < BULL_ROUTE_COLUMNS; ++i)
        if (row[i] != -1)
            alternatives.push_back(row[i]);
}

std::array<bool, 4> MxBullRule::GetStickFace(int result)
{
    // The number of turned sticks equals the result for do to yut: gul with order {2, 0, 3, 1}
    // turns sticks 2, 0 and 3. Mo matches neither branch and leaves all four unturned.
    std::array<bool, 4> turned = { false, false, false, false };
    std::vector<int> order = { 0, 1, 2, 3 };
    MxRandomMgr::GetInstance()->Shuffle(order);
    if (result == BULL_BACK_DO)
    {
        turned[0] = true;
    }
    else if (result >= BULL_DO && result <= BULL_YUT)
    {
        for (int i = 0; i < result; ++i)
            turned[order[i]] = true;
        // A lone marked stick would read as back-do.
        if (result == BULL_DO && order[0] == 0)
        {
            turned[0] = false;
            turned[1] = true;
        }
    }
    return turned;
}

bool MxBullRule::IsOneMoreTime(int result)
{
    return result == BULL_YUT || result == BULL_MO;
}

bool MxBullRule::IsShortRoad(int point)
{
    return point == 5 || point == 10 || point == 22;
}

void MxBullRule::GetMovableTarget(int point, const std::vector<int>& pending, std::vector<int>& targets)
{
    // targets is appended to, not cleared, and keeps duplicates: pending {2, 2} at point 5 adds 21
    // twice.
    std::vector<int> destinations;
    std::vector<int> alternatives;
    GetMove(point, destinations, alternatives);
    // An arrived piece or an unknown point has no destinations, and indexing by r below would run
    // past the end of the list.
    if (destinations.size() != BULL_RESULT_COUNT)
        return;
    for (int r : pending)
    {
        if (r < 0 || r >= BULL_RESULT_COUNT)
            continue;
        if (r == BULL_BACK_DO && point == BULL_POINT_HOME)
            continue;
        targets.push_back(destinations[r]);
    }
}

bool MxBullRule::GetMovePath(int point, int target, const std::vector<int>& pending,
                             std::vector<int>& path, int& pendingIndex)
{
    std::vector<int> list;
    std::vector<int> alternatives;
    GetMove(point, list, alternatives);
    if (list.size() != BULL_RESULT_COUNT)
        return false;

    // True when result r leads from this point to the target. The range is tested first because
    // the pending values come from the caller.
    auto offers = [&](int r) {
        if (r < 0 || r >= BULL_RESULT_COUNT || list[r] != target)
            return false;
        return !(r == BULL_BACK_DO && point == BULL_POINT_HOME);
    };
    // The lowest result that reaches the target. Point 17 has the row 16, 18, 19, 0, 29, 29, so
    // target 29 gives j = 4, and a pending mo alone is found by the second search below.
    const int j = static_cast<int>(std::find(list.begin(), list.end(), target) - list.begin());
    if (j >= BULL_RESULT_COUNT)
        return false;

    // The exact result if it is pending; otherwise the smallest larger one that also reaches
    // the target (only the exit 29 is reached by several results).
    int chosen = -1;
    for (size_t i = 0; i < pending.size(); ++i)
        if (pending[i] == j && offers(j))
        {
            chosen = static_cast<int>(i);
            break;
        }
    if (chosen < 0)
        for (size_t i = 0; i < pending.size(); ++i)
            if (pending[i] > j && offers(pending[i]) && (chosen < 0 || pending[i] < pending[chosen]))
                chosen = static_cast<int>(i);
    if (chosen < 0)
        return false;

    // The piece steps through the destination of each smaller result, so it turns onto a
    // diagonal only from its corner.
    std::vector<int> steps;
    // A back-do is a single hop, and the loop below does not run for it.
    if (j == 0)
        steps.push_back(list[0]);
    for (int k = 1; k <= j; ++k)
    {
        steps.push_back(list[k]);
        if (list[k] == BULL_POINT_ARRIVED)
            break;
    }
    // Reversed so that the walker can pop hops from the back: 18, 19, 0, 29 from point 17 is
    // stored as 29, 0, 19, 18. Both outputs are written here, after the last possible failure.
    path.assign(steps.rbegin(), steps.rend());
    pendingIndex = chosen;
    return true;
}

bool MxBullRule::IsUselessBackDo(const std::vector<int>& pending, bool unitInBoard)
{
    return pending.size() == 1 && pending[0] == BULL_BACK_DO && !unitInBoard;
}

bool MxBullRule::IsExistOtherPlayer(const std::vector<stUnit>& units, int seat, int point)
{
    // Compares the moving point, which changes hop by hop, whereas the travel and capture rules
    // further down read the settled one.
    return std::any_of(units.begin(), units.end(),
                       [&](const stUnit& u) { return u.seat != seat && u.point == point; });
}

bool MxBullRule::IsExistSamePlayer(const std::vector<stUnit>& units, int seat, int point)
{
    return std::any_of(units.begin(), units.end(),
                       [&](const stUnit& u) { return u.seat == seat && u.point == point; });
}

bool MxBullRule::IsExistUnitInBoard(const std::vector<stUnit>& units, int seat)
{
    return std::any_of(units.begin(), units.end(), [&](const stUnit& u) {
        return u.seat == seat && u.point >= 0 && u.point < BULL_POINT_ARRIVED;
    });
}

bool MxBullRule::IsTeamArrived(const std::vector<stUnit>& units, int seat)
{
    int arrived = 0;
    for (const stUnit& u : units)
        if (u.seat == seat && u.arrived)
            ++arrived;
    // A seat with no pieces in units counts zero and so has not arrived.
    return arrived >= BULL_PIECE_COUNT;
}

bool MxBullRule::IsGameOver(const std::vector<stUnit>& units)
{
    // Holds each seat once, however many of its pieces remain. An empty list of units gives zero
    // seats and reports the game as over, so the caller has to rule that case out.
    std::vector<int> playing;
    for (const stUnit& u : units)
        if (!u.arrived && std::find(playing.begin(), playing.end(), u.seat) == playing.end())
            playing.push_back(u.seat);
    return playing.size() < 2;
}

std::vector<int> MxBullRule::GetMoveTogether(const std::vector<stUnit>& units, int mover)
{
    std::vector<int> together;
    if (mover < 0 || mover >= static_cast<int>(units.size()))
        return together;
    const stUnit& m = units[mover];
    // Pieces waiting at home share the value -1 without forming a stack, so a piece leaves home
    // alone.
    if (m.settled == BULL_POINT_HOME)
        return together;
    for (size_t i = 0; i < units.size(); ++i)
    {
        const stUnit& u = units[i];
        if (static_cast<int>(i) != mover && u.seat == m.seat && !u.arrived && u.settled == m.settled)
            together.push_back(static_cast<int>(i));
    }
    return together;
}

std::vector<int> MxBullRule::GetCaptureUnits(const std::vector<stUnit>& units, int mover)
{
    std::vector<int> captured;
    if (mover < 0 || mover >= static_cast<int>(units.size()))
        return captured;
    const stUnit& m = units[mover];
    // The caller must have updated the mover's settled point before asking.
    if (m.settled < 0 || m.settled >= BULL_POINT_ARRIVED)
        return captured;
    int victim = -1;
    for (const stUnit& u : units)
        if (u.seat != m.seat && !u.arrived && u.settled == m.settled)
        {
            victim = u.seat;
            break;
        }
    if (victim < 0)
        return captured;
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].seat == victim && !units[i].arrived && units[i].settled == m.settled)
            captured.push_back(static_cast<int>(i));
    return captured;
}

bool MxBullRule::GetAIMove(const std::vector<stUnit>& units, int seat, const std::vector<int>& pending,
                           int& unit, int& target)
{
    // Candidates of each piece of the seat, by index in the seat.
    std::array<int, BULL_PIECE_COUNT> position;
    std::array<std::vector<int>, BULL_PIECE_COUNT> candidates;
    // -1 marks a piece index with no entry in units; such a piece gets no candidates and is passed
    // over below.
    position.fill(-1);
    for (size_t i = 0; i < units.size(); ++i)
    {
        const stUnit& u = units[i];
        if (u.seat == seat && u.index >= 0 && u.index < BULL_PIECE_COUNT && position[u.index] < 0)
            position[u.index] = static_cast<int>(i);
    }

    int capturePiece = -1;
    int shortcutPiece = -1;
    // Later pieces overwrite earlier ones, so among several possible captures the piece with the
    // highest index is favoured; the same goes for shortcuts.
    for (int piece = 0; piece < BULL_PIECE_COUNT; ++piece)
    {
        if (position[piece] < 0 || units[position[piece]].arrived)
            continue;
        GetMovableTarget(units[position[piece]].point, pending, candidates[piece]);
        for (int d : candidates[piece])
        {
            if (IsExistOtherPlayer(units, seat, d))
                capturePiece = piece;
            else if (IsShortRoad(d))
                shortcutPiece = piece;
        }
    }

    // Must list every index below BULL_PIECE_COUNT, because putFirst relies on finding its piece
    // here.
    std::vector<int> order = { 0, 1, 2, 3 };
    MxRandomMgr::GetInstance()->Shuffle(order);
    // The favoured piece goes first; it always has a qualifying candidate below.
    auto putFirst = [&](int piece) {
        if (piece >= 0)
            std::iter_swap(order.begin(), std::find(order.begin(), order.end(), piece));
    };
    // The capture is placed last so that it ends up in front. With order {2, 0, 1, 3}, shortcut
    // piece 1 and capture piece 3, the order becomes {1, 0, 2, 3} and then {3, 0, 2, 1}.
    putFirst(shortcutPiece);
    putFirst(capturePiece);

    int fallbackPiece = -1;
    int fallbackTarget = -1;
    for (int piece : order)
    {
        if (candidates[piece].empty())
            continue;
        // Within a piece the pending order decides: a capture, a shortcut point and joining a
        // piece of the same seat rank equally here.
        for (int d : candidates[piece])
            if (IsExistOtherPlayer(units, seat, d) || IsShortRoad(d) || IsExistSamePlayer(units, seat, d))
            {
                unit = position[piece];
                target = d;
                return true;
            }
        // Overwritten by later pieces, so a plain move goes to the last movable piece in the
        // order, using its last usable pending result.
        fallbackPiece = piece;
        fallbackTarget = candidates[piece].back();
    }
    if (fallbackPiece < 0)
        return false;
    unit = position[fallbackPiece];
    target = fallbackTarget;
    return true;
}
