/*
 * Draws the shape puzzle's board as layered sprites under one node and converts between square
 * numbers and design coordinates. Build must run before ShowBoard, ShowMarks or ShowHint, because
 * it creates the wall, mark and hint sprites whose opacity, colour, place or visibility those
 * calls change. Coloured tiles work differently: AddTile creates them, and they are removed when
 * replaced or when ShowBoard starts afresh. Walls, seats and marks are read from the rule or game
 * passed in, so a change there shows only after the next call.
 */
#include "puzzle/MxPuzzleBoardView.h"

#include "core/MxRandomMgr.h"
#include "puzzle/MxPuzzleGame.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "core/MxSharedResources.h"
#include "puzzle/MxPuzzleResources.h"

#include <string>

namespace {

const eng::Vec2 kCentre(512.0f, 300.0f);
// Half of the 20 by 20 board is 300 units, so this corner puts its middle at (512, 300), the same
// point as kCentre.
const eng::Vec2 kBoardOrigin(212.0f, 0.0f);
const char* const kWallPicture = MxPuzzleRes::kPictureWall;

// Higher numbers draw in front: tiles cover walls, hint markers cover tiles, and marks lie over
// both, so an out mark stays visible on its tile.
const int kZBlack = 2;
const int kZPattern = 3;
const int kZSquare = 4;
const int kZGrid = 7;
const int kZWall = 8;
const int kZTile = 9;
const int kZHint = 10;
const int kZMark = 11;

// Indexed by seat in the same order as g_TilePicture. Both tables need SEAT_COUNT entries, since
// IsSeat is the only bounds check.
const eng::Color3B g_SeatColor[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
const char* const g_TilePicture[] = {MxPuzzleRes::kPictureSmallGreen, MxPuzzleRes::kPictureSmallBlue, MxPuzzleRes::kPictureSmallPurple,
                                     MxPuzzleRes::kPictureSmallSky};

bool IsSeat(int seat)
{
    return seat >= 0 && seat < MxPuzzleRule::SEAT_COUNT;
}

} // namespace

MxPuzzleBoardView::MxPuzzleBoardView(eng::Node* board, const eng::Vec2& visibleCentre)
    : m_board(board), m_visibleCentre(visibleCentre)
{
}

// Squares are numbered along x first, then y: square 0 has its centre at (227, 15) and square 21
// at (257, 45).
eng::Vec2 MxPuzzleBoardView::GetTilePosition(int i)
{
    const int x = i % MxPuzzleRule::WIDTH;
    const int y = i / MxPuzzleRule::WIDTH;
    return kBoardOrigin + eng::Vec2(kCell * x + kCell * 0.5f, kCell * y + kCell * 0.5f);
}

int MxPuzzleBoardView::GetTileIndex(const eng::Vec2& point)
{
    const eng::Vec2 local = point - kBoardOrigin;
    // The cast below truncates toward zero, so without the negative test a local x of -10 would
    // count as column 0. The far edge is excluded because x = 600 would give column 20, which is
    // the first square of the next row.
    if (local.x < 0.0f || local.y < 0.0f || local.x >= kCell * MxPuzzleRule::WIDTH ||
        local.y >= kCell * MxPuzzleRule::WIDTH)
        return -1;
    return static_cast<int>(local.x / kCell) + MxPuzzleRule::WIDTH * static_cast<int>(local.y / kCell);
}

eng::Color3B MxPuzzleBoardView::GetSeatColor(int seat)
{
    return IsSeat(seat) ? g_SeatColor[seat] : eng::Color3B::white();
}

const char* MxPuzzleBoardView::GetTilePicture(int seat)
{
    return IsSeat(seat) ? g_TilePicture[seat] : g_TilePicture[0];
}

void MxPuzzleBoardView::Build(bool grid)
{
    auto black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
    black->setName("Backdrop");
    black->setPosition(m_visibleCentre - kCentre - eng::Vec2(200.0f, 200.0f));
    black->setContentSize(eng::Size(1424.0f, 1000.0f));
    m_board->addChild(black, kZBlack);
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 corner = m_visibleCentre - kCentre;
    // 16 columns by 9 rows, 64 units apart. The rows fill 576 of 600 units, so starting at 32 + 12
    // = 44 leaves 12 units free below and above.
    for (int i = 0; i < 144; ++i)
    {
        eng::Sprite* pattern = MxSceneSprite::AddPicture(m_board, MxRes::kPicturePattern1, kZPattern);
        pattern->setPosition(corner + eng::Vec2(64.0f * (i % 16) + 32.0f, 64.0f * (i / 16) + 44.0f));
        pattern->setOpacity(50);
        pattern->setRotation(static_cast<float>(random->GetValue(0, 360)));
    }
    for (int i = 0; i < MxPuzzleRule::TILE_COUNT; ++i)
    {
        const bool odd = (i % MxPuzzleRule::WIDTH + i / MxPuzzleRule::WIDTH) % 2 != 0;
        eng::Sprite* square = MxSceneSprite::AddPicture(m_board, MxPuzzleRes::kPictureSmallTile, kZSquare);
        square->setName("Square_" + std::to_string(i));
        square->setPosition(GetTilePosition(i));
        const uint8_t grey = odd ? 255 : 150;
        square->setColor(eng::Color3B(grey, grey, grey));
        if (grid)
        {
            auto tint = eng::LayerColor::create(odd ? eng::Color4B(255, 0, 0, 50) : eng::Color4B(0, 0, 255, 50), kCell, kCell);
            tint->setName("GridCell");
            // The layer is placed by its corner, not its centre, hence half a cell less: (212, 0)
            // for square 0.
            tint->setPosition(GetTilePosition(i) - eng::Vec2(kCell * 0.5f, kCell * 0.5f));
            m_board->addChild(tint, kZGrid);
        }
        // Every square gets a wall sprite at opacity 0, so ShowBoard can show or hide walls
        // without creating nodes.
        m_wall[i] = MxSceneSprite::AddPicture(m_board, kWallPicture, kZWall);
        m_wall[i]->setName("Wall_" + std::to_string(i));
        m_wall[i]->setPosition(GetTilePosition(i));
        m_wall[i]->setOpacity(0);
        m_attach[i] = MxSceneSprite::AddFrame(m_board, MxRes::kFrameInform01, kZMark, GetTilePosition(i), 0, 0.5f);
        m_attach[i]->setName("Attach_" + std::to_string(i));
        m_outMark[i] = MxSceneSprite::AddFrame(m_board, MxRes::kFrameInform01, kZMark, GetTilePosition(i), 0, 1.5f);
        m_outMark[i]->setName("OutMark_" + std::to_string(i));
    }
    for (int k = 0; k < MxPuzzleRule::BOX_SQUARES; ++k)
    {
        m_hint[k] = MxSceneSprite::AddPicture(m_board, kWallPicture, kZHint);
        m_hint[k]->setName("HintMarker_" + std::to_string(k));
        m_hint[k]->setColor(eng::Color3B(50, 50, 50));
        m_hint[k]->setVisible(false);
    }
}

// The array holds plain pointers to nodes the board owns. Each is nulled after removal, or AddTile
// would later try to remove a sprite that is gone.
void MxPuzzleBoardView::ClearTiles()
{
    for (eng::Sprite*& tile : m_placed)
    {
        if (tile)
            tile->removeFromParent(true);
        tile = nullptr;
    }
}

void MxPuzzleBoardView::ShowBoard(const MxPuzzleRule& rule)
{
    ClearTiles();
    for (int i = 0; i < MxPuzzleRule::TILE_COUNT; ++i)
    {
        const int value = rule.GetUnit(i);
        m_wall[i]->setOpacity(value == MxPuzzleRule::UNIT_WALL ? 255 : 0);
        // A square stores its seat plus one: value 1 is seat 0, while value 0 becomes -1 and gets
        // no tile.
        if (IsSeat(value - 1))
            AddTile(i, value - 1, false);
    }
}

void MxPuzzleBoardView::AddTile(int i, int seat, bool grow)
{
    if (i < 0 || i >= MxPuzzleRule::TILE_COUNT || !IsSeat(seat))
        return;
    // A tile already on the square is replaced, so two sprites never stack there.
    if (m_placed[i])
        m_placed[i]->removeFromParent(true);
    eng::Sprite* tile = MxSceneSprite::AddPicture(m_board, g_TilePicture[seat], kZTile);
    tile->setName("Tile_" + std::to_string(i));
    tile->setPosition(GetTilePosition(i));
    if (grow)
    {
        // Pops in from half again its size and settles on its square.
        tile->setScale(1.5f);
        tile->runAction(eng::ScaleTo::create(0.5f, 1.0f));
    }
    m_placed[i] = tile;
}

void MxPuzzleBoardView::ShowMarks(const MxPuzzleGame& game)
{
    const MxPuzzleRule& rule = game.GetRule();
    for (int i = 0; i < MxPuzzleRule::TILE_COUNT; ++i)
    {
        const int x = i % MxPuzzleRule::WIDTH;
        const int y = i / MxPuzzleRule::WIDTH;
        m_attach[i]->setOpacity(rule.GetTileBit(x, y) ? 255 : 0);
        const int seat = rule.GetUnit(i) - 1;
        // IsSeat comes first because empty squares and walls give no valid seat to ask IsOut about
        // or to index the colours with.
        const bool out = IsSeat(seat) && game.IsOut(seat);
        m_outMark[i]->setOpacity(out ? 255 : 0);
        if (out)
            m_outMark[i]->setColor(g_SeatColor[seat]);
    }
}

void MxPuzzleBoardView::ShowHint(const std::vector<int>& squares)
{
    // Markers are reused, so without hiding them first a shorter list would leave some of the
    // previous hint showing. Squares beyond BOX_SQUARES are ignored.
    HideHint();
    for (size_t k = 0; k < squares.size() && k < MxPuzzleRule::BOX_SQUARES; ++k)
    {
        m_hint[k]->setPosition(GetTilePosition(squares[k]));
        m_hint[k]->setVisible(true);
    }
}

void MxPuzzleBoardView::HideHint()
{
    for (eng::Sprite* hint : m_hint)
        if (hint)
            hint->setVisible(false);
}
