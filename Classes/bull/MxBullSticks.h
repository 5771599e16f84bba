#pragma once

#include "engine/base/Types.h"

#include <array>

namespace eng {
class Model;
class Node;
}

// The four thrown sticks of yut (stick 0 is the marked one): laid out before a throw and
// thrown to land showing a result's faces.
class MxBullSticks
{
public:
    void Create(eng::Node* parent, int z);
    // Unthrown, small, side by side at `place`.
    void Lay(const eng::Vec2& place);
    // From `place` to a shuffled spot on the line through `centre`, turned over where `turned`.
    void Throw(const eng::Vec2& place, const eng::Vec2& centre, const std::array<bool, 4>& turned);
    void SetVisible(bool visible);

private:
    eng::Model* m_stick[4] = {};
};
