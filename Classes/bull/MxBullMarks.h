#pragma once

#include "bull/MxBullRule.h"

#include "engine/base/Types.h"

#include <vector>

namespace eng {
class Label;
class Node;
class Sprite;
}

// What yut tells the players in pictures: the result of a throw, the counters of the pending
// results, and the one-more-time, arrived and complete marks.
class MxBullMarks
{
public:
    // `centre` is the visible centre; `z` the counters' drawing order, `markZ` the marks'.
    void Create(eng::Node* parent, const eng::Vec2& centre, int z, int markZ);

    // The result's picture grows below the centre and fades.
    void ShowResult(int result);
    void ShowOneMoreTime();
    void ShowArrived();
    void ShowComplete();
    // For each result index, the lit sign and a count while at least one is pending.
    void RenewCounters(const std::vector<int>& pending);

private:
    static void Flash(eng::Sprite* mark, float delay);

    eng::Vec2 m_centre;
    eng::Sprite* m_result[BULL_RESULT_COUNT] = {};
    eng::Sprite* m_signOn[BULL_RESULT_COUNT] = {};
    eng::Label* m_signCount[BULL_RESULT_COUNT] = {};
    eng::Sprite* m_oneMore = nullptr;
    eng::Sprite* m_arrived = nullptr;
    eng::Sprite* m_complete = nullptr;
};
