#pragma once

#include "engine/base/Types.h"

#include "usa/MxUsaHistory.h"

namespace eng {
class Label;
class Node;
class Sprite;
}

// The latest moves beside the board, newest on top: the moving piece's picture and
// "[%03ld] : [%d,%d]>>[%d,%d]" (entry number, origin and destination column and row from 1).
class MxUsaTurnLines
{
public:
    static constexpr int kLines = 8;

    // Adds the line nodes to the layer: the newest text starts at `first`, older ones follow
    // 20 units lower each, every text with its piece's picture just left of it.
    void Init(eng::Node* layer, const eng::Vec2& first, int z);
    void Renew(const MxUsaHistory& history);

private:
    // Children of the layer.
    eng::Sprite* m_icon[kLines] = {};
    eng::Label* m_text[kLines] = {};
};
