/*
 * Computes in advance the full paths of dice thrown into a rectangular tray, treating each die as
 * a disc that knocks against the walls and the other dice. Throw sets the dice out on a ring,
 * advances them in small fixed steps and records one point per die and sample until all rest or
 * the time runs out. Separate and KeepInside can undo each other's work, so they alternate, and
 * IsApart tells when both conditions hold. Nothing is random or remembered between calls: equal
 * input gives an equal throw.
 */
#include "core/MxDiceTray.h"

#include <algorithm>
#include <cmath>

namespace {

// Motion runs finer than the recorded path, so dice sink less deeply into each other before they
// are corrected.
const int kStepsPerSample = 4;
const float kStep = MxDiceTray::kSampleSeconds / kStepsPerSample;
// Share of speed kept by a knock against a wall or another die.
const float kBounce = 0.6f;
// Felt: the speed falls by this share per second, and by a fixed amount on top.
const float kDrag = 2.2f;
// Drag alone shrinks with the speed and would never quite stop a die; this fixed loss does.
const float kFriction = 60.0f;
// Slower dice are set to exactly zero, which is what the rest test in Throw looks for.
const float kRestSpeed = 4.0f;

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

} // namespace

MxDiceTray::MxDiceTray(float left, float bottom, float width, float height, float dieRadius)
    : m_left(left), m_bottom(bottom), m_right(left + width), m_top(bottom + height), m_radius(dieRadius)
{
}

void MxDiceTray::KeepInside(stPoint& at, stPoint* velocity) const
{
    const float lowX = m_left + m_radius, highX = m_right - m_radius;
    const float lowY = m_bottom + m_radius, highY = m_top - m_radius;
    const auto wall = [](float& value, float& speed, float low, float high) {
        // With no room between the limits both become the middle: left 0, width 10 and radius 8
        // give 8 and 2, so the die sits at 5.
        if (low > high)
            low = high = (low + high) * 0.5f;
        if (value < low)
        {
            value = low;
            // The absolute value always turns the speed inward, even if a neighbour pushed the die
            // out while it was already heading back: -100 and 100 both become 60.
            speed = std::fabs(speed) * kBounce;
        }
        else if (value > high)
        {
            value = high;
            speed = -std::fabs(speed) * kBounce;
        }
    };
    // Take the speed changes when the caller corrects positions only.
    float ignoredX = 0.0f, ignoredY = 0.0f;
    wall(at.x, velocity ? velocity->x : ignoredX, lowX, highX);
    wall(at.y, velocity ? velocity->y : ignoredY, lowY, highY);
}

void MxDiceTray::Separate(std::vector<stPoint>& at, std::vector<stPoint>* velocity) const
{
    const float reach = 2.0f * m_radius;
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
        {
            float dx = at[j].x - at[i].x, dy = at[j].y - at[i].y;
            float distance = Length(dx, dy);
            if (distance >= reach)
                continue;
            if (distance < 1e-3f)
            {
                // Exactly on top of each other: part them along a fixed slant.
                dx = 0.6f;
                // Together with 0.6 this is a direction of length 1, as 0.36 + 0.64 = 1, so the
                // division below leaves it unchanged.
                dy = 0.8f;
                distance = 1.0f;
            }
            const float nx = dx / distance, ny = dy / distance;
            // Each die takes half the overlap plus a hair against rounding: reach 20 and distance
            // 16 move each by 2.001.
            const float push = (reach - distance) * 0.5f + 1e-3f;
            at[i].x -= nx * push;
            at[i].y -= ny * push;
            at[j].x += nx * push;
            at[j].y += ny * push;
            if (!velocity)
                continue;
            stPoint& vi = (*velocity)[i];
            stPoint& vj = (*velocity)[j];
            // Relative speed along the line of centres, negative while the dice approach. A pair
            // already parting keeps its speeds.
            const float closing = (vj.x - vi.x) * nx + (vj.y - vi.y) * ny;
            if (closing >= 0.0f)
                continue;
            // Both dice weigh the same and share the knock: closing at -100 gives an impulse of 80
            // each, so they part at 60, the share kBounce keeps.
            const float impulse = -(1.0f + kBounce) * closing * 0.5f;
            vi.x -= nx * impulse;
            vi.y -= ny * impulse;
            vj.x += nx * impulse;
            vj.y += ny * impulse;
        }
}

MxDiceTray::stThrow MxDiceTray::Throw(const stPoint& from, const std::vector<stPoint>& velocities) const
{
    stThrow result;
    const size_t count = velocities.size();
    result.paths.resize(count);
    if (count == 0)
        return result;
    std::vector<stPoint> at(count), speed = velocities;
    // Side by side on a small ring around the throwing point, the whole ring inside the walls.
    const float ring = count > 1 ? m_radius / std::sin(3.14159265f / static_cast<float>(count)) : 0.0f;
    const auto within = [](float value, float low, float high) {
        return low > high ? (low + high) * 0.5f : std::max(low, std::min(high, value));
    };
    const stPoint middle = {within(from.x, m_left + m_radius + ring, m_right - m_radius - ring),
                            within(from.y, m_bottom + m_radius + ring, m_top - m_radius - ring)};
    for (size_t k = 0; k < count; ++k)
    {
        // The ring is sized so that neighbours start one diameter apart: four dice of radius 10
        // need a ring of about 14.14, which puts them 20 apart.
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(count);
        at[k] = {middle.x + ring * std::cos(angle), middle.y + ring * std::sin(angle)};
        KeepInside(at[k], nullptr);
    }
    // Matters when the walls squeezed the ring. The pass limit ends the loop in a tray too small
    // for the dice.
    for (int pass = 0; pass < 200 && !IsApart(at); ++pass)
    {
        Separate(at, nullptr);
        for (stPoint& p : at)
            KeepInside(p, nullptr);
    }
    const int samples = static_cast<int>(kLongestSeconds / kSampleSeconds);
    for (int sample = 0; sample <= samples; ++sample)
    {
        // All paths grow together, so they have equal length and result.seconds matches the number
        // of points minus one.
        for (size_t k = 0; k < count; ++k)
            result.paths[k].push_back(at[k]);
        bool resting = true;
        // All dice must rest at once, because a moving die can still knock a resting one back into
        // motion.
        for (const stPoint& v : speed)
            resting = resting && v.x == 0.0f && v.y == 0.0f;
        // Tested after recording, so the stopping position is already in the paths.
        if (resting || sample == samples)
            break;
        result.seconds += kSampleSeconds;
        for (int step = 0; step < kStepsPerSample; ++step)
        {
            for (size_t k = 0; k < count; ++k)
            {
                at[k].x += speed[k].x * kStep;
                at[k].y += speed[k].y * kStep;
                KeepInside(at[k], &speed[k]);
            }
            // A few rounds: a die pushed off one neighbour may be pushed into the next or a wall.
            for (int round = 0; round < 4; ++round)
            {
                Separate(at, &speed);
                for (size_t k = 0; k < count; ++k)
                    KeepInside(at[k], &speed[k]);
            }
            for (size_t k = 0; k < count; ++k)
            {
                const float v = Length(speed[k].x, speed[k].y);
                // At speed 100 the loss is 100 * 2.2 + 60 = 280 per second, scaled to one step;
                // the floor of zero keeps a die from reversing.
                const float slower = std::max(0.0f, v - (v * kDrag + kFriction) * kStep);
                if (slower < kRestSpeed)
                    speed[k] = {0.0f, 0.0f};
                else
                {
                    // Scaling both parts alike keeps the direction. v is not zero here, since it
                    // is at least as large as slower.
                    speed[k].x *= slower / v;
                    speed[k].y *= slower / v;
                }
            }
        }
    }
    // However the last steps ended, the dice rest apart and inside.
    std::vector<stPoint>& last = at;
    for (int pass = 0; pass < 200 && !IsApart(last); ++pass)
    {
        Separate(last, nullptr);
        for (stPoint& p : last)
            KeepInside(p, nullptr);
    }
    // Overwrites the last point instead of adding one, so path length and seconds still agree.
    for (size_t k = 0; k < count; ++k)
        result.paths[k].back() = last[k];
    return result;
}

bool MxDiceTray::IsApart(const std::vector<stPoint>& dice) const
{
    // The 0.01 tolerance accepts dice that touch a wall or each other within rounding. An empty
    // set counts as apart.
    for (size_t i = 0; i < dice.size(); ++i)
    {
        const stPoint& p = dice[i];
        if (p.x < m_left + m_radius - 0.01f || p.x > m_right - m_radius + 0.01f || p.y < m_bottom + m_radius - 0.01f ||
            p.y > m_top - m_radius + 0.01f)
            return false;
        for (size_t j = i + 1; j < dice.size(); ++j)
            if (Length(dice[j].x - p.x, dice[j].y - p.y) < 2.0f * m_radius - 0.01f)
                return false;
    }
    return true;
}
