#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <utility>
#include <vector>

namespace eng {
class Node;
class Sprite;
}

// The lined board that Go and five in a row share: the board picture mirrored from its upper
// left quarter, square touch cells round the points, the green guide lines that follow the
// finger, and the magnifier showing the 11 x 11 points round the last one touched.
class MxLineBoard
{
public:
    enum Stone : int
    {
        STONE_NONE = 0,
        STONE_WHITE = 1,
        STONE_BLACK = 2,
    };
    // The stone on (x, y); off the board it is STONE_NONE.
    using StoneAt = std::function<Stone(int x, int y)>;

    struct stConfig
    {
        const char* boardPicture = nullptr;
        int lines = 0;
        float cell = 0.0f;
        // Points marked on the board, as (x, y).
        std::vector<std::pair<int, int>> starPoints;
        // Length the guide lines are stretched to.
        float guideSpan = 0.0f;
        int zBoard = 0;
        int zGuide = 0;
    };

    MxLineBoard(stConfig config, StoneAt stoneAt);

    // The board rectangle and the touch cells, centred on `centre`, in point order.
    std::vector<eng::Rect> LayOut(const eng::Vec2& centre);
    // Adds the board pictures, the guide lines and the magnifier to `parent`.
    void Build(eng::Node* parent, const eng::Vec2& centre, const eng::Vec2& magnifierCentre);

    int GetPointCount() const { return m_config.lines * m_config.lines; }
    const eng::Vec2& GetPosition(int point) const { return m_position[static_cast<size_t>(point)]; }
    const eng::Rect& GetBoardRect() const { return m_board; }
    // The point whose cell holds `at`, or -1 off the board.
    int GetPointAt(const eng::Vec2& at) const;

    // The point under the finger: the guide lines (shown when `showGuides`) and the
    // magnifier follow it. -1, with nothing moved, off the board.
    int FollowFinger(const eng::Vec2& at, bool showGuides);
    // Puts the guide lines through `point`; shown only when `show`, else left as they are.
    void MoveGuideLines(int point, bool show);
    void HideGuideLines();
    void RenewMiniMap(int point);
    // Shows the magnifier again round the point it last showed.
    void RenewMiniMap() { RenewMiniMap(m_miniPoint); }
    int GetMiniPoint() const { return m_miniPoint; }

private:
    static constexpr int kMiniWindow = 11;
    static constexpr int kMiniHalf = 5;
    static constexpr float kMiniStep = 20.0f;

    void BuildBoardPicture(eng::Node* parent, const eng::Vec2& centre);
    void BuildGuideLines(eng::Node* parent);
    void BuildMiniMap(eng::Node* parent, const eng::Vec2& magnifierCentre);

    stConfig m_config;
    StoneAt m_stoneAt;
    eng::Rect m_board;
    std::vector<eng::Vec2> m_position;
    int m_miniPoint = 0;
    eng::Vec2 m_miniOrigin;

    // Children of the parent layer.
    eng::Sprite* m_lineH = nullptr;
    eng::Sprite* m_lineV = nullptr;
    std::vector<eng::Sprite*> m_miniTile;
    std::vector<eng::Sprite*> m_miniCircle;
    std::vector<eng::Sprite*> m_miniStar;
};
