/*
 * Chooses a flick by trying many in a private Box2D copy of the table and scoring what is left on
 * it. MakePosition turns the scene's bodies into table-centred data, Simulate plays one shot to
 * rest, and Score rates the outcome for the side that shot. Search lists candidates, simulates as
 * many as the time allows, then at levels with the extra checks re-ranks the best by their
 * tolerance to poor aim and by the opponent's answer. Each simulation builds its own world, so
 * shots do not influence one another.
 */
#include "hit_stone/MxHitStoneAi.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace
{
// The table world's constants, as the scene sets its bodies up.
constexpr float g_HitStoneUnitsPerMetre = 32.0f;
// Each step is a sixtieth of a second, and 60 * 20 = 1200 steps cap a simulated shot at about 20
// seconds.
constexpr float g_HitStoneStep = 1.0f / 60.0f;
constexpr int g_HitStoneMaxSteps = 60 * 20;
constexpr float g_HitStoneRadius = 18.0f * 1.2f;
constexpr float g_HitStoneBarrierSide = 19.0f * 1.2f;
constexpr float g_HitStoneStoneMass = 1000.0f;
// Indexed by the obstacle shape, so the order must match the rule's shape values 0 to 2.
constexpr float g_HitStoneBarrierMass[3] = {1000.0f, 500.0f, 1500.0f};
constexpr float g_HitStoneDensity = 0.1f * g_HitStoneUnitsPerMetre * g_HitStoneUnitsPerMetre;
constexpr float g_HitStonePi = 3.14159265f;
// Passed to Simulate by the search to end a trial early, once the speeds of all bodies together
// fall below 8 units per second.
constexpr float g_HitStoneAiRestSpeed = 8.0f;

constexpr int BODIES = MxHitStoneRule::STONE_COUNT * 2 + MxHitStoneRule::MAX_BARRIER;

// Each row starts with the time budget in milliseconds, then the aim offsets in degrees and the
// shot strengths. For each pair of own and opposing stones the rows give 1, 6 and 36 aimed shots;
// the last is 9 directions times 4 strengths, or up to 900 for 25 pairs. Only the first row has a
// share of deliberately random choices.
const MxHitStoneAi::stLimits g_HitStoneAiLevels[3] = {
    {100, {0.0f}, {2.0f}, 6, 0, 0, 0.3},
    {400, {0.0f, 4.0f}, {1.5f, 3.0f}, 8, 0, 0, 0.0},
    {950, {0.0f, 2.0f, 4.0f, 7.0f, 11.0f}, {1.0f, 1.6f, 2.2f, 3.0f}, 16, 6, 10, 0.0},
};

// Bodies in the order black 0..4, white 0..4, obstacles 0..4.
stHitStoneAiBody& BodyAt(stHitStoneAiPosition& position, int index)
{
    // Flattens the three arrays into one index, so index 7 is white stone 2 and index 10 the first
    // obstacle. MakePosition, Simulate and HashPosition all rely on this order.
    if (index < MxHitStoneRule::STONE_COUNT)
        return position.black[index];
    if (index < 2 * MxHitStoneRule::STONE_COUNT)
        return position.white[index - MxHitStoneRule::STONE_COUNT];
    return position.obstacles[index - 2 * MxHitStoneRule::STONE_COUNT];
}

const stHitStoneAiBody* SideStones(const stHitStoneAiPosition& position, int side)
{
    return side == MxHitStoneRule::SIDE_WHITE ? position.white : position.black;
}

int CountInPlay(const stHitStoneAiBody* stones)
{
    int count = 0;
    for (int i = 0; i < MxHitStoneRule::STONE_COUNT; ++i)
        count += stones[i].inPlay;
    return count;
}

// Positions here are relative to the table centre, so the centre passed on is the default point.
bool IsOnTable(float x, float y, float rotation)
{
    MxHitStoneRule::stPoint point;
    point.x = x;
    point.y = y;
    return MxHitStoneRule::IsOnTable(point, MxHitStoneRule::stPoint(), rotation);
}

// How far inside the table's edge a point lies, in the table's own frame.
float EdgeDistance(const stHitStoneAiBody& body, float rotation)
{
    MxHitStoneRule::stPoint point;
    point.x = body.x;
    point.y = body.y;
    const MxHitStoneRule::stPoint local =
        MxHitStoneRule::RotateAbout(point, MxHitStoneRule::stPoint(), rotation * g_HitStonePi / 180.0f);
    // After turning the point into the table's frame the table is an upright square, so the
    // nearest edge follows from the larger coordinate. A local point (100, -30) lies 100 from the
    // centre line, giving half the side minus 100; outside the square the result is negative.
    return MxHitStoneRule::kTableSide * 0.5f - std::max(std::fabs(local.x), std::fabs(local.y));
}

// Positions are divided by 32 to get metres. The angle changes sign as well as unit, because the
// scene's degrees turn the opposite way to Box2D's radians; Simulate reverses both conversions
// when it reads the body back.
b2Body* MakeBody(b2World& world, const stHitStoneAiBody& body, int shape, float mass)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(body.x / g_HitStoneUnitsPerMetre, body.y / g_HitStoneUnitsPerMetre);
    def.angle = -body.rotation * g_HitStonePi / 180.0f;
    def.linearDamping = 1.0f;
    def.angularDamping = 1.0f;
    b2Body* b = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.density = g_HitStoneDensity;
    fixture.friction = 0.5f;
    fixture.restitution = 0.5f;
    b2CircleShape circle;
    b2PolygonShape polygon;
    const float s = g_HitStoneBarrierSide / g_HitStoneUnitsPerMetre;
    if (shape == MxHitStoneRule::SHAPE_TRIANGLE)
    {
        const b2Vec2 points[3] = {b2Vec2(0.0f, s), b2Vec2(s, -s), b2Vec2(-s, -s)};
        polygon.Set(points, 3);
        fixture.shape = &polygon;
    }
    else if (shape == MxHitStoneRule::SHAPE_RECTANGLE)
    {
        // SetAsBox takes half extents, so the square is 2 * 22.8 = 45.6 units wide.
        polygon.SetAsBox(s, s);
        fixture.shape = &polygon;
    }
    else
    {
        circle.m_radius = g_HitStoneRadius / g_HitStoneUnitsPerMetre;
        fixture.shape = &circle;
    }
    // Box2D clones the shape here, so the local circle and polygon may go out of scope afterwards.
    b2Fixture* f = b->CreateFixture(&fixture);
    // The given mass spread over the shape, as the engine does it.
    b2MassData unit;
    // With density 1 the result gives the shape's inertia per unit of mass, which is then scaled
    // to the wanted mass. A stone of radius 0.675 m has a unit mass of about 1.431, so 1000 scales
    // its inertia by about 699. SetMassData replaces the mass that came from the fixture's
    // density.
    f->GetShape()->ComputeMass(&unit, 1.0f);
    b2MassData data;
    data.mass = mass;
    data.center = unit.center;
    data.I = unit.I * (mass / unit.mass);
    b->SetMassData(&data);
    return b;
}

// A null pointer means the caller cannot cancel. Relaxed loading is enough because the flag only
// says stop and hands over no other data.
bool IsCancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Turns a position into a number for seeding the random shots. Coordinates are cut to sixteenths
// of a unit, so 10.03 and 10.05 both become 160 and smaller differences vanish. Body rotations are
// not included.
uint64_t HashPosition(const stHitStoneAiPosition& position)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) { h = (h ^ static_cast<uint64_t>(static_cast<int64_t>(v * 16.0f))) * 1099511628211ull; };
    // BodyAt needs a non-const position, hence the copy.
    stHitStoneAiPosition copy = position;
    for (int i = 0; i < BODIES; ++i)
    {
        const stHitStoneAiBody& b = BodyAt(copy, i);
        mix(b.x);
        mix(b.y);
        mix(b.inPlay ? 1.0f : 0.0f);
    }
    mix(static_cast<float>(position.side));
    return h;
}
} // namespace

// Levels outside 0 to 2 are clamped. The lowest bit of the random state is forced on because the
// generator would stay at zero forever; m_seed keeps the value as given.
MxHitStoneAi::MxHitStoneAi(int level, uint32_t seed)
    : m_level(std::max(0, std::min(2, level))), m_limits(GetLevelLimits(level)), m_seed(seed), m_random(seed | 1u)
{
}

MxHitStoneAi::stLimits MxHitStoneAi::GetLevelLimits(int level)
{
    return g_HitStoneAiLevels[std::max(0, std::min(2, level))];
}

// A xorshift step followed by a multiplication, of which the upper 32 bits are returned. The state
// must never be zero.
uint32_t MxHitStoneAi::NextRandom()
{
    m_random ^= m_random >> 12;
    m_random ^= m_random << 25;
    m_random ^= m_random >> 27;
    return static_cast<uint32_t>((m_random * 2685821657736338717ull) >> 32);
}

// The source arrays must hold the bodies in BodyAt's order. The shape is clamped to 0 to 2, and a
// side other than white counts as black.
stHitStoneAiPosition MxHitStoneAi::MakePosition(const MxHitStoneHistory::stElement& bodies, float centreX,
                                                float centreY, float tableRotation, int obstacleShape,
                                                int obstacleCount, int side)
{
    stHitStoneAiPosition position;
    position.obstacleShape = std::max(0, std::min(2, obstacleShape));
    position.tableRotation = tableRotation;
    position.side = side == MxHitStoneRule::SIDE_WHITE ? MxHitStoneRule::SIDE_WHITE : MxHitStoneRule::SIDE_BLACK;
    for (int i = 0; i < BODIES; ++i)
    {
        stHitStoneAiBody& body = BodyAt(position, i);
        body.x = bodies.positions[i].x - centreX;
        body.y = bodies.positions[i].y - centreY;
        body.rotation = static_cast<float>(bodies.rotations[i]);
        // Stone slots always count as used, obstacle slots only up to the given number: with 2
        // obstacles, index 12 is slot 2 and stays out. A used body must also lie on the table to
        // be in play.
        const bool slotUsed = i < 2 * MxHitStoneRule::STONE_COUNT || i - 2 * MxHitStoneRule::STONE_COUNT < obstacleCount;
        body.inPlay = slotUsed && IsOnTable(body.x, body.y, tableRotation);
    }
    return position;
}

// Accepts only a stone in play of the side to move, a direction of length 1 within 0.001, and a
// strength above 0 up to the maximum. The finite test rejects directions holding NaN or infinity.
bool MxHitStoneAi::IsValidShot(const stHitStoneAiPosition& position, const stHitStoneAiShot& shot)
{
    if (shot.stone < 0 || shot.stone >= MxHitStoneRule::STONE_COUNT)
        return false;
    if (!SideStones(position, position.side)[shot.stone].inPlay)
        return false;
    const float length = std::sqrt(shot.dx * shot.dx + shot.dy * shot.dy);
    return std::isfinite(length) && std::fabs(length - 1.0f) < 1e-3f && shot.strength > 0.0f &&
           shot.strength <= MxHitStoneRule::kMaxArrowScale;
}

// Plays one shot on a fresh world and reports the table afterwards with the turn passed on. An
// invalid shot sets nothing in motion but still yields an outcome. With restSpeed up to 1 the run
// ends when the stones' speeds add up to less than 1; above that, obstacles count too and the sum
// is compared with restSpeed.
stHitStoneAiOutcome MxHitStoneAi::Simulate(const stHitStoneAiPosition& position, const stHitStoneAiShot& shot,
                                           float restSpeed)
{
    stHitStoneAiOutcome outcome;
    outcome.after = position;
    b2World world(b2Vec2(0.0f, 0.0f));
    b2Body* bodies[BODIES] = {};
    for (int i = 0; i < BODIES; ++i)
    {
        const stHitStoneAiBody& body = BodyAt(outcome.after, i);
        if (!body.inPlay)
            continue;
        const bool stone = i < 2 * MxHitStoneRule::STONE_COUNT;
        const int shape = stone ? MxHitStoneRule::SHAPE_CIRCLE : std::max(0, std::min(2, position.obstacleShape));
        bodies[i] = MakeBody(world, body, shape, stone ? g_HitStoneStoneMass : g_HitStoneBarrierMass[shape]);
    }
    if (IsValidShot(position, shot))
    {
        // White stones follow the black ones in the body list, so white stone 2 is body 7.
        const int index = shot.stone + (position.side == MxHitStoneRule::SIDE_WHITE ? MxHitStoneRule::STONE_COUNT : 0);
        const float speed = shot.strength * MxHitStoneRule::kShotSpeed / g_HitStoneUnitsPerMetre;
        bodies[index]->SetLinearVelocity(b2Vec2(shot.dx * speed, shot.dy * speed));
    }
    float slowDown = 0.0f;
    int step = 0;
    for (; step < g_HitStoneMaxSteps; ++step)
    {
        world.Step(g_HitStoneStep, 8, 3);
        slowDown += g_HitStoneStep;
        // About every half second the bodies lose a fixed amount of speed on top of the damping.
        // Damping alone only shrinks speed by a proportion and would let them creep on for long.
        const bool slow = slowDown > 0.5f;
        if (slow)
            slowDown = 0.0f;
        float stoneSpeed = 0.0f;
        float allSpeed = 0.0f;
        for (int i = 0; i < BODIES; ++i)
        {
            b2Body* b = bodies[i];
            if (!b)
                continue;
            const b2Vec2 p = b->GetPosition();
            stHitStoneAiBody& body = BodyAt(outcome.after, i);
            body.x = p.x * g_HitStoneUnitsPerMetre;
            body.y = p.y * g_HitStoneUnitsPerMetre;
            body.rotation = -b->GetAngle() * 180.0f / g_HitStonePi;
            if (!IsOnTable(body.x, body.y, position.tableRotation))
            {
                // Off the table it is out of the game; it fades while sliding away from the rest.
                body.inPlay = false;
                // Removed between steps, as Box2D does not allow it during one. The cleared
                // pointer keeps later steps from touching the body, and its last position stays in
                // the outcome with inPlay off.
                world.DestroyBody(b);
                bodies[i] = nullptr;
                continue;
            }
            b2Vec2 v = b->GetLinearVelocity();
            float speed = v.Length() * g_HitStoneUnitsPerMetre;
            if (slow)
            {
                if (speed > 1.0f)
                {
                    // Shortens the velocity by 1 unit per second and keeps its direction: at speed
                    // 5 it is multiplied by 4/5.
                    v *= (speed - 1.0f) / speed;
                    b->SetLinearVelocity(v);
                    speed -= 1.0f;
                }
                else if (speed < 0.2f)
                    b->SetAngularVelocity(0.0f);
            }
            // Bodies that left the table were skipped above, so they cannot delay the end of the
            // run.
            allSpeed += speed;
            if (i < 2 * MxHitStoneRule::STONE_COUNT)
                stoneSpeed += speed;
        }
        // The scene waits for the stones; a search may stop once nothing can still travel far.
        if (restSpeed <= 1.0f ? stoneSpeed < 1.0f : allSpeed < restSpeed)
            break;
    }
    outcome.seconds = static_cast<float>(step + 1) * g_HitStoneStep;
    outcome.blackInPlay = CountInPlay(outcome.after.black);
    outcome.whiteInPlay = CountInPlay(outcome.after.white);
    // The white count is passed first.
    outcome.result = MxHitStoneRule::GetResult(outcome.whiteInPlay, outcome.blackInPlay);
    outcome.after.side = position.side == MxHitStoneRule::SIDE_WHITE ? MxHitStoneRule::SIDE_BLACK
                                                                    : MxHitStoneRule::SIDE_WHITE;
    return outcome;
}

// Rates an outcome for the side that shot; `1 - side` relies on the two sides being 0 and 1.
// Clearing the other side gives 1000 plus the own stones left, losing all own stones gives -1000
// minus the other's, and an empty table gives -500.
double MxHitStoneAi::Score(const stHitStoneAiPosition& before, const stHitStoneAiOutcome& outcome) const
{
    const int side = before.side;
    const stHitStoneAiBody* own = SideStones(outcome.after, side);
    const stHitStoneAiBody* other = SideStones(outcome.after, 1 - side);
    const int ownAfter = CountInPlay(own);
    const int otherAfter = CountInPlay(other);
    if (otherAfter == 0 && ownAfter > 0)
        return 1000.0 + ownAfter;
    if (ownAfter == 0)
        return otherAfter == 0 ? -500.0 : -1000.0 - otherAfter;
    const int ownLost = CountInPlay(SideStones(before, side)) - ownAfter;
    const int otherLost = CountInPlay(SideStones(before, 1 - side)) - otherAfter;
    // Pushing off two stones and losing one gives 200 - 120 = 80. The edge terms below stay
    // between about -10 and 20 in total, so they separate similar outcomes without outweighing a
    // stone.
    double score = 100.0 * otherLost - 120.0 * ownLost;
    // Own stones resting far from the edge are hard to push off; the other side's near it are easy.
    for (int i = 0; i < MxHitStoneRule::STONE_COUNT; ++i)
    {
        // Distance counts up to 150 units, beyond which a stone gains nothing more.
        if (own[i].inPlay)
            score += 4.0 * std::min(EdgeDistance(own[i], before.tableRotation), 150.0f) / 150.0f;
        if (other[i].inPlay)
            score -= 2.0 * std::min(EdgeDistance(other[i], before.tableRotation), 150.0f) / 150.0f;
    }
    return score;
}

// Works in passes: list candidates, simulate them in order, re-rank the leaders, then choose.
// `scores` and `candidates` share an index, while `order` holds those indices from best to worst,
// so only `order` is ever sorted.
stHitStoneAiShot MxHitStoneAi::Search(const stHitStoneAiPosition& position, const std::atomic<bool>* cancel)
{
    using Clock = std::chrono::steady_clock;
    // With replies to check, the first pass leaves them a share of the budget.
    const int searchMs = m_limits.replyChecks > 0 ? m_limits.timeMs * 6 / 10 : m_limits.timeMs;
    const Clock::time_point begun = Clock::now();
    const Clock::time_point deadline = begun + std::chrono::milliseconds(std::max(1, searchMs));
    // The checks after the first pass stop at the whole budget, also on a loaded machine.
    const Clock::time_point lastCall = begun + std::chrono::milliseconds(std::max(1, m_limits.timeMs));
    auto isOver = [&cancel, &lastCall] { return IsCancelled(cancel) || Clock::now() >= lastCall; };
    // Restarting the generator from seed and position makes the random draws the same for the same
    // input, whatever was searched before. How many shots get simulated still depends on the
    // clock.
    m_random = (m_seed * 0x9E3779B97F4A7C15ull) ^ HashPosition(position);
    if (m_random == 0)
        m_random = 1;

    const stHitStoneAiBody* own = SideStones(position, position.side);
    const stHitStoneAiBody* other = SideStones(position, 1 - position.side);
    std::vector<stHitStoneAiShot> candidates;
    auto add = [&candidates](int stone, float angle, float strength) {
        stHitStoneAiShot shot;
        shot.stone = stone;
        shot.dx = std::cos(angle);
        shot.dy = std::sin(angle);
        shot.strength = strength;
        candidates.push_back(shot);
    };
    // Straight shots first, so a budget that runs out has tried the likeliest ones.
    for (float offset : m_limits.offsets)
        for (int sign = offset == 0.0f ? 1 : -1; sign <= 1; sign += 2)
            for (float strength : m_limits.strengths)
                for (int i = 0; i < MxHitStoneRule::STONE_COUNT; ++i)
                    for (int j = 0; j < MxHitStoneRule::STONE_COUNT; ++j)
                    {
                        if (!own[i].inPlay || !other[j].inPlay)
                            continue;
                        // Aims from centre to centre; the offset then turns the shot to either
                        // side. A zero offset is taken once, the others with both signs.
                        const float angle = std::atan2(other[j].y - own[i].y, other[j].x - own[i].x);
                        add(i, angle + sign * offset * g_HitStonePi / 180.0f, strength);
                    }
    std::vector<int> ownStones;
    for (int i = 0; i < MxHitStoneRule::STONE_COUNT; ++i)
        if (own[i].inPlay)
            ownStones.push_back(i);
    stHitStoneAiShot result;
    // Without an own stone in play there is nothing to flick, and the random pick below would
    // divide by zero.
    if (ownStones.empty())
        return result;
    for (int r = 0; r < m_limits.randomShots; ++r)
    {
        // The angle is drawn in tenths of a degree, so 900 becomes 90 degrees. The strength runs
        // from 0.5 to 3.0 in steps of 0.1.
        const int stone = ownStones[NextRandom() % ownStones.size()];
        const float angle = static_cast<float>(NextRandom() % 3600) * g_HitStonePi / 1800.0f;
        add(stone, angle, 0.5f + static_cast<float>(NextRandom() % 26) * 0.1f);
    }

    std::vector<double> scores;
    scores.reserve(candidates.size());
    for (const stHitStoneAiShot& shot : candidates)
    {
        // The deadline counts only after the first score, so even a tiny budget yields one judged
        // shot. A cancel request stops at once, and only it sets the cancelled flag; running out
        // of time does not.
        if ((cancel && cancel->load(std::memory_order_relaxed)) || (!scores.empty() && Clock::now() >= deadline))
        {
            result.cancelled = cancel && cancel->load(std::memory_order_relaxed);
            break;
        }
        scores.push_back(Score(position, Simulate(position, shot, g_HitStoneAiRestSpeed)));
    }
    // Candidates from this index on were never simulated and take no further part.
    const int evaluated = static_cast<int>(scores.size());
    std::vector<int> order(static_cast<size_t>(evaluated));
    for (int i = 0; i < evaluated; ++i)
        order[static_cast<size_t>(i)] = i;
    // A stable sort leaves equal scores in candidate order, which favours the straighter shots.
    std::stable_sort(order.begin(), order.end(), [&scores](int a, int b) { return scores[a] > scores[b]; });

    // The scene's world is never exactly this copy: prefer flicks that still work when aimed a
    // little off.
    int simulations = evaluated;
    const int checks = std::min(m_limits.robustChecks, evaluated);
    if (checks > 1 && !result.cancelled)
    {
        int checked = 0;
        for (; checked < checks && !isOver(); ++checked)
        {
            const int k = checked;
            const int index = order[static_cast<size_t>(k)];
            double total = scores[static_cast<size_t>(index)];
            for (float turn : {-0.6f, 0.6f})
            {
                stHitStoneAiShot shot = candidates[static_cast<size_t>(index)];
                const float c = std::cos(turn * g_HitStonePi / 180.0f);
                const float s = std::sin(turn * g_HitStonePi / 180.0f);
                // Rotates the direction by the small angle. The new dx waits in a local because
                // the dy line still needs the old one.
                const float dx = shot.dx * c - shot.dy * s;
                shot.dy = shot.dx * s + shot.dy * c;
                shot.dx = dx;
                total += Score(position, Simulate(position, shot, g_HitStoneAiRestSpeed));
                ++simulations;
            }
            // Replaces the score by the mean of the exact and the two slightly turned shots. A
            // flick scoring 100 straight, 100 on one side and -120 on the other drops to about
            // 26.7.
            scores[static_cast<size_t>(index)] = total / 3.0;
        }
        // Only the checked front part is sorted again, so averaged scores are not mixed with the
        // single scores behind them.
        std::stable_sort(order.begin(), order.begin() + checked,
                         [&scores](int a, int b) { return scores[a] > scores[b]; });
    }
    // What the other side could answer: a flick that leaves it a winning shot is a poor one.
    const int replies = std::min(m_limits.replyChecks, evaluated);
    if (replies > 0 && !result.cancelled)
    {
        // The reply search gets a thirtieth of the budget, 31 ms out of 950. Its check counts are
        // zero, so it does not look for replies itself and the recursion ends after one level.
        stLimits replyLimits{std::max(1, m_limits.timeMs / 30), {0.0f, 4.0f}, {1.5f, 3.0f}, 0, 0, 0, 0.0};
        int answered = 0;
        for (; answered < replies && !isOver(); ++answered)
        {
            const int k = answered;
            const int index = order[static_cast<size_t>(k)];
            const stHitStoneAiOutcome outcome = Simulate(position, candidates[static_cast<size_t>(index)],
                                                         g_HitStoneAiRestSpeed);
            ++simulations;
            // A shot that ends the game has no answer to fear and keeps its score.
            if (outcome.result != MxHitStoneRule::NO_RESULT)
                continue;
            MxHitStoneAi reply(LEVEL_MEDIUM, static_cast<uint32_t>(m_seed));
            reply.SetLimits(replyLimits);
            const stHitStoneAiShot answer = reply.Search(outcome.after, cancel);
            simulations += answer.simulations;
            // The answer is scored from the opponent's view, hence the minus. A reply worth 100
            // costs this shot 80, and a negative reply score raises it.
            scores[static_cast<size_t>(index)] -= 0.8 * answer.score;
        }
        std::stable_sort(order.begin(), order.begin() + answered,
                         [&scores](int a, int b) { return scores[a] > scores[b]; });
    }
    // Reached when cancellation came before the first simulation. The first candidate is returned
    // unscored and marked cancelled.
    if (evaluated == 0)
    {
        result = candidates.front();
        result.cancelled = true;
        return result;
    }
    int chosen = order.front();
    bool weakened = false;
    // A share of 0.3 is met by draws 0 to 2999 out of 10000. The random pick may land on the best
    // shot or an equal one, so `weakened` is set only when its score is really lower.
    if (m_limits.weakShare > 0.0 && static_cast<double>(NextRandom() % 10000) < m_limits.weakShare * 10000.0)
    {
        chosen = static_cast<int>(NextRandom() % static_cast<uint32_t>(evaluated));
        weakened = scores[static_cast<size_t>(chosen)] < scores[static_cast<size_t>(order.front())];
    }
    // Kept aside because assigning the chosen candidate overwrites the whole result, including
    // this flag.
    const bool cancelled = result.cancelled;
    result = candidates[static_cast<size_t>(chosen)];
    result.score = scores[static_cast<size_t>(chosen)];
    result.weakened = weakened;
    result.cancelled = cancelled;
    result.simulations = simulations;
    return result;
}
