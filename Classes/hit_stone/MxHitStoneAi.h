#pragma once

#include "hit_stone/MxHitStoneHistory.h"
#include "hit_stone/MxHitStoneRule.h"

#include <atomic>
#include <cstdint>
#include <vector>

// One body on the table as the computer sees it: the centre relative to the table's centre
// (design units, y up), its own rotation in degrees clockwise, and whether it is still in play.
struct stHitStoneAiBody
{
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    bool inPlay = false;
};

struct stHitStoneAiPosition
{
    stHitStoneAiBody black[MxHitStoneRule::STONE_COUNT];
    stHitStoneAiBody white[MxHitStoneRule::STONE_COUNT];
    stHitStoneAiBody obstacles[MxHitStoneRule::MAX_BARRIER];
    int obstacleShape = MxHitStoneRule::SHAPE_CIRCLE;
    float tableRotation = 0.0f; // degrees clockwise, as the table picture is turned
    int side = MxHitStoneRule::SIDE_BLACK;
};

// A flick: stone `stone` of the side to shoot gets the velocity (dx, dy) * strength * shot speed;
// the strength is the arrow's scale (at most 3), so the scene can show the aim the way a finger
// draws it: touch point = stone centre - (dx, dy) * strength * arrow unit.
struct stHitStoneAiShot
{
    int stone = -1;
    float dx = 1.0f;
    float dy = 0.0f;
    float strength = 1.0f;
    double score = 0.0;
    bool weakened = false;
    bool cancelled = false;
    int simulations = 0;
};

struct stHitStoneAiOutcome
{
    stHitStoneAiPosition after;
    int blackInPlay = 0;
    int whiteInPlay = 0;
    int result = MxHitStoneRule::NO_RESULT;
    float seconds = 0.0f;
};

// The stone-flicking opponent: candidate flicks (each own stone at each opponent stone, turned a
// little either way, at several strengths, and a few random ones) played out in a copy of the
// table's physics world, scored by opponent stones pushed off, own stones kept and how far from
// the edge the stones come to rest. Search may run on a worker thread and stops when the flag it
// is given turns true; the same seed, level and position give the same flick as long as the
// candidate list, not the time budget, ends the search.
class MxHitStoneAi
{
public:
    enum Level : int
    {
        LEVEL_EASY = 0,
        LEVEL_MEDIUM = 1,
        LEVEL_HARD = 2,
    };

    struct stLimits
    {
        int timeMs;
        // Aim offsets in degrees tried either way of the straight line (0 always).
        std::vector<float> offsets;
        std::vector<float> strengths;
        int randomShots;
        // Best flicks checked again with the aim off by a fraction of a degree.
        int robustChecks;
        // Best flicks checked for the other side's best straight reply.
        int replyChecks;
        double weakShare;
    };

    explicit MxHitStoneAi(int level = LEVEL_MEDIUM, uint32_t seed = 1u);

    const stLimits& GetLimits() const { return m_limits; }
    void SetLimits(const stLimits& limits) { m_limits = limits; }
    static stLimits GetLevelLimits(int level);

    // The bodies as a history record holds them (absolute screen coordinates, the active obstacle
    // slots), the table's centre and turn, the obstacle settings and the side to shoot. Stones off
    // the table (parked ones too) and slots at or above the obstacle count are out of play.
    static stHitStoneAiPosition MakePosition(const MxHitStoneHistory::stElement& bodies, float centreX, float centreY,
                                             float tableRotation, int obstacleShape, int obstacleCount, int side);

    stHitStoneAiShot Search(const stHitStoneAiPosition& position, const std::atomic<bool>* cancel = nullptr);

    // Plays the flick in a fresh copy of the table's world until every stone rests, as the scene's
    // frames do (fixed steps of 1/60 s, the half-second slow-down, bodies leaving the table).
    // `restSpeed` ends it earlier, when the bodies' speeds add up to less (design units per second).
    static stHitStoneAiOutcome Simulate(const stHitStoneAiPosition& position, const stHitStoneAiShot& shot,
                                        float restSpeed = 1.0f);
    // True when the shot names an in-play stone of the side to shoot and a usable strength.
    static bool IsValidShot(const stHitStoneAiPosition& position, const stHitStoneAiShot& shot);

private:
    double Score(const stHitStoneAiPosition& before, const stHitStoneAiOutcome& outcome) const;
    uint32_t NextRandom();

    int m_level;
    stLimits m_limits;
    uint64_t m_seed;
    uint64_t m_random;
};
