#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MxSaveData;

// A sword's colour as red, green and blue bytes.
struct stPirateColor
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    bool operator==(const stPirateColor& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const stPirateColor& other) const { return !(*this == other); }
};

// A sword pushed into the barrel: the rack place it came from, its hole and colour.
struct stPirateSword
{
    int rack = 0;
    int hole = 0;
    stPirateColor color;
};

// The pirate barrel as a game: the swords in the two racks and in the holes, the secret hole,
// the chosen rack sword, the barrel's turn and rotation, and the end. Players take turns by
// their own agreement, so no seat is kept.
class MxPirateGame
{
public:
    static constexpr int kHoleCount = 24;
    static constexpr int kSwordCount = 24;
    static constexpr int kColorCount = 36;
    // Saved rotations beyond this many degrees are refused as damaged.
    static constexpr double kRotationLimit = 1.0e6;

    // What a push did: nothing (hole used or outside, no sword left, game over), a sword in an
    // ordinary hole, or the sword in the secret hole that ends the game.
    enum class Push
    {
        None,
        Hit,
        Leap,
    };
    struct stPushResult
    {
        Push push = Push::None;
        int rack = -1;
        int hole = -1;
    };

    // The colour table: 18 colours, then the same 18 again; an index outside is clamped.
    static const stPirateColor& GetPaletteColor(int index);

    // Both swords of rack place l start in colour l; no secret hole is drawn yet.
    MxPirateGame();

    // Draws the secret hole among all 24.
    void DrawSecretHole();
    // Holes back in the racks: every missing rack sword s comes back in colour s, the others
    // keep theirs; the barrel stands still at rotation 0. The secret hole is left to be drawn.
    void NewGame();

    // A rack sword still present becomes the chosen one; false (and no change) otherwise.
    bool SelectRackSword(int sword);
    // Into `hole` goes the chosen sword, or without one the highest-numbered left in a rack.
    stPushResult PushSword(int hole);

    // The barrel turns by `turn` (-1, 0 or +1) degrees a step; refused (as 0) once the game is over.
    void SetTurn(int turn);
    // One frame of turning; true when the rotation changed.
    bool Step();

    // Saved keys "rotation" and "used_sword" ("r,g,b,rack,hole" each, in order of insertion).
    void Write(MxSaveData& data) const;
    // A new game with the saved rotation and swords and a secret hole drawn among the free
    // holes. The whole file is checked first; a damaged one changes nothing and gives false
    // with `error` naming the fault.
    bool Load(const MxSaveData& data, std::string& error);

    bool IsOver() const { return m_over; }
    bool IsInRack(int sword) const { return IsSword(sword) && m_inRack[sword]; }
    bool IsUsedHole(int hole) const;
    const stPirateColor& GetRackColor(int sword) const;
    int GetSelectedSword() const { return m_selected; }
    int GetSecretHole() const { return m_secretHole; }
    int GetTurn() const { return m_turn; }
    float GetRotation() const { return m_rotation; }
    const std::vector<stPirateSword>& GetPlacedSwords() const { return m_placed; }
    std::vector<int> GetUsedHoles() const;
    int GetRackCount() const;

    // For tests and a damaged state: each sword either in its rack or in one hole, no hole twice.
    bool IsConsistent() const;

private:
    static bool IsSword(int sword) { return sword >= 0 && sword < kSwordCount; }
    static bool IsHole(int hole) { return hole >= 0 && hole < kHoleCount; }
    void DrawSecretHoleAmongFree();

    bool m_inRack[kSwordCount];
    stPirateColor m_rackColor[kSwordCount];
    std::vector<stPirateSword> m_placed;
    int m_secretHole = -1;
    int m_selected = -1;
    int m_turn = 0;
    float m_rotation = 0.0f;
    bool m_over = false;
};
