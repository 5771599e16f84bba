#pragma once

#include "core/MxTurnOrder.h"
#include "snake_dice/MxSnakeDiceRule.h"

#include <map>
#include <string>
#include <vector>

class MxSaveData;

// A throw of the die for the seat on turn.
struct stSnakeThrowEvent
{
    int seat = -1;
    int face = 0;   // 0..5, the die shows face + 1
    int target = 0; // where the walk ends
};

// One step of the walk, or none when the figure already stands on its target.
struct stSnakeStepEvent
{
    bool moved = false;
    int tile = SNAKE_OFF_BOARD;
    std::vector<int> injured; // seats the spear hurt on this tile
};

// What the tile the figure stops on does.
enum class eSnakeLanding
{
    PLAIN,    // nothing (the turn finishes)
    SLIDE,    // down a snake or up a ladder to `goal` (then the turn finishes)
    BOMB,     // a bomb is thrown from the figure (ThrowBomb)
    QUESTION, // a question is drawn (DrawQuestion)
    TRAP,     // the blast hits the figure's own tile (Explode)
    WING,     // the figure now holds a wing
    SPEAR     // the figure now holds a spear
};

struct stSnakeLandingEvent
{
    eSnakeLanding kind = eSnakeLanding::PLAIN;
    int tile = SNAKE_OFF_BOARD;
    int goal = SNAKE_OFF_BOARD; // SLIDE: where the figure ends
    std::vector<int> injured;   // PLAIN: seats the spear hurt
};

struct stSnakeBombEvent
{
    int from = SNAKE_OFF_BOARD;
    int offset = 0;             // index into g_SnakeBombOffset
    int tile = SNAKE_OFF_BOARD; // where it lands; -1 off the board (it fizzles)
};

struct stSnakeBlastEvent
{
    int tile = SNAKE_OFF_BOARD;
    std::vector<int> tiles; // every tile the blast reaches
    std::vector<MxSnakeDiceRule::stBlastResult> results;
};

struct stSnakeQuestionEvent
{
    int value = 1;
    MxSnakeDiceRule::eQuestion event = MxSnakeDiceRule::QUESTION_SHIELD;
    int steps = 0;             // forward or back moves: how far
    int from = SNAKE_OFF_BOARD;
    int target = SNAKE_OFF_BOARD; // where a move ends (then Land)
};

struct stSnakeTurnEndEvent
{
    int seat = -1;
    bool finished = false; // reached the goal
    int place = 0;         // its place in the ranking (1-based)
    int tile = SNAKE_OFF_BOARD;
    bool gameOver = false;
};

// A board edit before the first turn has passed.
struct stSnakeEditEvent
{
    enum eKind
    {
        EDIT_NONE,      // nothing selectable was touched
        EDIT_SELECTED,  // `tile` is picked up
        EDIT_CANCELLED, // the selection was dropped
        EDIT_MOVED,     // the selection moved to `tile`
        EDIT_REFUSED    // the move would turn a ladder down or a snake up
    };
    eKind kind = EDIT_NONE;
    int tile = -1;
};

// A whole game of snakes and ladders apart from the screen: the board, the seats and their
// figures, the ranking, the die and the turn. Each call moves the game on and returns what the
// scene animates.
class MxSnakeDiceGame
{
public:
    enum : int
    {
        SEAT_COUNT = 5,
    };

    // A new board (run once when the scene opens; games started again keep it).
    void NewBoard() { m_board.Reset(); }
    // A new game on the board in play for one state per seat (0 none, 1 person, 2 computer).
    void Start(const int* states);

    int GetTurnSeat() const { return m_order.GetNowTurnPlayerIndex(); }
    // The seat on turn is injured: the injury heals and the turn is lost (FinishTurn follows).
    bool IsInjuredTurn() const;
    void HealTurn();

    stSnakeThrowEvent Throw(int face);
    stSnakeStepEvent Step();
    stSnakeLandingEvent Land();
    stSnakeBombEvent ThrowBomb();
    stSnakeBlastEvent Explode(int tile);
    stSnakeQuestionEvent DrawQuestion();
    stSnakeTurnEndEvent FinishTurn();

    // Board edits are open before the first turn has passed.
    bool IsEditOpen() const { return m_order.GetTurn() == 0; }
    stSnakeEditEvent Edit(int tile);
    void ClearSelection() { m_selected = -1; }

    bool IsGameOver() const { return MxSnakeDiceRule::IsGameOver(m_figure); }
    bool IsActing() const { return m_acting; }
    bool IsComputer(int seat) const { return m_order.IsComputer(seat); }
    const MxTurnOrder& GetOrder() const { return m_order; }
    std::vector<int> GetSeats() const { return m_order.GetSeats(); }
    unsigned int GetTurn() const { return m_order.GetTurn(); }
    const MxSnakeDiceRule& GetBoard() const { return m_board; }
    MxSnakeDiceRule& EditBoard() { return m_board; }
    const MxSnakeDiceRule::stFigure& GetFigure(int seat) const;
    const std::vector<MxSnakeDiceRule::stFigure>& GetFigures() const { return m_figure; }
    // Place (1..) -> seat.
    const std::map<int, int>& GetRanking() const { return m_ranking; }
    int GetFace() const { return m_face; }
    int GetSelectedTile() const { return m_selected; }

    // Saved keys "time", "turn", "tile", "snake_ladder", "player".
    void Save(MxSaveData& data, const std::string& time) const;
    // Reads a whole saved game (board included) into a staging copy and replaces this game
    // only when every key checks out; otherwise `error` says why and this game is unchanged.
    bool Load(const MxSaveData& data, std::string& error);

    // Empty while the state is consistent, else what is broken (checked after every change in
    // debug builds).
    std::string FindBrokenInvariant() const;

private:
    MxSnakeDiceRule::stFigure& OnTurn();
    void Check() const;

    MxSnakeDiceRule m_board;
    MxTurnOrder m_order{SEAT_COUNT, SEAT_COUNT};
    std::vector<MxSnakeDiceRule::stFigure> m_figure = std::vector<MxSnakeDiceRule::stFigure>(SEAT_COUNT);
    std::map<int, int> m_ranking;
    int m_face = 0;
    int m_selected = -1;
    bool m_acting = false;
};
