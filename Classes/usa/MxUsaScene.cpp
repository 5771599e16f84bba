/*
 * Runs the chess screen: touches and computer moves become moves on the rule board and in the
 * history, and the sprites follow. UnitSelctEffect fills the movable set; MoveUnit changes board
 * and history at once and starts the animation. Its callback, KilledUnit or MovedUnit, offers a
 * promotion and calls StartTurn, which looks for check and checkmate, or ends the game when a king
 * was taken. m_inputLock, m_promotionPending and m_finished hold back input in between. New game,
 * undo and loading redraw the whole position through RenewGameSprite.
 */
#include "usa/MxUsaScene.h"

#include "usa/MxUsaAi.h"
#include "usa/MxUsaSaveData.h"

#include "core/MxFactorySprite.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"
#include "usa/MxUsaPiecePicture.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "core/MxSharedResources.h"
#include "usa/MxUsaResources.h"

#include <cmath>
#include <string>

MX_REGISTER_SCENE(MxUsaScene, &MxUsaScene::newScene)

namespace {

const char* const kPieceSheet = MxUsaRes::kSheetChessPiece;
const char* const kTileSheet = MxRes::kSheetBoardTile;
const char* const kClick = MxRes::kSoundClick;
const char* const kTock = MxRes::kSoundTock;
const char* const kAlert = MxRes::kSoundAlert;
const char* const kPunch = MxRes::kSoundPunch;
// Distance to the left of the centre where the emblem of the side on turn comes to rest; the
// wreath stands above the same point.
const float kEmblemHome = 397.0f;
// The sides index the config arrays and the clocks. They must stay 0 and 1, because update finds
// the opponent as 1 - side.
const int kSideBlack = 0;
const int kSideWhite = 1;

const int kZSquare = 2; // under the grid overlay of the shared scene (drawn at 3)
const int kZLastMark = 4;
const int kZMark = 5;
const int kZRing = 13;
const int kZPiece = 14;
// One above the resting pieces, so a moving piece passes over them; KilledUnit and MovedUnit put
// it back to kZPiece.
const int kZMoving = 15;
const int kZBurst = 16;
const int kZHistory = 12;
const int kZCheck = 22;
const int kZMenu = 23;

// Pictures of the lighter squares, dealt out in turn by InitBoard, whose modulus of 6 must match
// the number of entries.
const char* const kSquarePictures[] = {
    MxUsaRes::kPictureTileStone02, MxUsaRes::kPictureTileStone03, MxUsaRes::kPictureTileStone04,
    MxUsaRes::kPictureTileStone05, MxUsaRes::kPictureTileStone06, MxUsaRes::kPictureTileStone07,
};

struct stPromotionButton
{
    const char* name;
    const char* normal;
    const char* press;
    void (MxUsaScene::*handler)();
};

// In the order of the menu and of the promotion choices.
const stPromotionButton g_PromotionButtons[] = {
    {"PromoteQueen", MxUsaRes::kPictureBtnQueenNormal, MxUsaRes::kPictureBtnQueenPress, &MxUsaScene::DoPromotionQueen},
    {"PromoteBishop", MxUsaRes::kPictureBtnBishopNormal, MxUsaRes::kPictureBtnBishopPress, &MxUsaScene::DoPromotionBishop},
    {"PromoteKnight", MxUsaRes::kPictureBtnKnightNormal, MxUsaRes::kPictureBtnKnightPress, &MxUsaScene::DoPromotionKnight},
    {"PromoteRook", MxUsaRes::kPictureBtnRookNormal, MxUsaRes::kPictureBtnRookPress, &MxUsaScene::DoPromotionRook},
};

stBoardConfig UsaConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxUsaRes::kSlotPrefix;
    config.ruleFile = MxUsaRes::kRuleFile;
    config.startTextId = "ID_CHESS_FIRST_TURN";
    config.hasBack = true;
    config.hasTimeLimit = true;
    config.emblemTravel = kEmblemHome;
    config.winPicture = MxRes::kFrameChessWin;
    config.clocksUnderShield = true;
    config.emblem[kSideBlack] = MxRes::kFrameBlackEmblem;
    config.emblem[kSideWhite] = MxRes::kFrameWhiteEmblem;
    config.turnTextId[kSideBlack] = "ID_TURN_IS_BLACK";
    config.turnTextId[kSideWhite] = "ID_TURN_IS_WHITE";
    config.sideKey[kSideBlack] = "black";
    config.sideKey[kSideWhite] = "white";
    config.computerKey = "usa";
    config.sheets = {kPieceSheet, kTileSheet};
    config.effects = {kAlert, kPunch};
    return config;
}

// Index of a piece code in m_piece: 16 gives 0, 32 (the black king) gives 16 and 47 gives 31.
// Other values, the empty tile 0 included, give -1, which must be tested before indexing.
int SlotIndex(int code)
{
    if (code >= 16 && code <= 47)
        return code - 16;
    return -1;
}

// Keeps the high nibble: 0x28, a black pawn, gives 0x20. An empty tile gives 0, which equals
// neither nation.
uint8_t NationOf(int code)
{
    return static_cast<uint8_t>(code & 0xF0);
}

bool IsKing(int code)
{
    return code == (MX_USA_WHITE | MX_USA_KING) || code == (MX_USA_BLACK | MX_USA_KING);
}

} // namespace

MxUsaScene::MxUsaScene() : MxBoardScene(UsaConfig()) {}

eng::Ptr<MxUsaScene> MxUsaScene::create()
{
    eng::Ptr<MxUsaScene> layer(new MxUsaScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxUsaScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

// False when the shared scene cannot be set up, and create then returns null. RenewGameSprite has
// to come after InitBoardScene because it moves sprites and marks that must exist by then.
bool MxUsaScene::Init()
{
    setName("MxUsaScene");
    m_rule.Reset();
    m_history.Reset();
    if (!InitBoardScene())
        return false;
    PlaceTextMenu();
    // There is no move to take back yet; StartGame and ReadSaveData enable the item.
    if (GetBackItem())
        GetBackItem()->setEnabled(false);
    RenewGameSprite(true);
    ShowSystemMessage(Text("ID_MSG_START_CLICK"), 1.0f, MSG_BLINK);
    return true;
}

// --- building

std::vector<eng::Rect> MxUsaScene::InitTilePositionAndGrid()
{
    // The cells are used in tile order, row by row from the lower left, so that cells[t],
    // m_tilePos[t] and GetTileAt mean the same tile. InitSprite reads m_tilePos, so this has to
    // run before it.
    const std::vector<eng::Rect> cells = LayOutCells(GetVisibleCenter(), MX_USA_WIDTH, MX_USA_WIDTH, kCell, kCell);
    const float side = kCell * MX_USA_WIDTH;
    m_board = eng::Rect(cells.front().minX(), cells.front().minY(), side, side);
    for (int t = 0; t < kTiles; ++t)
    {
        m_cellRect[t] = cells[static_cast<size_t>(t)];
        m_tilePos[t] = m_cellRect[t].center();
    }
    return cells;
}

void MxUsaScene::InitSprite()
{
    const eng::Vec2 c = GetVisibleCenter();
    InitBoard();
    for (int t = 0; t < kTiles; ++t)
    {
        // The marks are made once, fully transparent; later RenewMarks just changes their opacity.
        m_mark[t] = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable, kZMark, m_tilePos[t], 0);
        m_mark[t]->setName("Mark_" + std::to_string(t));
    }
    m_lastMark = MxSceneSprite::AddFrame(this, MxRes::kFrameMovable3, kZLastMark, m_tilePos[0], 255);
    m_lastMark->setName("LastMoveMarker");
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    m_lastMark->setVisible(false);
    m_selectRing = MxSceneSprite::AddFrame(this, MxRes::kFrameSelected, kZRing, m_tilePos[0], 0);
    m_selectRing->setName("SelectionRing");
    m_smoke = MxSceneSprite::AddFrame(this, MxRes::kFrameSmoke, kZBurst, m_tilePos[0], 0);
    m_smoke->setName("Smoke");
    m_collision = MxSceneSprite::AddFrame(this, MxRes::kFrameCollision, kZBurst, m_tilePos[0], 0);
    m_collision->setName("Collision");
    m_check = MxSceneSprite::AddFrame(this, MxUsaRes::kFrameCheck, kZCheck, c, 0);
    MxPictureText::stStyle sign;
    sign.size = 36.0f;
    sign.ink = eng::Color3B(255, 246, 214);
    sign.rim = eng::Color3B(58, 10, 0);
    sign.margin = 14.0f;
    MxPictureText::Add(m_check, Text("ID_CHESS_CHECK"), sign, "CheckWords");
    m_check->setName("CheckPicture");
    m_checkmate = MxSceneSprite::AddFrame(this, MxUsaRes::kFrameCheckmate, kZCheck, c, 0);
    sign.size = 40.0f;
    sign.offset = eng::Vec2(0.0f, -13.0f); // on the plate, under the crown
    sign.room = 70.0f;
    MxPictureText::Add(m_checkmate, Text("ID_CHESS_CHECKMATE"), sign, "CheckmateWords");
    m_checkmate->setName("CheckmatePicture");
    InitPieces();
    // Above the text menu: the left column is taken by the captured rows, emblems and clocks.
    m_turnLines.Init(this, eng::Vec2(c.x + 355.0f, c.y + 280.0f), kZHistory);
    InitPromotionMenu();

    // The chess wreath stands above the emblems.
    if (eng::Sprite* win = GetWinPicture())
    {
        win->setPosition(c.x - kEmblemHome, c.y + 180.0f);
        win->setScale(0.8f);
    }
}

// Squares with an even x + y get the first stone picture, tinted dark. The others run through the
// six pictures column by column: (0,1), (0,3), (0,5), (0,7), (1,0) and (1,2) take entries 0 to 5,
// and (1,4) starts again at 0.
void MxUsaScene::InitBoard()
{
    int cycle = 0;
    for (int x = 0; x < MX_USA_WIDTH; ++x)
        for (int y = 0; y < MX_USA_WIDTH; ++y)
        {
            const bool dark = ((x + y) & 1) == 0;
            const char* picture = dark ? MxUsaRes::kPictureTileStone01 : kSquarePictures[cycle++ % 6];
            eng::Ptr<eng::Sprite> square = eng::Sprite::create(picture);
            // Without its picture a square is not drawn, but its tile still works, since touches
            // are worked out from m_board and not from these sprites.
            if (!square)
                continue;
            const int t = x + MX_USA_WIDTH * y;
            square->setName("Square_" + std::to_string(t));
            square->setPosition(m_tilePos[t]);
            if (dark)
                square->setColor(eng::Color3B(100, 100, 100));
            addChild(square, kZSquare);
        }
}

// Makes one sprite for each piece code, and the piece keeps it for the whole game: a captured
// piece is moved to its row, and a promoted pawn gets another picture. All start on tile 0 until
// RenewGameSprite places them.
void MxUsaScene::InitPieces()
{
    for (int i = 0; i < kPieces; ++i)
    {
        const int code = 16 + i;
        m_piece[i] = MxSceneSprite::AddFrame(this, MxUsaPiecePicture::GetName(code), kZPiece, m_tilePos[0], 255);
        m_piece[i]->setTag(code);
        // Named by code, so a script can follow each piece.
        m_piece[i]->setName("Piece_" + std::to_string(code));
    }
}

// The menu is built hidden and disabled. DoPromotion takes its enabled state as the sign that a
// choice is open, so both must be switched through ShowPromotionMenu.
void MxUsaScene::InitPromotionMenu()
{
    auto menu = eng::Menu::create();
    menu->setName("PromotionMenu");
    for (const stPromotionButton& button : g_PromotionButtons)
    {
        // The member pointer is copied into the lambda, which calls it on this scene when the
        // button is pressed.
        auto handler = button.handler;
        eng::Ptr<eng::MenuItemImage> item = eng::MenuItemImage::create(
            button.normal, button.press, std::string(), [this, handler](eng::MenuItem*) { (this->*handler)(); });
        if (!item)
            continue;
        item->setName(button.name);
        menu->addItem(item);
    }
    menu->alignItemsHorizontally(20.0f);
    menu->setPosition(GetVisibleCenter());
    menu->setVisible(false);
    menu->setEnabled(false);
    addChild(menu, kZMenu);
    m_promotionMenu = menu.get();
}

// Finds the shared scene's menu by name. Without one m_textMenu is null, which ShowPromotionMenu
// allows for.
void MxUsaScene::PlaceTextMenu()
{
    m_textMenu = dynamic_cast<eng::Menu*>(getChildByName("TextMenu"));
    if (!m_textMenu)
        return;
    const eng::Vec2 c = GetVisibleCenter();
    m_textMenu->alignItemsVertically(40.0f);
    m_textMenu->setPosition(c.x + 400.0f, c.y + 60.0f);
    m_textMenu->setLocalZOrder(kZMenu);
}

// --- sides

int MxUsaScene::GetTurnSide() const
{
    return m_history.GetTurnNation() == MX_USA_WHITE ? kSideWhite : kSideBlack;
}

int MxUsaScene::GetWinnerCode(int side) const
{
    return side == kSideWhite ? MX_USA_WHITE : MX_USA_BLACK;
}

// Gives -1 for a code of neither nation; FinishWin then moves no emblem.
int MxUsaScene::GetWinnerSide(int winner) const
{
    if (winner == MX_USA_WHITE)
        return kSideWhite;
    if (winner == MX_USA_BLACK)
        return kSideBlack;
    return -1;
}

// --- pieces on the screen

eng::Sprite* MxUsaScene::GetPieceSprite(int code) const
{
    const int slot = SlotIndex(code);
    return slot < 0 ? nullptr : m_piece[slot];
}

// The code chooses the sprite and its rotation, while the picture may be that of another piece.
// The white pawn 0x18 promoted to the queen 0x11 keeps its own sprite and code and just shows the
// queen's picture.
void MxUsaScene::SetPiecePicture(int code, const char* picture)
{
    eng::Sprite* sprite = GetPieceSprite(code);
    if (!sprite || !picture)
        return;
    sprite->setSpriteFrame(picture);
    sprite->setRotation(MxUsaPiecePicture::IsTurned(code) ? 180.0f : 0.0f);
    sprite->setLocalZOrder(kZPiece);
}

// The rule is what tells which pawns wear another picture, so this has to run before m_rule.Reset.
void MxUsaScene::RestorePawnPictures()
{
    for (int code = 16; code <= 47; ++code)
        if (MxUsaRule::IsPawn(code) && m_rule.GetPawnPromotion(code) != 0)
            SetPiecePicture(code, MxUsaPiecePicture::GetName(code));
}

// Lays the captured pieces out at half size in rows of five, white ones from 250 above the centre
// and black ones from 160. The eighth white piece has i = 7, so column 2 and row 1: x is c.x - 418
// and y is c.y + 224. Codes without a sprite leave no gap, because i counts placed pieces.
void MxUsaScene::LayoutCapturedUnits()
{
    const eng::Vec2 c = GetVisibleCenter();
    const std::vector<uint8_t>* lists[2] = {&m_history.GetCapturedWhite(), &m_history.GetCapturedBlack()};
    const float top[2] = {250.0f, 160.0f};
    for (int colour = 0; colour < 2; ++colour)
    {
        int i = 0;
        for (uint8_t code : *lists[colour])
        {
            eng::Sprite* sprite = GetPieceSprite(code);
            if (!sprite)
                continue;
            sprite->stopAllActions();
            sprite->setVisible(true);
            sprite->setOpacity(255);
            sprite->setScale(0.5f);
            sprite->setLocalZOrder(kZPiece);
            sprite->setPosition(c.x - 482.0f + 32.0f * static_cast<float>(i % 5),
                                c.y + top[colour] - 26.0f * static_cast<float>(i / 5));
            ++i;
        }
    }
}

// Makes the screen agree with the rule and the history. With reset it first returns both to the
// start; without it the caller must already have put them into the wanted position. Running
// actions are stopped, so a sprite caught in mid-move lands on its tile.
void MxUsaScene::RenewGameSprite(bool reset)
{
    LayoutCapturedUnits();
    if (reset)
    {
        // Has to come before the Reset below, while the rule still knows the promotions.
        RestorePawnPictures();
        m_rule.Reset();
        m_history.Reset();
        m_lastMark->setVisible(false);
    }
    bool placed[kPieces] = {};
    for (int t = 0; t < kTiles; ++t)
    {
        const int slot = SlotIndex(m_rule.GetUnit(t));
        if (slot < 0)
            continue;
        eng::Sprite* sprite = m_piece[slot];
        sprite->stopAllActions();
        sprite->setVisible(true);
        sprite->setOpacity(255);
        sprite->setPosition(m_tilePos[t]);
        sprite->setScale(1.0f);
        sprite->setColor(eng::Color3B::white());
        sprite->setRotation(MxUsaPiecePicture::IsTurned(16 + slot) ? 180.0f : 0.0f);
        sprite->setLocalZOrder(kZPiece);
        placed[slot] = true;
    }
    // Off the board: captured pieces go to their rows, anything else is not shown.
    for (int slot = 0; slot < kPieces; ++slot)
        if (!placed[slot])
        {
            m_piece[slot]->stopAllActions();
            m_piece[slot]->setVisible(false);
        }
    // The loop above has hidden the captured pieces too; this call shows them again, so it has to
    // follow that loop.
    LayoutCapturedUnits();
    m_turnLines.Renew(m_history);
    // Also judges check and checkmate for the restored position, so a taken-back or loaded game
    // may show the check picture or end again.
    StartTurn(false);
    ClearSelection();
    RenewMarks();
}

// Selection, pass tile and movable set belong together and are dropped together. MoveUnit still
// needs m_passTile, so this must not run between selecting a piece and moving it.
void MxUsaScene::ClearSelection()
{
    m_selected = MX_USA_NO_TILE;
    m_passTile = MX_USA_NO_TILE;
    m_rule.SetTileBitAllOff();
    m_selectRing->stopAllActions();
    m_selectRing->setOpacity(0);
}

// Draws the movable set as it stands, so it has to be called again after the set has changed.
void MxUsaScene::RenewMarks()
{
    for (int t = 0; t < kTiles; ++t)
        m_mark[t]->setOpacity(m_rule.IsEnableMove(t) ? 150 : 0);
}

// --- touches

int MxUsaScene::GetTileAt(const eng::Vec2& at) const
{
    // The left and lower edges belong to the board, the right and upper ones do not; a touch
    // exactly on maxX would otherwise give column 8.
    if (at.x < m_board.minX() || at.y < m_board.minY() || at.x >= m_board.maxX() || at.y >= m_board.maxY())
        return -1;
    // A touch 2.5 cells to the right and 1.2 cells up gives x = 2 and y = 1, which is tile 10.
    const int x = static_cast<int>((at.x - m_board.minX()) / kCell);
    const int y = static_cast<int>((at.y - m_board.minY()) / kCell);
    if (x < 0 || y < 0 || x >= MX_USA_WIDTH || y >= MX_USA_WIDTH)
        return -1;
    return x + MX_USA_WIDTH * y;
}

// Accepts a target of the selected piece, an empty tile or a piece of the side on turn. The target
// test comes first, because a capture touches an enemy piece, which the second test would turn
// down. Any other enemy piece shows the lock sign and leaves the selection as it is.
bool MxUsaScene::IsEnableClick(int tile)
{
    if (tile < 0 || tile >= kTiles)
        return false;
    if (m_selected != MX_USA_NO_TILE && m_rule.IsEnableMove(tile))
        return true;
    const uint8_t code = m_rule.GetUnit(tile);
    if (code == 0 || NationOf(code) == m_history.GetTurnNation())
        return true;
    ShowLockSign(m_tilePos[tile]);
    return false;
}

void MxUsaScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    // Input waits while a piece is moving, a dialog or promotion choice is open, or the game is
    // not running. The rule is also asked for both kings, since without one there is nothing left
    // to play for.
    if (m_inputLock || !IsStarted() || IsDialogOpen() || m_promotionPending || m_finished || !m_rule.IsLiveKings())
        return;
    if (IsWinPictureBright())
        return;
    const int tile = GetTileAt(at);
    if (tile < 0)
    {
        // A touch beside the board keeps the current selection.
        RenewMarks();
        return;
    }
    if (!IsEnableClick(tile))
        return;
    m_selectRing->stopAllActions();
    m_selectRing->setOpacity(0);
    // A tile outside the movable set starts a new selection, so touching another own piece changes
    // to it and touching an empty tile drops the selection.
    if (m_selected == MX_USA_NO_TILE || !m_rule.IsEnableMove(tile))
        UnitSelctEffect(tile);
    else
        MoveUnit(m_selected, tile);
    RenewMarks();
}

// Selects the piece on the tile and fills the rule's enemy-attack and movable sets for it. An
// empty tile clears the selection instead. The nation is not tested here; for touches
// IsEnableClick has done that.
void MxUsaScene::UnitSelctEffect(int tile)
{
    if (!m_rule.IsExistUnit(tile))
    {
        ClearSelection();
        return;
    }
    m_selected = tile;
    m_rule.CheckMovableTileForEnemy(tile);
    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    // The pass tile comes from the last move: a white pawn's double step from 12 to 28 gives 28,
    // other moves give 255. It is kept in m_passTile because PlayTurn needs the same value when
    // the piece moves.
    m_passTile = last ? m_rule.GetPassTile(*last) : static_cast<uint8_t>(MX_USA_NO_TILE);
    m_rule.CheckMovableTile(tile, m_passTile);

    m_selectRing->stopAllActions();
    m_selectRing->setPosition(m_tilePos[tile]);
    m_selectRing->setOpacity(255);
    m_selectRing->setScale(1.3f);
    m_selectRing->setRotation(0.0f);
    m_selectRing->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
    // Pulses between 1.3 and 1.56 in two seconds while the other action turns the ring.
    m_selectRing->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.3f * 1.2f), eng::ScaleTo::create(1.0f, 1.3f))));
}

// --- moves

void MxUsaScene::MoveUnit(int from, int to)
{
    MxUsaHistory::stElement element;
    // PlayTurn makes the whole move on the rule board, so from here on the board is ahead of the
    // sprites. A refused move leaves before the lock is set or the history changed.
    if (!m_rule.PlayTurn(from, to, m_passTile, element))
        return;
    eng::Sprite* sprite = GetPieceSprite(element.GetUnit());
    if (!sprite)
        return;
    sprite->stopAllActions();
    sprite->setLocalZOrder(kZMoving);
    // Released by the callback at the end of the animation; until then touches, undo and computer
    // moves are turned away.
    m_inputLock = true;
    SetMoving(true);
    // The entry has to be in the history before the callback runs, because KilledUnit and
    // MovedUnit read the move from there.
    m_history.PushBackTurn(element);
    m_turnLines.Renew(m_history);
    m_selected = MX_USA_NO_TILE;

    // A pawn taken in passing is recorded as the extra code and not as the died piece, so that
    // move ends in MovedUnit.
    const bool capture = element.GetDied() != 0;
    // The two scale steps of 0.25 seconds fill the 0.5 seconds of the move, so the piece is back
    // at normal size when it lands and the callback starts.
    sprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.5f, m_tilePos[to]),
                           eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.5f), eng::ScaleTo::create(0.25f, 1.0f))),
        eng::CallFunc::create([this, capture] {
            if (capture)
                KilledUnit();
            else
                MovedUnit();
        })));

    uint8_t rookFrom = 0;
    uint8_t rookTo = 0;
    // In a castling move the extra code names the rook, which slides along with the king in the
    // same half second. The rule board already has it on rookTo.
    if (m_rule.GetCastlingRook(element.GetUnit(), from, to, rookFrom, rookTo))
        if (eng::Sprite* rook = GetPieceSprite(element.GetExtra()))
        {
            rook->stopAllActions();
            rook->runAction(eng::MoveTo::create(0.5f, m_tilePos[rookTo]));
        }
}

// growth multiplies the starting scale: 1.0 with 3.0 ends at 3.0, and 2.0 with 2.0 ends at 4.0.
// Stopping the old actions first lets one sprite serve bursts that follow each other quickly.
void MxUsaScene::PlayBurst(eng::Sprite* burst, const eng::Vec2& at, float scale, float growth)
{
    burst->stopAllActions();
    burst->setPosition(at);
    burst->setScale(scale);
    burst->setOpacity(255);
    burst->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, growth), eng::FadeOut::create(0.5f)));
}

// Ends the animation of a capture. The lock is released before the early return, so the board
// cannot stay blocked when the history is empty.
void MxUsaScene::KilledUnit()
{
    m_inputLock = false;
    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
        return;
    // Works on a copy, so the entry stays usable whatever the calls below do to the history.
    const MxUsaHistory::stElement element = *last;
    PlayEffect(kPunch);
    PlayBurst(m_collision, m_tilePos[element.GetTo()], 1.0f, 3.0f);
    if (eng::Sprite* sprite = GetPieceSprite(element.GetUnit()))
        sprite->setLocalZOrder(kZPiece);
    LayoutCapturedUnits();
    // A taken king ends the game here, before StartTurn would hand the turn to a side that has no
    // king.
    if (IsKing(element.GetDied()))
    {
        WinEvent(NationOf(element.GetUnit()));
        return;
    }
    StartTurn(true);
    if (m_rule.IsPawnPromotion(element.GetTo()))
        OfferPromotion();
}

// Ends the animation of a move without a died piece, which includes castling and capture in
// passing. Like KilledUnit it frees the input first and then reads the move from the history.
void MxUsaScene::MovedUnit()
{
    m_inputLock = false;
    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
        return;
    const MxUsaHistory::stElement element = *last;
    PlayEffect(kTock);
    PlayBurst(m_smoke, m_tilePos[element.GetTo()], 2.0f, 2.0f);
    if (eng::Sprite* sprite = GetPieceSprite(element.GetUnit()))
        sprite->setLocalZOrder(kZPiece);
    if (m_rule.IsPawnPromotion(element.GetTo()))
        OfferPromotion();
    // The pawn taken in passing left the board with the move; now it joins the captured row.
    if (MxUsaRule::IsPawn(element.GetUnit()) && MxUsaRule::IsPawn(element.GetExtra()))
        LayoutCapturedUnits();
    StartTurn(true);
}

// --- promotion

void MxUsaScene::ShowPromotionMenu(bool show)
{
    // The flag and both menus change together: while the choice is open, touches, undo and new
    // computer moves are refused and the text menu is disabled.
    m_promotionPending = show;
    m_promotionMenu->setVisible(show);
    m_promotionMenu->setEnabled(show);
    if (m_textMenu)
        m_textMenu->setEnabled(!show);
}

// Carries out a choice from a menu button or, through OfferPromotion, from the computer.
// Afterwards the rule holds the promotion, the history entry holds the new code, and the pawn's
// sprite shows the new picture.
void MxUsaScene::DoPromotion(int choice)
{
    PlayEffect(kClick);
    // Ignores a call that comes while no choice is open.
    if (!m_promotionMenu->isEnabled())
        return;
    ShowPromotionMenu(false);
    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
        return;
    const int code = last->GetUnit();
    // Gives 0 when no promotion is pending on that tile; history and picture then stay as they
    // were.
    const uint8_t newCode = m_rule.PromotePawn(last->GetTo(), choice);
    if (newCode == 0)
        return;
    // Undo, saving and loading learn of the promotion from this extra code.
    m_history.SetLastTurnExtra(newCode);
    SetPiecePicture(code, MxUsaPiecePicture::GetName(newCode));
}

// The menu is opened for the computer too, because DoPromotion demands an enabled menu; it is
// closed again within the same call.
void MxUsaScene::OfferPromotion()
{
    ShowPromotionMenu(true);
    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    if (last && IsComputerSide(NationOf(last->GetUnit()) == MX_USA_WHITE ? kSideWhite : kSideBlack))
        DoPromotion(m_computerPromotion);
}

// --- the computer's side

MxComputerSearch::Job MxUsaScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    // With the game over, a promotion open or a king gone there is nothing to search, and an empty
    // job is returned.
    if (m_finished || m_promotionPending || !m_rule.IsLiveKings())
        return {};
    const stMxAiLimits limits = MxComputerSearch::AdjustLimits(MxUsaAi::GetLimits(level));
    budgetSeconds = MxComputerSearch::GetBudgetSeconds(limits);
    // Shared ownership keeps the search object alive as long as the job exists. The job captures
    // this pointer and copies of the limits and the seed, but not the scene itself.
    auto ai = std::make_shared<MxUsaAi>();
    ai->SetPosition(m_rule, m_history);
    const uint32_t seed = MxComputerSearch::NextSeed();
    return [ai, limits, seed](const std::atomic<bool>& cancel) {
        MxUsaAi::stMove move;
        if (!ai->Search(limits, seed, &cancel, move))
            return MxComputerSearch::Move();
        return MxComputerSearch::Move{move.from, move.to, move.promotion};
    };
}

void MxUsaScene::PlayComputerMove(const MxComputerSearch::Move& codes)
{
    // The codes are from, to and promotion choice. The flags are asked again because the scene may
    // have changed since the job was made.
    if (codes.size() != 3 || m_inputLock || m_promotionPending || m_finished)
        return;
    // The touches' path: select the piece, then its square.
    UnitSelctEffect(codes[0]);
    // The selection works out the movable set on the present board, so a move that no longer fits
    // it is dropped.
    if (m_selected != codes[0] || !m_rule.IsEnableMove(codes[1]))
    {
        ClearSelection();
        return;
    }
    // Stored before the move starts, because OfferPromotion uses it once the animation has ended.
    m_computerPromotion = codes[2];
    m_selectRing->stopAllActions();
    m_selectRing->setOpacity(0);
    MoveUnit(codes[0], codes[1]);
    RenewMarks();
}

// --- turns

void MxUsaScene::StartTurn(bool announce)
{
    if (eng::Sprite* shield = MxFactorySprite::GetInstance()->GetSprite(MxRes::kFrameShield))
    {
        shield->stopAllActions();
        shield->setRotation3D(eng::Vec3(0.0f, 180.0f, 0.0f));
    }
    NextTurnEvent(announce);
    RunEmblemRise(GetTurnSide());
    ClearSelection();
    RenewMarks();

    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    // Without a last move, as in a new game, there is no check to look for. Otherwise the side
    // that has just moved is tested for an attack on the other king.
    if (!last || !IsAttackEnemyKing())
        return;
    const uint8_t mover = NationOf(last->GetUnit());
    // The rule is given the tile where the last move ended. Checkmate ends the game at once,
    // without the king being taken.
    if (IsCheckmate(last->GetTo()))
    {
        ShowCheckPicture(m_checkmate);
        WinEvent(mover);
        return;
    }
    ShowCheckPicture(m_check);
    PlayEffect(kAlert);
}

// Lets the emblem of the side on turn rise from its king to its resting place. Fading out and in
// takes one second, as do growing and then moving, so TurnChageFinish is called after about one
// second.
void MxUsaScene::RunEmblemRise(int side)
{
    eng::Sprite* emblem = MxFactorySprite::GetInstance()->GetSprite(GetConfig().emblem[side].c_str());
    if (!emblem)
        return;
    const eng::Vec2 c = GetVisibleCenter();
    const uint8_t king = (side == kSideWhite ? MX_USA_WHITE : MX_USA_BLACK) | MX_USA_KING;
    const eng::Sprite* kingSprite = GetPieceSprite(king);
    // GetPos giving 0 does not by itself tell whether the king stands on tile 0, so that tile is
    // looked at directly. Without a king on the board the emblem starts at its resting place.
    const bool onBoard = m_rule.GetPos(king) != 0 || m_rule.GetUnit(0) == king;
    emblem->stopAllActions();
    emblem->setOpacity(255);
    emblem->setScale(0.2f);
    emblem->setPosition(onBoard && kingSprite ? kingSprite->getPosition() : eng::Vec2(c.x - kEmblemHome, c.y));
    emblem->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)),
                           eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.8f),
                                                 eng::MoveTo::create(0.5f, eng::Vec2(c.x - kEmblemHome, c.y)))),
        eng::CallFunc::create([this] { TurnChageFinish(); })));
}

void MxUsaScene::ShowCheckPicture(eng::Sprite* picture)
{
    picture->stopAllActions();
    picture->setScale(1.0f);
    picture->setOpacity(255);
    picture->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.5f), eng::ScaleTo::create(0.3f, 1.0f),
                                             eng::DelayTime::create(2.0f), eng::FadeOut::create(1.0f)));
}

// Puts the marker on the destination of the last move and hides it when the history is empty, as
// after taking back the first move.
void MxUsaScene::RenewLastMoveMarker()
{
    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    const eng::Sprite* sprite = last ? GetPieceSprite(last->GetUnit()) : nullptr;
    if (!sprite)
    {
        m_lastMark->setVisible(false);
        return;
    }
    // The moving sprite may still be on its way: the marker goes where it lands.
    m_lastMark->setPosition(m_tilePos[last->GetTo()]);
    m_lastMark->setOpacity(255);
    m_lastMark->setVisible(true);
}

bool MxUsaScene::IsAttackEnemyKing()
{
    const MxUsaHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
        return false;
    return m_rule.IsAttackEnemyKing(NationOf(last->GetUnit()));
}

bool MxUsaScene::IsCheckmate(int pos)
{
    return m_rule.IsCheckmate(pos);
}

bool MxUsaScene::IsEscapeKing(int nation, int kingCode)
{
    return m_rule.IsEscapeKing(nation, kingCode);
}

// --- the end

void MxUsaScene::WinEvent(int nation)
{
    // Also the shared clock's time-out: the side to move has lost.
    MxBoardScene::WinEvent(nation);
    // The shared scene's part runs first; FinishWin then marks this game as over and sends the
    // emblem to the wreath.
    FinishWin(nation);
}

// m_finished holds back touches, computer moves and the time check in update until a new game, an
// undo or a load clears it.
void MxUsaScene::FinishWin(int nation)
{
    m_finished = true;
    const int side = GetWinnerSide(nation);
    eng::Sprite* win = GetWinPicture();
    if (side >= 0 && win)
        if (eng::Sprite* emblem = MxFactorySprite::GetInstance()->GetSprite(GetConfig().emblem[side].c_str()))
        {
            emblem->stopAllActions();
            emblem->setOpacity(255);
            emblem->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, win->getPosition()),
                                                    eng::DelayTime::create(2.5f), eng::FadeOut::create(1.0f)));
        }
    ClearSelection();
    RenewMarks();
}

// Notices the frame in which a clock runs out. Side and remaining time are read before the shared
// update, which may change both; hadTime keeps a clock that was already empty from ending the
// game. With side 0 (black) out of time, 1 - side makes white the winner.
void MxUsaScene::update(float dt)
{
    MxBoardTimeLimit& clock = GetTimeLimit();
    const int side = GetTurnSide();
    const bool hadTime = clock.GetRemain(side) > 0.0f || clock.GetCountdown(side) > 0.0f;
    MxBoardScene::update(dt);
    // Out of its time with no countdown to fall back on: lost as well.
    if (hadTime && clock.GetRemain(side) <= 0.0f && clock.GetCountdown(side) <= 0.0f && !m_finished)
        WinEvent(GetWinnerCode(1 - side));
}

// --- start, restart, undo

void MxUsaScene::StartGame()
{
    if (GetBackItem())
        GetBackItem()->setEnabled(true);
}

// Returns from any state to the start, so it closes an open promotion choice and clears the lock
// that an interrupted move would have left behind.
void MxUsaScene::ResetGame()
{
    if (GetBackItem())
        GetBackItem()->setEnabled(false);
    ShowPromotionMenu(false);
    m_inputLock = false;
    m_finished = false;
    HideWinPicture();
    // A check sign may still be in its animation, which would bring it back; its actions are
    // stopped before it is made transparent.
    for (eng::Sprite* picture : {m_check, m_checkmate})
    {
        picture->stopAllActions();
        picture->setOpacity(0);
    }
    RenewGameSprite(true);
}

// Undo waits for a running move and for an open promotion choice. UndoTurns gets UndoOne as the
// single step, which reports false once the history is empty.
void MxUsaScene::DoBack()
{
    PlayEffect(kClick);
    if (m_inputLock || m_promotionPending)
        return;
    UndoTurns([this] { return UndoOne(); });
}

bool MxUsaScene::UndoOne()
{
    MxUsaHistory::stElement element;
    if (!m_history.PopBackTurn(element))
        return false;
    const uint8_t unit = element.GetUnit();
    const uint8_t extra = element.GetExtra();
    // A pawn's extra code is either a pawn taken in passing or the piece it became. Only the
    // second case changed its picture, so only then is the pawn's own picture restored.
    if (MxUsaRule::IsPawn(unit) && extra != 0 && !MxUsaRule::IsPawn(extra))
        SetPiecePicture(unit, MxUsaPiecePicture::GetName(unit));
    m_rule.UndoTurn(element);
    RenewAfterUndo();
    return true;
}

// The flags are cleared before the redraw and not after it, because RenewGameSprite judges the
// position again and may set m_finished for a checkmate.
void MxUsaScene::RenewAfterUndo()
{
    m_finished = false;
    m_inputLock = false;
    HideWinPicture();
    RenewGameSprite(false);
}

// --- saved games

void MxUsaScene::WriteSaveData(eng::ValueMap& values) const
{
    // Writes the board as 64 codes in tile order and the history as one integer per turn, oldest
    // first. The key names must stay the same as those used by ReadSaveData and MxUsaSaveData.
    eng::ValueVector tiles;
    for (int t = 0; t < kTiles; ++t)
        tiles.emplace_back(static_cast<int>(m_rule.GetUnit(t)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElement(n)->ToInteger());
    values["turn"] = eng::Value(turns);
}

// Reads into a temporary object and keeps just the verdict and the error text, so the game in play
// is not touched.
bool MxUsaScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    return MxUsaSaveData().Read(data, error);
}

// Rebuilds the game in three steps: the history, then the move counters and promotions from its
// entries, and the board last. Pictures of pawns promoted in the game being replaced are restored
// first, while the old rule still knows them.
void MxUsaScene::ReadSaveData(const eng::ValueMap& values)
{
    if (GetBackItem())
        GetBackItem()->setEnabled(true);
    ShowPromotionMenu(false);
    RestorePawnPictures();
    m_rule.Reset();
    m_history.Reset();

    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
            m_history.PushBackTurn(MxUsaHistory::stElement::FromInteger(turn.asInt()));
    // ReplayTurn leaves the board alone, so the order of play is enough to rebuild counters and
    // promotions. A pawn that was promoted gets its picture back here, as its code on the board
    // remains that of the pawn.
    for (int n = 0; n < m_history.GetCount(); ++n)
    {
        const MxUsaHistory::stElement& element = *m_history.GetTurnElement(n);
        m_rule.ReplayTurn(element);
        const uint8_t unit = element.GetUnit();
        if (MxUsaRule::IsPawn(unit) && m_rule.GetPawnPromotion(unit) != 0)
            SetPiecePicture(unit, MxUsaPiecePicture::GetName(m_rule.GetPawnPromotion(unit)));
    }

    auto tiles = values.find("tile");
    if (tiles != values.end() && tiles->second.getType() == eng::Value::Type::Vector)
    {
        std::vector<int> units;
        for (const eng::Value& unit : tiles->second.asValueVector())
            units.push_back(unit.asInt());
        m_rule.SetTileUnit(units);
    }
    HideWinPicture();
    // Cleared before the redraw, which may find a checkmate in the loaded position and set
    // m_finished again.
    m_finished = false;
    m_inputLock = false;
    RenewGameSprite(false);
    // Saved while the choice was open: the pawn still waits for it.
    if (const MxUsaHistory::stElement* last = m_history.GetLastTurnElement())
        if (m_rule.IsPawnPromotion(last->GetTo()))
            ShowPromotionMenu(true);
}
