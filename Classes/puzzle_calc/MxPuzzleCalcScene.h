#pragma once

#include "puzzle_calc/MxPuzzleCalcGame.h"

#include "engine/base/Types.h"
#include "engine/render/Layer.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class LayerColor;
class Scene;
class Sprite;
class TouchListener;
}

class MxRulePanel;

// The calculation puzzle: the options dialog, the grid of number tiles, operators and results,
// swapping two tiles by touching them one after the other, the wrong-result markers, giving
// up, and saved games.
class MxPuzzleCalcScene : public eng::Layer
{
public:
    enum : int
    {
        BLOCK_COUNT = 36,
        MARKER_COUNT = 10,
        Z_DIALOG = 10000,
    };
    static constexpr float kBlock = 100.0f;
    static constexpr float kCell = 50.0f;

    static eng::Ptr<MxPuzzleCalcScene> create();
    // A scene holding a new puzzle layer.
    static eng::Ptr<eng::Scene> newScene();

    ~MxPuzzleCalcScene() override;
    const char* typeName() const override { return "MxPuzzleCalcScene"; }

    // Builds a new puzzle of `width` numbers per row and `height` rows.
    void SetStartBoard(int width, int height, int signMode, int zeroShare);
    // The cell drawn on the centre of the block under a board point, -1 off the board.
    int GetPickingTileIndex(const eng::Vec2& point) const;
    // Colours the results and places the wrong-result markers; true when all match.
    bool IsGameOver();
    void MovedUnit(eng::Node* tile);
    void MovedUnitSmoke0(eng::Node* tile);
    void MovedUnitSmoke1(eng::Node* tile);
    // End of a swap (tile given) or a silent test (none).
    void MovedFinish(eng::Node* tile);
    void SetMarkGameOver(bool show);
    void RestartGame();
    void DoView();
    void DoReStart();
    void DoSave();
    void DoLoad();
    void DoRuleDesc();
    void DoToMain();
    void DoMute();
    void ExecuteSave(const std::string& fileName, int slot);
    void ExecuteLoad(const std::string& fileName, int slot);
    void DoNotification(const std::string& text);
    void ShowSystemMessage(const std::string& text, float x, int mode);

    const MxPuzzleCalcRule& GetRule() const { return m_game.GetRule(); }
    const MxPuzzleCalcGame& GetGame() const { return m_game; }
    bool IsSolved() const { return m_game.IsSolved(); }
    bool IsBusy() const { return m_busy; }
    bool IsDialogOpen() const { return m_dialogOpen; }
    bool IsMuted() const;
    // Where cell i is drawn, in board (design) coordinates.
    static eng::Vec2 GetCellPosition(int i);
    // A point on the screen in board coordinates.
    eng::Vec2 ToBoard(const eng::Vec2& world) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    MxPuzzleCalcScene() = default;
    bool Init();
    void InitLayout();
    void InitTilePositionAndGrid();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void InitListeners();
    void ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event);
    void OnTouchEnded(const eng::Vec2& world);
    void OpenStartDialog();
    void OpenSaveLoadDialog(bool save);
    void PlayEffect(const char* effect) const;
    // The tile's swap or homecoming: moves in 0.5 s, growing and shrinking on the way.
    void MoveTile(eng::Label* tile, const eng::Vec2& to, std::function<void()> done);
    void Puff(eng::Sprite* smoke, eng::Node* tile);
    void ResetCellLabels();
    // Lights the blocks of numbers and results and shows the solution's results.
    void RenewBoard();
    void HideMarkers();
    void ClearSelection();
    // The view button shows whether the player may still give up.
    void RenewViewButton();
    // Every tile label of the puzzle drawn on its place.
    void PlaceTiles();
    std::vector<eng::Label*> GetTileLabels() const;
    void SetNodesPaused(bool paused);

    MxPuzzleCalcGame m_game;
    bool m_dialogOpen = false;
    bool m_busy = false;
    bool m_observing = false;
    bool m_shown = false;
    bool m_sheetLoaded = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    // Nodes of the tree, owned by it.
    eng::Node* m_root = nullptr;
    eng::Node* m_board = nullptr;
    eng::Node* m_gui = nullptr;
    eng::Label* m_cell[MxPuzzleCalcRule::TILE_COUNT] = {};
    eng::Sprite* m_block[BLOCK_COUNT] = {};
    eng::Sprite* m_marker[MARKER_COUNT] = {};
    eng::Sprite* m_selectMarker = nullptr;
    eng::Sprite* m_smoke[2] = {nullptr, nullptr};
    eng::Sprite* m_gaveUp = nullptr;
    eng::Sprite* m_gameOver = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Button* m_viewButton = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
