#pragma once

#include <cstdint>
#include <map>
#include <vector>

// Attribute code of a tile; a tile has at most one.
enum : uint8_t
{
    SNAKE_ATTR_NONE = 0,
    SNAKE_ATTR_SNAKE = 2,     // snake head
    SNAKE_ATTR_LADDER = 4,    // ladder foot
    SNAKE_ATTR_BOMB = 8,
    SNAKE_ATTR_QUESTION = 16,
    SNAKE_ATTR_TRAP = 32,
    SNAKE_ATTR_WING = 64,
    SNAKE_ATTR_SPEAR = 128
};

enum : int
{
    SNAKE_BOARD_WIDTH = 10,
    SNAKE_TILE_COUNT = 100,
    SNAKE_GOAL_TILE = 99,
    SNAKE_OFF_BOARD = -1,
    SNAKE_SNAKE_COUNT = 8,
    SNAKE_LADDER_COUNT = 8,
    SNAKE_BOMB_COUNT = 10,
    SNAKE_QUESTION_COUNT = 10,
    SNAKE_QUESTION_MAX_TILE = 89,
    SNAKE_TRAP_COUNT = 5,
    SNAKE_WING_COUNT = 3,
    SNAKE_SPEAR_COUNT = 2,
    SNAKE_BOMB_TARGET_COUNT = 12,
    SNAKE_QUESTION_VALUE_MAX = 12
};

// Grid offsets, in tiles, of the twelve places a thrown bomb may land (three steps away).
extern const int g_SnakeBombOffset[SNAKE_BOMB_TARGET_COUNT][2];

// The snakes-and-ladders board (tiles 0..99, 99 the goal, drawn in serpentine rows) and the
// event rules that the scene sequences. Figures belong to the scene; the event operations
// take their rule state as `stFigure` records in seat order.
class MxSnakeDiceRule
{
public:
    // What a question card does with the value drawn for it.
    enum eQuestion
    {
        QUESTION_BOMB,    // throw a bomb from the figure
        QUESTION_SHIELD,  // the figure gains a shield
        QUESTION_FORWARD, // move forward 1..5 tiles
        QUESTION_BACK     // move back 1..5 tiles
    };

    // What a blast did to one figure.
    enum eBlast
    {
        BLAST_SHIELD,   // the shield absorbed it and is used up
        BLAST_INJURED,  // the figure is injured and lost its wing and spear
        BLAST_KNOCKOUT  // it was injured already: back off the board
    };

    struct stFigure
    {
        bool active = false; // the seat is in the player table
        int previous = SNAKE_OFF_BOARD;
        int current = SNAKE_OFF_BOARD;
        int target = SNAKE_OFF_BOARD;
        bool injured = false;
        bool shield = false;
        bool wing = false;
        bool spear = false;
        bool finished = false;
    };

    struct stBlastResult
    {
        int seat;
        eBlast blast;
    };

    MxSnakeDiceRule();

    // Generates a new board: 8 ladders, 8 snakes and the event tiles on tiles 1..98.
    void Reset();

    // Unit cells, by tile or by (x, y) = the flat index x + 10 y (not the serpentine drawing
    // cell: use GetTileFromCell for that). Reads off the board give 255, writes false; an
    // (x, y) with x or y outside 0..9 is off the board rather than another cell.
    bool SetUnit(int tile, uint8_t value);
    uint8_t GetUnit(int tile) const;
    bool IsExistUnit(int tile) const;
    bool SetUnit(int x, int y, uint8_t value);
    uint8_t GetUnit(int x, int y) const;
    bool IsExistUnit(int x, int y) const;

    // Attribute cells, same indexing and sentinels.
    uint8_t GetAttr(int tile) const;
    uint8_t GetAttr(int x, int y) const;
    bool SetAttr(int tile, uint8_t code);

    // End tile of the snake or ladder that starts at `tile`, or -1.
    int GetSnakeLadderGoal(int tile) const;
    // Start tile of the snake or ladder that ends at `tile`, or -1.
    int GetSnakeLadderStart(int tile) const;
    const std::map<int, int>& GetSnakeLadder() const { return m_snakeLadder; }
    // Adds a snake (start above end) or ladder (start below end) to the map without touching
    // the attribute cells; false for tiles off the board, start = end, or a start in use.
    bool SetSnakeLadder(int start, int end);
    void ClearSnakeLadder();

    // Serpentine layout: row r holds tiles 10r..10r+9, left to right on even rows.
    static int GetTileColumn(int tile);
    static int GetTileRow(int tile);
    static int GetTileFromCell(int column, int row); // -1 off the board
    // A figure faces along its row: mirrored on odd rows.
    static bool IsFlipTile(int tile);

    // Die face index 0..5 for the gauge percentage at release.
    static int GetDiceFace(int gauge);
    // Where a throw of face index `face` from `current` (-1 off the board) ends.
    static int GetTargetTile(int current, int face, bool wing);

    // Question value 1..12 and what it means; the move target is capped to the board.
    static int GetQuestionValue();
    static eQuestion GetQuestionEvent(int value);
    static int GetQuestionTarget(int tile, int value);

    // Bomb: one of the twelve offsets, and the tile it lands on (-1 off the board).
    static int GetBombOffsetIndex();
    static int GetBombTile(int tile, int offsetIndex);
    // Tiles hit by a blast on `tile`: centres closer than 121 points (two tiles) to its own.
    static std::vector<int> GetBlastTiles(int tile);

    // Spear: when the attacker moved this step and holds a spear, every other active figure on
    // its tile without a shield is injured. Returns the seats newly injured.
    static std::vector<int> ApplyAttack(std::vector<stFigure>& figures, int attacker);
    // A blast on one tile, applied in seat order to the active figures on it that have not
    // finished.
    static std::vector<stBlastResult> ApplyBlast(std::vector<stFigure>& figures, int tile);
    static eBlast ApplyBlast(stFigure& figure);

    // Every seat of the player table has reached the goal (and there is one).
    static bool IsGameOver(const std::vector<stFigure>& figures);

    // Board editing before the first turn has passed.
    // Tiles a person may pick up: an event tile, or a start or end of a snake or ladder.
    bool IsSelectableTile(int tile) const;
    // Tiles a picked-up tile may be put on: no code and no snake or ladder end.
    bool IsFreeTile(int tile) const;
    // Moves the code or snake/ladder end on `from` to the free tile `to`. False (nothing
    // moves) when a ladder would point down or a snake up, when `to` is not free, and for a
    // code or start put on the goal.
    bool MoveTileAttr(int from, int to);

private:
    static bool IsTile(int tile) { return tile >= 0 && tile < SNAKE_TILE_COUNT; }
    static bool IsCell(int x, int y)
    {
        return x >= 0 && x < SNAKE_BOARD_WIDTH && y >= 0 && y < SNAKE_BOARD_WIDTH;
    }

    uint8_t m_unit[SNAKE_TILE_COUNT];
    uint8_t m_attr[SNAKE_TILE_COUNT];
    std::map<int, int> m_snakeLadder; // start tile -> end tile
};
