#pragma once

#include <vector>

// The main menu's dice on their tray, as discs on a table: thrown from one point, they slide,
// knock into each other and off the tray's walls, slow down and come to rest inside the walls,
// apart. The whole throw is worked out at once (fixed steps, no engine), so the scene only
// plays the sampled paths back and a test can check every step.
class MxDiceTray
{
public:
    struct stPoint
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    // One throw: every die's centre at each sample, the same number of samples for all.
    struct stThrow
    {
        std::vector<std::vector<stPoint>> paths;
        float seconds = 0.0f; // simulated time from the first sample to the last
    };

    static constexpr float kSampleSeconds = 1.0f / 60.0f;
    static constexpr float kLongestSeconds = 3.0f;

    // The tray's inside (lower left corner and size) and the room a die takes: the radius of
    // the circle it never leaves, whichever way it is turned.
    MxDiceTray(float left, float bottom, float width, float height, float dieRadius);

    // The dice start side by side around `from` (moved inside the walls) and are pushed with
    // `velocities` (units per second); the last sample has every die at rest.
    stThrow Throw(const stPoint& from, const std::vector<stPoint>& velocities) const;

    // True when every die lies inside the walls and no two overlap.
    bool IsApart(const std::vector<stPoint>& dice) const;

private:
    void KeepInside(stPoint& at, stPoint* velocity) const;
    void Separate(std::vector<stPoint>& at, std::vector<stPoint>* velocity) const;

    float m_left, m_bottom, m_right, m_top, m_radius;
};
