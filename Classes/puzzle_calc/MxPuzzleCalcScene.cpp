/*
 * Runs the calculation puzzle on screen: draws the board, turns touches into swaps and animates
 * them. m_game changes first and the picture follows it. A number label belongs to a tile, named
 * by its solution cell, and travels with it from place to place. A swap goes from OnTouchEnded
 * through MoveTile to MovedFinish, which judges the results, ends the busy state and shows or
 * hides the end mark; new puzzles, loaded ones and giving up finish there too. Before m_game is
 * replaced, the labels of the old puzzle have to be reset.
 */
#include "puzzle_calc/MxPuzzleCalcScene.h"

#include "core/MxOption.h"
#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "scene/MxModalLayer.h"
#include "scene/MxSceneLayout.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"
#include "puzzle_calc/MxPuzzleCalcStartDlg.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "core/MxSharedResources.h"
#include "puzzle_calc/MxPuzzleCalcResources.h"

#include <cstdio>

MX_REGISTER_SCENE(MxPuzzleCalcScene, &MxPuzzleCalcScene::newScene)

namespace {

const char* const kLayoutFile = MxPuzzleCalcRes::kLayout;
const char* const kBoardSheet = MxRes::kSheetBoardTile;
const char* const kCellFont = MxRes::kBitmapFontBoundsTestFont;
const char* const kFont = "Arial";
const char* const kSlotPrefix = MxPuzzleCalcRes::kSlotPrefix;
const char* const kRuleFile = MxPuzzleCalcRes::kRuleFile;
const char* const kBlockPicture = MxPuzzleCalcRes::kPictureTILE45;
const char* const kMarkerPicture = MxPuzzleCalcRes::kPictureTILE45Crash;
const char* const kClick = MxRes::kSoundClick;
const char* const kTock = MxRes::kSoundTock;
const char* const kWin = MxRes::kSoundWin;

// Blocks are laid out from a corner 300 left of and below this point, (212, 0); cell 0 lies 50
// further in on both axes, at (262, 50).
const eng::Vec2 kDesignCentre(512.0f, 300.0f);
// Number places are two cells, so 100 units, apart. As a touch must be nearer than 50, it can't
// hit two tiles, and the search in OnTouchEnded may stop at its first hit.
const float kTouchReach = 50.0f;
const float kMoveSeconds = 0.5f;

// These orders compare only between children of the same parent: kZGui ranks the button layer
// within the layout, kZGaveUp counts inside that layer, and tiles, markers and smoke are ranked
// within the board layer.
const int kZBackground = 2;
const int kZBlock = 4;
const int kZDecoration = 4;
const int kZMarker = 5;
const int kZGaveUp = 6;
const int kZGridTint = 7;
const int kZSmoke = 10;
const int kZCellOther = 11;
const int kZCellNumber = 12;
const int kZRaised = 13;
const int kZSelect = 15;
const int kZGameOver = 18;
const int kZGui = 20;
const int kZMessage = 25;
const int kZIndicator = 26;

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsResult(int c)
{
    return c == 'x' || c == 'y';
}

// Number places of the largest template: even columns 0..8, even rows 2..10.
bool IsNumberPlace(int i)
{
    // Cell 28 has column 28 % 12 = 4 and row 28 / 12 = 2, so it is a number place; cell 4 lies in
    // row 0 and is not.
    const int column = i % MxPuzzleCalcRule::WIDTH;
    const int row = i / MxPuzzleCalcRule::WIDTH;
    return column % 2 == 0 && column <= 8 && row % 2 == 0 && row >= 2 && row <= 10;
}

struct stButton
{
    const char* path;
    void (MxPuzzleCalcScene::*handler)();
};

// ButtonTouch rebuilds the path as "LayerGui/" plus the button's name, so an entry works only for
// a button directly in that layer whose name is the last part of its path.
const stButton g_Buttons[] = {
    {"LayerGui/ButtonRule", &MxPuzzleCalcScene::DoRuleDesc},   {"LayerGui/ButtonMute", &MxPuzzleCalcScene::DoMute},
    {"LayerGui/ButtonToMain", &MxPuzzleCalcScene::DoToMain},   {"LayerGui/ButtonRestart", &MxPuzzleCalcScene::DoReStart},
    {"LayerGui/ButtonSave", &MxPuzzleCalcScene::DoSave},       {"LayerGui/ButtonLoad", &MxPuzzleCalcScene::DoLoad},
    {"LayerGui/ButtonView", &MxPuzzleCalcScene::DoView},
};

} // namespace

eng::Ptr<MxPuzzleCalcScene> MxPuzzleCalcScene::create()
{
    eng::Ptr<MxPuzzleCalcScene> layer(new MxPuzzleCalcScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxPuzzleCalcScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

MxPuzzleCalcScene::MxPuzzleCalcScene() : MxGameScene(MakeConfig()) {}

// Called while the base class is still waiting to be constructed, so it may use constants but no
// member of the scene.
stGameSceneConfig MxPuzzleCalcScene::MakeConfig()
{
    stGameSceneConfig config;
    config.slotPrefix = kSlotPrefix;
    config.ruleFile = kRuleFile;
    config.sheets = {kBoardSheet};
    config.effects = {kClick, kTock, kWin};
    config.swallowTouches = true;
    // Level, in lines wrapped to the green strip right of the board (white on dark green).
    config.messageOffset = eng::Vec2(416.0f, 40.0f);
    config.messageRotation = 0.0f;
    config.messageWidth = 176.0f;
    return config;
}

bool MxPuzzleCalcScene::Init()
{
    setName("MxPuzzleCalcScene");
    if (!InitGameScene())
        return false;
    // Has to come first: it sets m_board, to which the next steps add their nodes, and m_gui,
    // which InitControl needs.
    InitLayout();
    InitTilePositionAndGrid();
    InitSprite();
    InitControl();
    InitLabel();
    return true;
}

eng::Vec2 MxPuzzleCalcScene::GetCellPosition(int i)
{
    double x = 0.0, y = 0.0;
    MxPuzzleCalcGame::GetPlacePoint(i, x, y);
    return eng::Vec2(static_cast<float>(x), static_cast<float>(y));
}

eng::Vec2 MxPuzzleCalcScene::ToBoard(const eng::Vec2& world) const
{
    return m_board ? m_board->convertToNodeSpace(world) : world;
}

void MxPuzzleCalcScene::InitLayout()
{
    // The puzzle still plays without its layout, only without its picture buttons.
    m_root = MxSceneLayout::AddCentred(this, kLayoutFile).get();
    m_board = MxSceneLayout::FindOrAddLayer(m_root, "LayerMainBoard");
    m_gui = eng::LayoutLoader::findChildByPath(m_root, "LayerGui");
    if (m_gui)
        m_gui->setLocalZOrder(kZGui);
}

void MxPuzzleCalcScene::InitTilePositionAndGrid()
{
    const eng::Director& director = eng::Director::instance();
    auto background = eng::LayerColor::create(eng::Color4B(0, 88, 38, 255), director.getVisibleSize().width,
                                              director.getVisibleSize().height);
    background->setName("Background");
    // The visible origin is a world point while the background is a child of the board layer,
    // hence the conversion.
    background->setPosition(ToBoard(director.getVisibleOrigin()));
    m_board->addChild(background, kZBackground);

    // Read once while the board is built, so switching the option later doesn't add or remove
    // tints on this scene.
    const bool grid = MxOption::GetInstance()->IsGrid();
    for (int b = 0; b < BLOCK_COUNT; ++b)
    {
        const int column = b % 6;
        const int row = b / 6;
        const eng::Vec2 corner = kDesignCentre - eng::Vec2(300.0f, 300.0f) + eng::Vec2(kBlock * column, kBlock * row);
        eng::Sprite* block = MxSceneSprite::AddPicture(m_board, kBlockPicture, kZBlock);
        block->setName("Block_" + std::to_string(b));
        block->setPosition(corner + eng::Vec2(kBlock * 0.5f, kBlock * 0.5f));
        // Checkerboard: block 7 is column 1, row 1, an even sum, and stays white; block 8 is
        // column 2, row 1, an odd sum, and is darkened to 150.
        const uint8_t grey = (row + column) % 2 == 0 ? 255 : 150;
        block->setColor(eng::Color3B(grey, grey, grey));
        block->setOpacity(100);
        m_block[b] = block;
        if (!grid)
            continue;
        const bool odd = (row + column) % 2 != 0;
        auto tint = eng::LayerColor::create(odd ? eng::Color4B(255, 0, 0, 50) : eng::Color4B(0, 0, 255, 50), kBlock, kBlock);
        tint->setName("GridCell");
        tint->setPosition(corner);
        m_board->addChild(tint, kZGridTint);
    }
}

void MxPuzzleCalcScene::InitSprite()
{
    const eng::Vec2 c = ToBoard(MxModalLayer::GetVisibleCenter());
    // A fixed pool of markers, made invisible here and later handed out by IsGameOver to wrong
    // results, one each.
    for (int k = 0; k < MARKER_COUNT; ++k)
    {
        eng::Sprite* marker = MxSceneSprite::AddPicture(m_board, kMarkerPicture, kZMarker);
        marker->setName("WrongMarker_" + std::to_string(k));
        marker->setRotation(90.0f * static_cast<float>(k % 4));
        marker->setOpacity(0);
        m_marker[k] = marker;
    }
    m_selectMarker = MxSceneSprite::AddFrame(m_board, MxRes::kFrameSelected, kZSelect, c, 0, 0.7f);
    m_selectMarker->setName("SelectMarker");
    for (int k = 0; k < 2; ++k)
    {
        m_smoke[k] = MxSceneSprite::AddFrame(m_board, MxRes::kFrameSmoke, kZSmoke, c, 0);
        m_smoke[k]->setName("Smoke_" + std::to_string(k));
    }
    eng::Sprite* decoration = MxSceneSprite::AddPicture(m_board, MxPuzzleCalcRes::kPictureNewnew, kZDecoration);
    decoration->setName("Decoration");
    decoration->setPosition(c - eng::Vec2(400.0f, 0.0f));
    m_gameOver = MxSceneSprite::AddFrame(m_board, MxRes::kFrameGameOver, kZGameOver, c, 0, 2.0f);
    MxPictureText::AddBannerWords(m_gameOver, "ID_PUZZLE_SOLVED");
    m_gameOver->setName("GameOverMark");
}

void MxPuzzleCalcScene::InitControl()
{
    if (!m_gui)
        return;
    for (const stButton& entry : g_Buttons)
    {
        auto* button = eng::LayoutLoader::findChild<eng::Button>(m_root, entry.path);
        if (!button)
            continue;
        const auto handler = entry.handler;
        // The buttons share one callback; which handler to run is looked up again by name at the
        // time of the click.
        button->setCallback([this](eng::Button* sender, eng::Button::TouchEvent event) { ButtonTouch(sender, event); });
        if (handler == &MxPuzzleCalcScene::DoView)
            m_viewButton = button;
        // The button's position is in the button layer's space but the indicator is placed in the
        // scene's, so the point goes through world space.
        if (handler == &MxPuzzleCalcScene::DoMute)
            AddMuteIndicator(convertToNodeSpace(m_gui->convertToWorldSpace(button->getPosition())), kZIndicator);
    }
    // Without a view button the picture goes to (512 + 400, 300 + 180) = (912, 480).
    const eng::Vec2 viewPlace = m_viewButton ? m_viewButton->getPosition() : kDesignCentre + eng::Vec2(400.0f, 180.0f);
    m_gaveUp = MxSceneSprite::AddFrame(m_gui, MxRes::kFrameHorus, kZGaveUp, viewPlace, 0, 0.5f);
    m_gaveUp->setName("GaveUpPicture");
    RenewViewButton();
}

void MxPuzzleCalcScene::ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event)
{
    // A click is a finger lifted over the button; the button shows its pressed look itself.
    if (!sender || event != eng::Button::TouchEvent::Ended)
        return;
    const std::string path = "LayerGui/" + sender->getName();
    for (const stButton& entry : g_Buttons)
        if (path == entry.path)
        {
            (this->*entry.handler)();
            return;
        }
}

void MxPuzzleCalcScene::InitLabel()
{
    // Every cell any puzzle uses is a cell of the largest template.
    MxPuzzleCalcRule largest;
    largest.Reset("5x5");
    for (int i = 0; i < MxPuzzleCalcRule::TILE_COUNT; ++i)
    {
        if (largest.GetUnit(i) == '#')
            continue;
        eng::Ptr<eng::Label> label = eng::Label::createWithBMFont(kCellFont, "0");
        if (!label)
            label = eng::Label::createWithTTF("0", kFont, 30.0f);
        label->setName("Cell_" + std::to_string(i));
        // The tag keeps the solution cell for good, however often the label moves; DoView reads it
        // to send the tile home.
        label->setTag(i);
        label->setAnchorPoint(eng::Vec2(0.4f, 0.7f));
        label->setPosition(GetCellPosition(i));
        label->setOpacity(0);
        m_board->addChild(label, IsNumberPlace(i) ? kZCellNumber : kZCellOther);
        // Cells outside the largest template get no label, so code that walks all 144 entries has
        // to check for null.
        m_cell[i] = label.get();
    }

    AddSystemMessage(kZMessage);
    AddClock(GetVisibleCenter() + eng::Vec2(-400.0f, -288.0f), 20.0f, kZMessage);
    AddRulePanel();
}

// --- showing and leaving

void MxPuzzleCalcScene::OnNewGame()
{
    OpenStartDialog();
}

void MxPuzzleCalcScene::OpenStartDialog()
{
    OpenDialog(MxPuzzleCalcStartDlg::create(true, this), false);
}

// Going busy blocks swaps and giving up. Coming back derives the phase from the puzzle itself and
// autosaves, so m_game should already hold the finished move by then.
void MxPuzzleCalcScene::SetBusy(bool busy)
{
    m_busy = busy;
    if (busy)
        SetPhase(ePhase::PHASE_ANIMATING);
    else
    {
        SetPhase(m_game.IsSolved() ? ePhase::PHASE_GAME_OVER : ePhase::PHASE_PERSON);
        Autosave();
    }
}

void MxPuzzleCalcScene::OnSetConfig(const std::vector<int>& values)
{
    if (values.size() == 4)
        SetStartBoard(values[0], values[1], values[2], values[3]);
}

void MxPuzzleCalcScene::OnStartCancelled()
{
    OnToMain();
}

// --- building a puzzle

void MxPuzzleCalcScene::RestartGame()
{
    SetMarkGameOver(false);
    for (eng::Label* label : m_cell)
        if (label)
            label->setOpacity(0);
}

void MxPuzzleCalcScene::ResetCellLabels()
{
    // A restart may have paused the tiles. The nodes to resume are worked out from m_game, so this
    // must happen while it still holds the old puzzle.
    SetNodesPaused(false);
    for (int i = 0; i < MxPuzzleCalcRule::TILE_COUNT; ++i)
    {
        eng::Label* label = m_cell[i];
        if (!label)
            continue;
        // Stopping a move halfway also drops the callback at its end, the one that would have
        // cleared the busy state; SetBusy(false) below makes up for it.
        label->stopAllActions();
        label->setString("0");
        label->setOpacity(0);
        label->setScale(1.0f);
        label->setColor(eng::Color3B::white());
        label->setPosition(GetCellPosition(i));
        label->setLocalZOrder(IsNumberPlace(i) ? kZCellNumber : kZCellOther);
    }
    for (eng::Sprite* smoke : m_smoke)
    {
        smoke->stopAllActions();
        smoke->setOpacity(0);
    }
    ClearSelection();
    HideMarkers();
    SetBusy(false);
}

void MxPuzzleCalcScene::SetStartBoard(int width, int height, int signMode, int zeroShare)
{
    // Tried on a copy, so options that NewPuzzle refuses leave the running puzzle and its picture
    // as they are.
    MxPuzzleCalcGame game = m_game;
    if (!game.NewPuzzle(width, height, signMode, zeroShare))
        return;
    RestartGame();
    ResetCellLabels();
    m_game = game;
    RenewBoard();
    PlaceTiles();
    // No tile has moved, hence the null: the results are coloured, the markers set and the puzzle
    // autosaved without a sound.
    MovedFinish(nullptr);
    RenewViewButton();
    if (m_gaveUp)
    {
        m_gaveUp->stopAllActions();
        m_gaveUp->setOpacity(0);
    }
}

// Only number tiles are moved. Operators and results keep the position of their own cell, which
// ResetCellLabels gave them.
void MxPuzzleCalcScene::PlaceTiles()
{
    for (int tile : m_game.GetTiles())
        if (eng::Label* label = m_cell[tile])
            label->setPosition(GetCellPosition(m_game.GetPlace(tile)));
}

std::vector<eng::Label*> MxPuzzleCalcScene::GetTileLabels() const
{
    std::vector<eng::Label*> labels;
    for (int tile : m_game.GetTiles())
        if (m_cell[tile])
            labels.push_back(m_cell[tile]);
    return labels;
}

// Expects the labels to be hidden already: cells the puzzle doesn't use are skipped, not cleared,
// so old text would otherwise stay visible.
void MxPuzzleCalcScene::RenewBoard()
{
    for (eng::Sprite* block : m_block)
        block->setOpacity(100);
    for (int i = 0; i < MxPuzzleCalcRule::TILE_COUNT; ++i)
    {
        eng::Label* label = m_cell[i];
        // The solution grid is right even for a scrambled puzzle, because label i is the tile of
        // solution cell i and carries that digit wherever it stands.
        const int c = m_game.GetRule().GetOrigUnit(i);
        if (!label || c == '#')
            continue;
        char text[16];
        // A result cell shows the value the solution gives, the target to reach, not what the play
        // grid adds up to now.
        if (IsResult(c))
            std::snprintf(text, sizeof text, "%d", m_game.GetRule().GetOrigResult(i));
        else
            std::snprintf(text, sizeof text, "%c", static_cast<char>(c));
        label->setString(text);
        label->setOpacity(255);
        // Two columns and two rows of cells share a block: cell 28, column 4 and row 2, lights
        // block 4 / 2 + 6 * (2 / 2) = 8.
        if (IsDigit(c) || IsResult(c))
            m_block[(i % 12) / 2 + 6 * ((i / 12) / 2)]->setOpacity(255);
    }
}

int MxPuzzleCalcScene::GetPickingTileIndex(const eng::Vec2& point) const
{
    for (int b = 0; b < BLOCK_COUNT; ++b)
    {
        const eng::Vec2 corner = kDesignCentre - eng::Vec2(300.0f, 300.0f) + eng::Vec2(kBlock * (b % 6), kBlock * (b / 6));
        if (point.x >= corner.x && point.x <= corner.x + kBlock && point.y >= corner.y && point.y <= corner.y + kBlock)
            return MxPuzzleCalcRule::GetIndex(2 * (b % 6), 2 * (b / 6));
    }
    return -1;
}

// --- swapping

void MxPuzzleCalcScene::ClearSelection()
{
    m_game.ClearSelection();
    if (m_selectMarker)
        m_selectMarker->setOpacity(0);
}

// The first touch on a tile chooses it, a touch on another tile swaps the two, and a touch away
// from the tiles drops the choice. Touches are ignored during a move, behind a dialog or once the
// puzzle is solved.
void MxPuzzleCalcScene::OnTouchEnded(const eng::Vec2& world)
{
    if (m_game.IsSolved() || m_busy || IsDialogOpen())
        return;
    // Tiles stand still on their places whenever a touch counts.
    const eng::Vec2 at = ToBoard(world);
    int place = -1;
    for (int tile : m_game.GetTiles())
        if (GetCellPosition(m_game.GetPlace(tile)).distance(at) < kTouchReach)
        {
            place = m_game.GetPlace(tile);
            break;
        }
    if (place < 0)
    {
        ClearSelection();
        return;
    }
    const int selected = m_game.GetSelectedPlace();
    if (selected < 0)
    {
        m_game.Select(place);
        m_selectMarker->stopAllActions();
        m_selectMarker->setPosition(GetCellPosition(place));
        m_selectMarker->setOpacity(255);
        return;
    }
    if (place == selected)
        return;

    // Looked up before the swap: afterwards GetTileAt(selected) would name the other tile, and
    // each label would be sent to the place it already stands on.
    eng::Label* a = m_cell[m_game.GetTileAt(selected)];
    eng::Label* b = m_cell[m_game.GetTileAt(place)];
    if (!m_game.SwapPlaces(selected, place) || !a || !b)
        return;
    SetBusy(true);
    m_selectMarker->setOpacity(0);
    // Both moves last equally long, so only this one closes the swap; if both called MovedFinish,
    // the board would be judged, saved and sounded twice.
    MoveTile(a, GetCellPosition(place), [this, a] {
        MovedUnit(a);
        MovedUnitSmoke0(a);
        MovedFinish(a);
    });
    MoveTile(b, GetCellPosition(selected), [this, b] {
        MovedUnit(b);
        MovedUnitSmoke1(b);
    });
}

// Slides the tile in half a second while it grows to 1.5 and shrinks back, a quarter second each
// way, then calls `done`. The tile stays raised above the others until `done` lowers it through
// MovedUnit.
void MxPuzzleCalcScene::MoveTile(eng::Label* tile, const eng::Vec2& to, std::function<void()> done)
{
    tile->stopAllActions();
    tile->setScale(1.0f);
    tile->setLocalZOrder(kZRaised);
    tile->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(kMoveSeconds, to),
                           eng::Sequence::create(eng::ScaleTo::create(kMoveSeconds * 0.5f, 1.5f),
                                                 eng::ScaleTo::create(kMoveSeconds * 0.5f, 1.0f))),
        eng::CallFunc::create(std::move(done))));
}

void MxPuzzleCalcScene::MovedUnit(eng::Node* tile)
{
    if (tile)
        tile->setLocalZOrder(kZCellNumber);
}

void MxPuzzleCalcScene::Puff(eng::Sprite* smoke, eng::Node* tile)
{
    if (!smoke || !tile)
        return;
    smoke->stopAllActions();
    smoke->setPosition(tile->getPosition());
    // ScaleBy works from the current scale, so it is set anew each time: a puff grows from 2 to 4,
    // where the next would otherwise start at 4.
    smoke->setScale(2.0f);
    smoke->setOpacity(255);
    smoke->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)));
}

void MxPuzzleCalcScene::MovedUnitSmoke0(eng::Node* tile)
{
    Puff(m_smoke[0], tile);
}

void MxPuzzleCalcScene::MovedUnitSmoke1(eng::Node* tile)
{
    Puff(m_smoke[1], tile);
}

void MxPuzzleCalcScene::HideMarkers()
{
    for (eng::Sprite* marker : m_marker)
        if (marker)
            marker->setOpacity(0);
}

// More than a test: it also colours each result green or red and puts markers on the wrong ones.
// Markers it doesn't need are left alone, so HideMarkers has to run first.
bool MxPuzzleCalcScene::IsGameOver()
{
    bool solved = true;
    int next = 0;
    const MxPuzzleCalcRule& rule = m_game.GetRule();
    for (int cell : rule.GetResultCells())
    {
        eng::Label* label = m_cell[cell];
        const bool match = rule.IsMatchResult(cell);
        solved = solved && match;
        if (!label)
            continue;
        label->setColor(match ? eng::Color3B(0, 255, 0) : eng::Color3B(255, 0, 0));
        // With the markers used up, further wrong results still turn red and still count against
        // `solved`.
        if (match || next >= MARKER_COUNT)
            continue;
        m_marker[next]->setPosition(label->getPosition());
        m_marker[next]->setOpacity(255);
        ++next;
    }
    return solved;
}

// Common end of a swap, of giving up and of a newly built or loaded board. A null `tile` means
// that nothing was moved by play, so no sound is heard.
void MxPuzzleCalcScene::MovedFinish(eng::Node* tile)
{
    ClearSelection();
    HideMarkers();
    const bool solved = IsGameOver();
    SetBusy(false);
    if (tile)
        PlayEffect(solved ? kWin : kTock);
    SetMarkGameOver(solved);
}

// --- giving up and the end

void MxPuzzleCalcScene::RenewViewButton()
{
    if (!m_viewButton)
        return;
    // Before the first puzzle IsStarted() is false, so the button set up by InitControl starts out
    // hidden.
    const bool enabled = m_game.IsStarted() && m_game.MayGiveUp();
    m_viewButton->setEnabled(enabled);
    m_viewButton->setVisible(enabled);
    m_viewButton->setOpacity(enabled ? 255 : 0);
}

void MxPuzzleCalcScene::DoView()
{
    if (m_busy || m_game.IsSolved() || IsDialogOpen() || !m_game.MayGiveUp())
        return;
    PlayEffect(kClick);
    // The puzzle is solved in m_game at once, while the labels still stand on their old places;
    // the moves below only let the picture catch up.
    m_game.GiveUp();
    SetBusy(true);
    m_selectMarker->setOpacity(0);
    const std::vector<eng::Label*> tiles = GetTileLabels();
    for (size_t k = 0; k < tiles.size(); ++k)
    {
        eng::Label* tile = tiles[k];
        // One callback is enough to finish, as the moves are equally long; the last tile's is
        // taken.
        const bool last = k + 1 == tiles.size();
        MoveTile(tile, GetCellPosition(tile->getTag()), [this, tile, last] {
            MovedUnit(tile);
            if (last)
                MovedFinish(tile);
        });
    }
    // Without tiles no callback would come and the scene would stay busy, so it finishes here.
    if (tiles.empty())
        MovedFinish(nullptr);
    RenewViewButton();
    if (m_gaveUp)
    {
        m_gaveUp->stopAllActions();
        m_gaveUp->setOpacity(0);
        m_gaveUp->runAction(eng::FadeIn::create(3.0f));
    }
}

void MxPuzzleCalcScene::SetMarkGameOver(bool show)
{
    if (!m_gameOver)
        return;
    // The blinking repeats without end, so it has to be stopped before the opacity is cleared, or
    // it would fade the mark in again. One round takes 1 + 1 + 1 = 3 seconds.
    m_gameOver->stopAllActions();
    m_gameOver->setOpacity(0);
    if (!show)
        return;
    m_gameOver->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f))));
}

void MxPuzzleCalcScene::SetNodesPaused(bool paused)
{
    const std::vector<eng::Label*> tiles = GetTileLabels();
    std::vector<eng::Node*> nodes(tiles.begin(), tiles.end());
    // The picture for giving up is missing when the layout has no button layer, which is why null
    // is checked below.
    nodes.insert(nodes.end(), {m_smoke[0], m_smoke[1], m_gaveUp, m_gameOver});
    for (eng::Node* node : nodes)
        if (node)
            paused ? node->pause() : node->resume();
}

// Allowed even during a move: the tiles and smoke are frozen behind the dialog, and
// ResetCellLabels resumes and clears them once a new puzzle is accepted. Cancelling leaves for the
// main menu instead.
void MxPuzzleCalcScene::DoReStart()
{
    if (IsDialogOpen())
        return;
    PlayEffect(kClick);
    OpenStartDialog();
    SetMarkGameOver(false);
    SetNodesPaused(true);
}

// --- shared controls

// --- saved games


bool MxPuzzleCalcScene::WriteGame(MxSaveData& data) const
{
    data.SetText("time", GetClockText());
    m_game.Write(data);
    return true;
}

bool MxPuzzleCalcScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // Load fills the object it is called on, so a throwaway copy takes the data and the running
    // puzzle stays untouched.
    MxPuzzleCalcGame staged = m_game;
    return staged.Load(data, error);
}

bool MxPuzzleCalcScene::LoadGame(const MxSaveData& data, std::string& error)
{
    MxPuzzleCalcGame loaded = m_game;
    // A damaged file would leave the puzzle half replaced; the running one stays instead.
    if (!loaded.Load(data, error))
        return false;
    // Same order as in SetStartBoard: the old puzzle's labels are resumed and reset before m_game
    // is replaced.
    RestartGame();
    ResetCellLabels();
    m_game = loaded;
    RenewViewButton();
    if (m_gaveUp)
    {
        m_gaveUp->stopAllActions();
        // Shown at once instead of fading in, because the player gave up before the puzzle was
        // saved.
        m_gaveUp->setOpacity(m_game.MayGiveUp() ? 0 : 255);
    }
    PlaceTiles();
    RenewBoard();
    // Brings back the colours, the markers and, for a puzzle saved as solved, the blinking end
    // mark, all without a sound.
    MovedFinish(nullptr);
    return true;
}
