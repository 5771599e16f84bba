/*
 * Turns a square grid of lines into board positions, touch lookup and the pictures that follow the
 * finger. LayOut fills the board rectangle and the point centres, and has to run before Build,
 * which centres the guide lines on that rectangle. A point is one number throughout, x + lines *
 * y, and FollowFinger passes it from GetPointAt to the guide lines and the magnifier. Stones are
 * not stored here: the magnifier asks m_stoneAt at each refresh, so a changed stone shows there
 * only after another RenewMiniMap.
 */
#include "scene/MxLineBoard.h"

#include "core/MxFactorySprite.h"
#include "scene/MxBoardScene.h"
#include "scene/MxSceneSprite.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "core/MxSharedResources.h"

#include <string>

MxLineBoard::MxLineBoard(stConfig config, StoneAt stoneAt) : m_config(std::move(config)), m_stoneAt(std::move(stoneAt))
{
    // The magnifier starts on the middle point: with 19 lines centre is 9 and the point 9 + 19 * 9
    // = 180. Build needs a point here, because it refreshes the magnifier before any touch.
    const int centre = m_config.lines / 2;
    m_miniPoint = centre + m_config.lines * centre;
}

std::vector<eng::Rect> MxLineBoard::LayOut(const eng::Vec2& centre)
{
    // The points sit in the middle of their cells, so the rectangle reaches half a cell beyond the
    // outermost lines.
    const float side = m_config.cell * static_cast<float>(m_config.lines);
    m_board = eng::Rect(centre.x - side * 0.5f, centre.y - side * 0.5f, side, side);
    const std::vector<eng::Rect> cells = MxBoardScene::LayOutCells(centre, m_config.lines, m_config.lines, m_config.cell, m_config.cell);
    // Emptied first, so that a second layout replaces the centres instead of appending to them and
    // shifting the point numbers.
    m_position.clear();
    for (const eng::Rect& cell : cells)
        m_position.push_back(cell.center());
    return cells;
}

void MxLineBoard::Build(eng::Node* parent, const eng::Vec2& centre, const eng::Vec2& magnifierCentre)
{
    BuildBoardPicture(parent, centre);
    BuildGuideLines(parent);
    BuildMiniMap(parent, magnifierCentre);
}

void MxLineBoard::BuildBoardPicture(eng::Node* parent, const eng::Vec2& centre)
{
    // The picture is the upper left quarter; the other three are its mirror images.
    const char* picture = m_config.boardPicture;
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    eng::Sprite* quarter =
        factory->AddSprite(parent, picture, m_config.zBoard, centre + eng::Vec2(-150.0f, 150.0f), 0.0f, 1.0f, 255);
    // Without the first quarter no mirror is tried, but Build still goes on to the guide lines and
    // the magnifier.
    if (!quarter)
        return;
    quarter->setName("BoardQuarter");
    struct stMirror
    {
        const char* name;
        eng::Vec2 offset;
        bool flipX, flipY;
    };
    const stMirror mirrors[] = {
        {"BoardQuarterRight", {150.0f, 150.0f}, true, false},
        {"BoardQuarterBottom", {-150.0f, -150.0f}, false, true},
        {"BoardQuarterBoth", {150.0f, -150.0f}, true, true},
    };
    for (const stMirror& mirror : mirrors)
        if (eng::Sprite* copy = factory->CloneSprite(parent, picture, mirror.name, m_config.zBoard,
                                                     centre + mirror.offset, 0.0f, 1.0f, 255))
        {
            copy->setName(mirror.name);
            copy->setFlippedX(mirror.flipX);
            copy->setFlippedY(mirror.flipY);
        }
}

void MxLineBoard::BuildGuideLines(eng::Node* parent)
{
    m_lineH = MxSceneSprite::AddPicture(parent, MxRes::kPictureGreenLine, m_config.zGuide);
    m_lineV = MxSceneSprite::AddPicture(parent, MxRes::kPictureGreenLine, m_config.zGuide);
    m_lineH->setName("GuideLineH");
    m_lineV->setName("GuideLineV");
    const float width = m_lineH->getContentSize().width;
    // Avoids dividing by a zero width; a guideSpan of 0 leaves the lines at the picture's own
    // length. A picture 100 wide with a span of 600 gets scale 6.
    if (width > 0.0f && m_config.guideSpan > 0.0f)
    {
        m_lineH->setScaleX(m_config.guideSpan / width);
        m_lineV->setScaleX(m_config.guideSpan / width);
    }
    // Both lines are stretched along the picture's own X axis, and the quarter turn then makes
    // this one upright.
    m_lineV->setRotation(90.0f);
    m_lineH->setPosition(m_board.center());
    m_lineV->setPosition(m_board.center());
    HideGuideLines();
}

void MxLineBoard::BuildMiniMap(eng::Node* parent, const eng::Vec2& magnifierCentre)
{
    const float half = kMiniStep * kMiniHalf;
    // The centre of the window's lower left point, not the corner of the frame: half is 20 * 5 =
    // 100, so the middle of the window falls on magnifierCentre.
    m_miniOrigin = magnifierCentre - eng::Vec2(half, half);
    // 224 units square: 200 between the outer points and a margin of 12 on each side.
    auto frame = eng::LayerColor::create(eng::Color4B(58, 34, 16, 230), 2.0f * half + 24.0f, 2.0f * half + 24.0f);
    frame->setName("MiniMap");
    frame->setPosition(m_miniOrigin - eng::Vec2(12.0f, 12.0f));
    parent->addChild(frame, 1);
    // Eleven points in a row enclose ten squares. Tiles are stored row by row, and RenewMiniMap
    // finds them again as i + squares * j, so both loops must keep the same order.
    const int squares = kMiniWindow - 1;
    for (int j = 0; j < squares; ++j)
        for (int i = 0; i < squares; ++i)
        {
            eng::Sprite* tile = MxSceneSprite::AddPicture(parent, MxRes::kPictureMinimapTile, 2);
            tile->setPosition(m_miniOrigin + eng::Vec2(kMiniStep * i + kMiniStep * 0.5f, kMiniStep * j + kMiniStep * 0.5f));
            tile->setName("MiniMapSquare_" + std::to_string(i) + "_" + std::to_string(j));
            m_miniTile.push_back(tile);
        }
    // One sprite for each star point, in the same order, since RenewMiniMap pairs them by index.
    // It also places them, so no position is set here.
    for (size_t s = 0; s < m_config.starPoints.size(); ++s)
    {
        eng::Sprite* star = MxSceneSprite::AddPicture(parent, MxRes::kPictureMinimapCircle, 3);
        star->setScale(0.35f);
        star->setColor(eng::Color3B(40, 24, 10));
        m_miniStar.push_back(star);
    }
    for (int j = 0; j < kMiniWindow; ++j)
        for (int i = 0; i < kMiniWindow; ++i)
        {
            // These circles stay where they are; RenewMiniMap changes only their colour and
            // opacity as the window moves over the board. They lie above the stars, so a stone
            // covers the mark under it.
            eng::Sprite* circle = MxSceneSprite::AddPicture(parent, MxRes::kPictureMinimapCircle, 4);
            circle->setPosition(m_miniOrigin + eng::Vec2(kMiniStep * i, kMiniStep * j));
            circle->setOpacity(0);
            // Named by its place in the window (the finger's point is 5_5), so tests can read it.
            circle->setName("MiniMapStone_" + std::to_string(i) + "_" + std::to_string(j));
            m_miniCircle.push_back(circle);
        }
    // The point under the finger, in the middle of the window.
    eng::Sprite* focus = MxSceneSprite::AddFrame(parent, MxRes::kFrameMovable3, 4, m_miniOrigin + eng::Vec2(half, half), 255, 0.4f);
    focus->setColor(eng::Color3B(255, 60, 40));
    // Has to come last, because the refresh indexes the tiles, stars and circles made above.
    RenewMiniMap();
}

int MxLineBoard::GetPointAt(const eng::Vec2& at) const
{
    // The left and lower edges belong to the board, the right and upper ones do not; otherwise a
    // touch on maxX would give an index equal to lines.
    if (at.x < m_board.minX() || at.y < m_board.minY() || at.x >= m_board.maxX() || at.y >= m_board.maxY())
        return -1;
    // With cells of 40 and a left edge at 100, a touch at 185 gives 85 / 40 = 2.125, so column 2.
    const int x = static_cast<int>((at.x - m_board.minX()) / m_config.cell);
    const int y = static_cast<int>((at.y - m_board.minY()) / m_config.cell);
    // Float rounding close to the far edges may still give an index one too high, which would wrap
    // into the next row or pass the end of m_position.
    if (x < 0 || y < 0 || x >= m_config.lines || y >= m_config.lines)
        return -1;
    return x + m_config.lines * y;
}

int MxLineBoard::FollowFinger(const eng::Vec2& at, bool showGuides)
{
    const int point = GetPointAt(at);
    // Off the board the lines and the magnifier keep their last place; hiding the lines is left to
    // the caller through HideGuideLines.
    if (point < 0)
        return -1;
    MoveGuideLines(point, showGuides);
    RenewMiniMap(point);
    return point;
}

void MxLineBoard::MoveGuideLines(int point, bool show)
{
    // Both lines are made together, so testing one is enough to cover calls before Build.
    if (point < 0 || point >= GetPointCount() || !m_lineH)
        return;
    // Each line takes one coordinate from the point and the other from the middle of the board, so
    // it always spans the whole board.
    m_lineH->setPosition(m_board.midX(), GetPosition(point).y);
    m_lineV->setPosition(GetPosition(point).x, m_board.midY());
    if (show)
    {
        m_lineH->setVisible(true);
        m_lineV->setVisible(true);
    }
}

void MxLineBoard::HideGuideLines()
{
    if (!m_lineH)
        return;
    m_lineH->setVisible(false);
    m_lineV->setVisible(false);
}

void MxLineBoard::RenewMiniMap(int point)
{
    // A bad point, or a call before Build, leaves the window and the remembered point unchanged.
    if (point < 0 || point >= GetPointCount() || m_miniCircle.empty())
        return;
    m_miniPoint = point;
    const int lines = m_config.lines;
    // Board coordinates of the window's lower left point, negative near the edges: for point 0,
    // left is -5 and board column 0 appears in window column 5.
    const int left = point % lines - kMiniHalf;
    const int bottom = point / lines - kMiniHalf;
    const int squares = kMiniWindow - 1;
    // A square is drawn only where both its edges lie on the board.
    for (int j = 0; j < squares; ++j)
        for (int i = 0; i < squares; ++i)
        {
            const int x = left + i;
            const int y = bottom + j;
            m_miniTile[static_cast<size_t>(i + squares * j)]->setVisible(x >= 0 && y >= 0 && x + 1 < lines && y + 1 < lines);
        }
    for (int j = 0; j < kMiniWindow; ++j)
        for (int i = 0; i < kMiniWindow; ++i)
        {
            eng::Sprite* circle = m_miniCircle[static_cast<size_t>(i + kMiniWindow * j)];
            const int x = left + i;
            const int y = bottom + j;
            const bool onBoard = x >= 0 && y >= 0 && x < lines && y < lines;
            // The callback is asked only for coordinates on the board, so it need not check their
            // range.
            const Stone stone = onBoard ? m_stoneAt(x, y) : STONE_NONE;
            if (stone == STONE_NONE)
            {
                circle->setOpacity(0);
                continue;
            }
            circle->setColor(stone == STONE_WHITE ? eng::Color3B::white() : eng::Color3B(20, 20, 20));
            circle->setOpacity(255);
        }
    for (size_t s = 0; s < m_miniStar.size(); ++s)
    {
        // From board to window coordinates: with the finger on (4, 4), left is -1 and a star at x
        // = 3 lands in window column 4, 80 units right of the origin.
        const int i = m_config.starPoints[s].first - left;
        const int j = m_config.starPoints[s].second - bottom;
        m_miniStar[s]->setVisible(i >= 0 && j >= 0 && i < kMiniWindow && j < kMiniWindow);
        m_miniStar[s]->setPosition(m_miniOrigin + eng::Vec2(kMiniStep * i, kMiniStep * j));
    }
}
