/*
 * Keeps the state of a game and moves it on one call at a time, leaving the tile arithmetic,
 * attacks and blasts to MxSnakeDiceRule. A turn opens with Throw, which fixes a target; Step is
 * repeated until nothing moves, Land tells what the tile does, and the calls it asks for follow
 * before FinishTurn passes the turn on. An injured seat goes through HealTurn and FinishTurn
 * instead. m_acting is true from the opening call to FinishTurn and marks the span in which a
 * figure may be between tiles. Saving writes the state as lists of numbers, and loading rebuilds
 * and tests it in a separate game first.
 */
#include "snake_dice/MxSnakeDiceGame.h"

#include "core/MxSaveData.h"

#include <cassert>
#include <cstdio>
#include <set>

namespace {

const size_t kMaxEntryText = 64;
const size_t kMaxTimeText = 64;
const int kFinishedBase = 100; // a saved tile of 100 + place marks a finished figure

// Takes the wide type so that a saved number is tested before it is narrowed to a tile code.
bool IsKnownCode(long long code)
{
    switch (code)
    {
    case SNAKE_ATTR_NONE:
    case SNAKE_ATTR_SNAKE:
    case SNAKE_ATTR_LADDER:
    case SNAKE_ATTR_BOMB:
    case SNAKE_ATTR_QUESTION:
    case SNAKE_ATTR_TRAP:
    case SNAKE_ATTR_WING:
    case SNAKE_ATTR_SPEAR:
        return true;
    default:
        return false;
    }
}

// Every snake head and ladder foot has its end in the map, in its direction, and back.
std::string FindBrokenBoard(const MxSnakeDiceRule& board)
{
    for (const auto& entry : board.GetSnakeLadder())
    {
        const uint8_t code = board.GetAttr(entry.first);
        // The direction decides the code: an entry 30 -> 10 needs a snake on 30, and 5 -> 20 needs
        // a ladder on 5.
        const uint8_t want = entry.first > entry.second ? SNAKE_ATTR_SNAKE : SNAKE_ATTR_LADDER;
        if (code != want)
            return "snake or ladder from tile " + std::to_string(entry.first + 1) + " has no matching start";
    }
    // The reverse test: a start code without an entry in the map would leave Land with no goal.
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
    {
        const uint8_t code = board.GetAttr(tile);
        if ((code == SNAKE_ATTR_SNAKE || code == SNAKE_ATTR_LADDER) && board.GetSnakeLadderGoal(tile) < 0)
            return "tile " + std::to_string(tile + 1) + " starts a snake or ladder that goes nowhere";
    }
    return std::string();
}

} // namespace

// `states` must hold SEAT_COUNT entries. The board and the last die face are left as they are.
void MxSnakeDiceGame::Start(const int* states)
{
    m_order.SetStartPlayers(states, SEAT_COUNT);
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        m_figure[seat] = MxSnakeDiceRule::stFigure();
        m_figure[seat].active = m_order.HasPlayer(seat);
    }
    m_ranking.clear();
    m_selected = -1;
    m_acting = false;
    Check();
}

const MxSnakeDiceRule::stFigure& MxSnakeDiceGame::GetFigure(int seat) const
{
    // Clamps instead of failing: seat -1 gives figure 0 and seat 7 gives figure 4. A caller for
    // whom that matters has to test the seat itself.
    return m_figure[static_cast<size_t>(seat < 0 ? 0 : (seat >= SEAT_COUNT ? SEAT_COUNT - 1 : seat))];
}

// With no seat on turn this is figure 0, which is why Throw, Step, Land and FinishTurn test
// GetTurnSeat before they change anything.
MxSnakeDiceRule::stFigure& MxSnakeDiceGame::OnTurn()
{
    const int seat = GetTurnSeat();
    return m_figure[static_cast<size_t>(seat < 0 ? 0 : seat)];
}

bool MxSnakeDiceGame::IsInjuredTurn() const
{
    const int seat = GetTurnSeat();
    return seat >= 0 && m_figure[static_cast<size_t>(seat)].injured;
}

void MxSnakeDiceGame::HealTurn()
{
    if (!IsInjuredTurn())
        return;
    OnTurn().injured = false;
    // The turn counts as begun although the figure stays where it is; FinishTurn closes it like
    // any other.
    m_acting = true;
    Check();
}

// Only the target is set here; the figure itself moves in Step. With no seat on turn the face is
// still stored, and the event returns with seat -1.
stSnakeThrowEvent MxSnakeDiceGame::Throw(int face)
{
    stSnakeThrowEvent event;
    event.seat = GetTurnSeat();
    m_face = face < 0 ? 0 : (face > 5 ? 5 : face);
    event.face = m_face;
    if (event.seat < 0)
        return event;
    m_acting = true;
    // A tile picked up for editing is dropped once play goes on.
    m_selected = -1;
    MxSnakeDiceRule::stFigure& figure = OnTurn();
    figure.target = MxSnakeDiceRule::GetTargetTile(figure.current, m_face, figure.wing);
    event.target = figure.target;
    Check();
    return event;
}

// Walks a single tile so that the scene can animate each one. From tile 4 to target 7 three calls
// return 5, 6 and 7, and a fourth returns `moved` false with tile 7. The walk ends only on
// equality, so its target must not lie below the current tile.
stSnakeStepEvent MxSnakeDiceGame::Step()
{
    stSnakeStepEvent event;
    const int seat = GetTurnSeat();
    if (seat < 0 || !m_acting)
        return event;
    MxSnakeDiceRule::stFigure& figure = OnTurn();
    event.tile = figure.current;
    if (figure.current == figure.target)
        return event;
    figure.previous = figure.current;
    ++figure.current;
    event.moved = true;
    event.tile = figure.current;
    // Runs after the figure has moved, so the spear is judged on the new tile, and on every tile
    // of the walk.
    event.injured = MxSnakeDiceRule::ApplyAttack(m_figure, seat);
    Check();
    return event;
}

// Wing, spear and slide take effect at once. Bomb, question and trap are only reported, and the
// caller carries them out with the matching call. The spear attack belongs to plain landings
// alone.
stSnakeLandingEvent MxSnakeDiceGame::Land()
{
    stSnakeLandingEvent event;
    const int seat = GetTurnSeat();
    if (seat < 0)
        return event;
    MxSnakeDiceRule::stFigure& figure = OnTurn();
    event.tile = figure.current;
    switch (m_board.GetAttr(figure.current))
    {
    case SNAKE_ATTR_SNAKE:
    case SNAKE_ATTR_LADDER:
    {
        const int goal = m_board.GetSnakeLadderGoal(figure.current);
        // A start without an end is treated as a plain tile and falls through to the attack below.
        if (goal < 0)
            break;
        event.kind = eSnakeLanding::SLIDE;
        event.goal = goal;
        // The target moves along, so a further Step finds nothing left to walk. The tile at the
        // end is not landed on in turn: its own code has no effect here.
        figure.current = figure.target = goal;
        Check();
        return event;
    }
    case SNAKE_ATTR_BOMB:
        event.kind = eSnakeLanding::BOMB;
        return event;
    case SNAKE_ATTR_QUESTION:
        event.kind = eSnakeLanding::QUESTION;
        return event;
    case SNAKE_ATTR_TRAP:
        event.kind = eSnakeLanding::TRAP;
        return event;
    case SNAKE_ATTR_WING:
        event.kind = eSnakeLanding::WING;
        figure.wing = true;
        return event;
    case SNAKE_ATTR_SPEAR:
        event.kind = eSnakeLanding::SPEAR;
        figure.spear = true;
        return event;
    default:
        break;
    }
    event.injured = MxSnakeDiceRule::ApplyAttack(m_figure, seat);
    Check();
    return event;
}

// Chooses the landing tile but changes no figure. The harm is done when the caller passes `tile`
// to Explode.
stSnakeBombEvent MxSnakeDiceGame::ThrowBomb()
{
    stSnakeBombEvent event;
    event.from = OnTurn().current;
    event.offset = MxSnakeDiceRule::GetBombOffsetIndex();
    event.tile = MxSnakeDiceRule::GetBombTile(event.from, event.offset);
    return event;
}

stSnakeBlastEvent MxSnakeDiceGame::Explode(int tile)
{
    stSnakeBlastEvent event;
    event.tile = tile;
    // A bomb that misses the board comes here with a tile out of range and returns no tiles and no
    // results.
    if (tile < 0 || tile >= SNAKE_TILE_COUNT)
    {
        event.tile = SNAKE_OFF_BOARD;
        return event;
    }
    event.tiles = MxSnakeDiceRule::GetBlastTiles(tile);
    // Results are gathered tile by tile, in the order of `tiles`.
    for (int hit : event.tiles)
        for (const MxSnakeDiceRule::stBlastResult& result : MxSnakeDiceRule::ApplyBlast(m_figure, hit))
            event.results.push_back(result);
    Check();
    return event;
}

stSnakeQuestionEvent MxSnakeDiceGame::DrawQuestion()
{
    stSnakeQuestionEvent event;
    MxSnakeDiceRule::stFigure& figure = OnTurn();
    event.value = MxSnakeDiceRule::GetQuestionValue();
    event.event = MxSnakeDiceRule::GetQuestionEvent(event.value);
    event.from = event.target = figure.current;
    switch (event.event)
    {
    case MxSnakeDiceRule::QUESTION_SHIELD:
        figure.shield = true;
        break;
    case MxSnakeDiceRule::QUESTION_FORWARD:
    case MxSnakeDiceRule::QUESTION_BACK:
        // Steps is a distance, and the event tells the direction: a 5 drawn as forward gives 3, a
        // 9 drawn as back gives 2. It is only reported; the move itself comes from
        // GetQuestionTarget.
        event.steps = event.event == MxSnakeDiceRule::QUESTION_FORWARD ? event.value - 2 : event.value - 7;
        event.target = MxSnakeDiceRule::GetQuestionTarget(figure.current, event.value);
        // A question move is no walk: no spear on the way, only the landing rule at its end.
        figure.previous = event.from;
        figure.current = figure.target = event.target;
        break;
    default:
        break;
    }
    Check();
    return event;
}

// Clears m_acting and makes the three positions equal before Check, which allows them to differ
// only for the seat on turn while it acts.
stSnakeTurnEndEvent MxSnakeDiceGame::FinishTurn()
{
    stSnakeTurnEndEvent event;
    event.seat = GetTurnSeat();
    if (event.seat < 0)
        return event;
    m_acting = false;
    MxSnakeDiceRule::stFigure& figure = OnTurn();
    if (figure.current == SNAKE_GOAL_TILE)
    {
        figure.finished = true;
        event.finished = true;
        // Places are given in order of arrival: with two figures ranked, the next one gets 3.
        event.place = static_cast<int>(m_ranking.size()) + 1;
        m_ranking[event.place] = event.seat;
        // A finished figure leaves the board, so from here on only `finished` and the ranking show
        // that it reached the goal.
        figure.previous = figure.current = figure.target = SNAKE_OFF_BOARD;
    }
    else
        figure.previous = figure.target = figure.current;
    event.tile = figure.current;
    if (IsGameOver())
    {
        // A finished game needs no search for the next seat, so just the count goes up. Otherwise
        // Advance is given a test that passes over finished seats.
        m_order.SetTurn(m_order.GetTurn() + 1);
        event.gameOver = true;
    }
    else
        m_order.Advance([this](int seat) { return !GetFigure(seat).finished; });
    Check();
    return event;
}

// Works in two touches: the first picks a tile up, the second puts it down or drops it. Whether
// edits are still open is for the caller to ask with IsEditOpen.
stSnakeEditEvent MxSnakeDiceGame::Edit(int tile)
{
    stSnakeEditEvent event;
    event.tile = tile;
    if (m_selected < 0)
    {
        if (tile < 0 || !m_board.IsSelectableTile(tile))
            return event;
        m_selected = tile;
        event.kind = stSnakeEditEvent::EDIT_SELECTED;
        return event;
    }
    const int from = m_selected;
    // Cleared before the outcome is known, so a cancelled or refused move also ends the selection.
    // Touching tile 12 twice selects it and then cancels.
    m_selected = -1;
    if (tile < 0 || tile == from || !m_board.IsFreeTile(tile))
        event.kind = stSnakeEditEvent::EDIT_CANCELLED;
    else if (!m_board.MoveTileAttr(from, tile))
        event.kind = stSnakeEditEvent::EDIT_REFUSED;
    else
        event.kind = stSnakeEditEvent::EDIT_MOVED;
    Check();
    return event;
}

// --- saved games

void MxSnakeDiceGame::Save(MxSaveData& data, const std::string& time) const
{
    // Target, previous tile and m_acting are not written. A game saved in mid-walk comes back with
    // the figure resting on its current tile and the turn not yet begun.
    data.SetText("time", time);
    data.SetInt("turn", static_cast<long long>(m_order.GetTurn()));
    std::vector<long long> tiles;
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
        tiles.push_back(m_board.GetAttr(tile));
    data.SetIntList("tile", tiles);
    std::vector<std::string> snakeLadder;
    // Tiles are written zero-based as "start,end", one text for each snake or ladder.
    for (const auto& entry : m_board.GetSnakeLadder())
        snakeLadder.push_back(std::to_string(entry.first) + "," + std::to_string(entry.second));
    data.SetTextList("snake_ladder", snakeLadder);
    std::vector<std::string> players;
    for (const auto& entry : m_order.GetPlayers())
    {
        const int seat = entry.first;
        const MxSnakeDiceRule::stFigure& figure = GetFigure(seat);
        int tile = figure.current;
        // A finished figure stands off the board, so its tile field carries the podium place
        // instead: second place is saved as 102.
        if (figure.finished)
            for (const auto& rank : m_ranking)
                if (rank.second == seat)
                    tile = kFinishedBase + rank.first;
        // The order is seat, state, tile, shield, injured, spear, wing, and Load reads the fields
        // by position. "1,2,14,0,0,1,0" is seat 1, a computer, on tile 14 with a spear.
        char text[96];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d", seat, entry.second, tile, figure.shield ? 1 : 0,
                      figure.injured ? 1 : 0, figure.spear ? 1 : 0, figure.wing ? 1 : 0);
        players.emplace_back(text);
    }
    data.SetTextList("player", players);
}

// Everything goes into `staged`, and the loops stop at the first failure, so a bad save leaves
// this game untouched.
bool MxSnakeDiceGame::Load(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxSnakeDiceGame staged;
    reader.Text("time", kMaxTimeText, "");
    // Read as a wide number, since the range runs up to the largest 32-bit unsigned value.
    const unsigned int turn = static_cast<unsigned int>(reader.Int("turn", 0, 4294967295LL, 0));

    const std::vector<long long> tiles = reader.IntList("tile", SNAKE_TILE_COUNT, SNAKE_TILE_COUNT, 0, 255);
    for (size_t tile = 0; tile < tiles.size() && reader.Ok(); ++tile)
    {
        if (!IsKnownCode(tiles[tile]))
            reader.Fail("tile " + std::to_string(tile + 1) + ": unknown code " + std::to_string(tiles[tile]));
        else
            staged.m_board.SetAttr(static_cast<int>(tile), static_cast<uint8_t>(tiles[tile]));
    }
    std::vector<std::string> snakeLadder;
    // The key may be absent, which means no entries. A board whose tiles still hold snake or
    // ladder starts then fails the board test below.
    if (data.Find("snake_ladder"))
        snakeLadder = reader.TextList("snake_ladder", 0, SNAKE_TILE_COUNT, kMaxEntryText);
    for (size_t n = 0; n < snakeLadder.size() && reader.Ok(); ++n)
    {
        const std::string what = "snake_ladder " + std::to_string(n + 1);
        const std::vector<long long> f = reader.Fields(snakeLadder[n], 2, 0, SNAKE_TILE_COUNT - 1, what.c_str());
        // Ok is asked first because the two fields can be relied on only after a successful read.
        if (reader.Ok() && !staged.m_board.SetSnakeLadder(static_cast<int>(f[0]), static_cast<int>(f[1])))
            reader.Fail(what + ": a start used twice or a snake or ladder of no length");
    }
    if (reader.Ok())
    {
        // Has to wait until both the tile codes and the map are in, as it compares one with the
        // other.
        const std::string broken = FindBrokenBoard(staged.m_board);
        if (!broken.empty())
            reader.Fail(broken);
    }

    const std::vector<std::string> players = reader.TextList("player", 1, SEAT_COUNT, kMaxEntryText);
    for (size_t n = 0; n < players.size() && reader.Ok(); ++n)
    {
        const std::string what = "player " + std::to_string(n + 1);
        // One wide range, from off the board to 105, serves all seven fields; the tests below
        // narrow each one.
        const std::vector<long long> f =
            reader.Fields(players[n], 7, SNAKE_OFF_BOARD, kFinishedBase + SEAT_COUNT, what.c_str());
        if (!reader.Ok())
            break;
        const int seat = static_cast<int>(f[0]);
        const int state = static_cast<int>(f[1]);
        const int tile = static_cast<int>(f[2]);
        // Exactly 100 is refused because it would mean podium place 0. A second entry for a seat
        // is refused before it can overwrite the first.
        if (seat < 0 || seat >= SEAT_COUNT)
            reader.Fail(what + ": seat out of range");
        else if (state != MxTurnOrder::STATE_PLAY && state != MxTurnOrder::STATE_CPU)
            reader.Fail(what + ": seat state out of range");
        else if (staged.m_order.HasPlayer(seat))
            reader.Fail(what + ": seat listed twice");
        else if (tile == kFinishedBase)
            reader.Fail(what + ": tile out of range");
        for (size_t k = 3; k < 7 && reader.Ok(); ++k)
            if (f[k] != 0 && f[k] != 1)
                reader.Fail(what + ": flag out of range");
        if (!reader.Ok())
            break;
        staged.m_order.AddPlayer(seat, state);
        MxSnakeDiceRule::stFigure& figure = staged.m_figure[static_cast<size_t>(seat)];
        figure.active = true;
        if (tile > kFinishedBase)
        {
            // A tile of 103 is place 3. The positions keep their defaults, since a finished figure
            // is on no tile.
            const int place = tile - kFinishedBase;
            if (staged.m_ranking.count(place))
                reader.Fail(what + ": podium place " + std::to_string(place) + " taken twice");
            figure.finished = true;
            staged.m_ranking[place] = seat;
        }
        else
            figure.previous = figure.current = figure.target = tile;
        figure.shield = f[3] != 0;
        // A finished figure may not be injured under FindBrokenInvariant, so that flag is dropped
        // rather than refused.
        figure.injured = f[4] != 0 && !figure.finished;
        figure.spear = f[5] != 0;
        figure.wing = f[6] != 0;
    }
    // Places are 1, 2, ... without gaps, so the next finisher takes a free one.
    int expected = 1;
    // The map runs in rising order of place, so a plain count finds a gap: places 1 and 3 fail at
    // 3, where 2 is expected.
    for (const auto& rank : staged.m_ranking)
        if (reader.Ok() && rank.first != expected++)
            reader.Fail("player: podium places leave a gap");
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    // Set once the players are in, just before the seat on turn is asked for.
    staged.m_order.SetTurn(turn);
    // A saved game may stand on a finished seat's turn.
    const int seat = staged.GetTurnSeat();
    if (!staged.IsGameOver() && seat >= 0 && staged.GetFigure(seat).finished)
        staged.m_order.Advance([&staged](int next) { return !staged.GetFigure(next).finished; });
    // The die face is not part of a save, so the present one is carried over the assignment below.
    // Selection and m_acting come back cleared with the staged game.
    staged.m_face = m_face;
    *this = staged;
    Check();
    return true;
}

// --- consistency

std::string MxSnakeDiceGame::FindBrokenInvariant() const
{
    std::set<int> ranked;
    for (const auto& rank : m_ranking)
    {
        if (rank.first != static_cast<int>(ranked.size()) + 1)
            return "podium places leave a gap";
        if (!m_order.HasPlayer(rank.second) || !GetFigure(rank.second).finished || !ranked.insert(rank.second).second)
            return "podium holds seat " + std::to_string(rank.second + 1) + " wrongly";
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const MxSnakeDiceRule::stFigure& figure = m_figure[static_cast<size_t>(seat)];
        const std::string name = "figure " + std::to_string(seat + 1);
        if (figure.active != m_order.HasPlayer(seat))
            return name + " plays without a seat";
        if (!figure.active)
            continue;
        for (int tile : {figure.previous, figure.current, figure.target})
            if (tile < SNAKE_OFF_BOARD || tile > SNAKE_GOAL_TILE)
                return name + " stands off every tile";
        if (figure.finished != (ranked.count(seat) != 0))
            return name + " finished without a podium place";
        if (figure.finished && (figure.current != SNAKE_OFF_BOARD || figure.injured))
            return name + " finished but still plays";
        const bool onTurn = seat == GetTurnSeat() && m_acting;
        if (!onTurn && (figure.previous != figure.current || figure.target != figure.current))
            return name + " is between two tiles";
    }
    return FindBrokenBoard(m_board);
}

void MxSnakeDiceGame::Check() const
{
#ifndef NDEBUG
    const std::string broken = FindBrokenInvariant();
    if (!broken.empty())
        std::fprintf(stderr, "snakes and ladders state broken: %s\n", broken.c_str());
    assert(broken.empty());
#endif
}
