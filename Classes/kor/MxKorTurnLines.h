#pragma once

#include "kor/MxKorHistory.h"

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace eng {
class Node;
}

// The column of the latest turns: for each, its number with the origin and destination as
// "[%03ld]:[%d,%d]-[%d,%d]" and the moving piece's picture. Kept transparent on the layer.
class MxKorTurnLines
{
public:
    static constexpr int kMaxLines = 9;

    // Lines go onto `parent`, stacked downward from 120 below `centre`.
    void SetParent(eng::Node* parent, const eng::Vec2& centre);
    // Entry number `number` (from 1); the oldest line goes when the column is full.
    void Add(int number, const MxKorHistory::stElement& element, const std::string& picture);
    void Clear();
    int GetCount() const { return static_cast<int>(m_text.size()); }

private:
    void Place();

    eng::Node* m_parent = nullptr;
    eng::Vec2 m_centre;
    // Children of the parent.
    std::vector<eng::Node*> m_text;
    std::vector<eng::Node*> m_picture;
};
