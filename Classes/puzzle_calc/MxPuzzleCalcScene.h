#pragma once

#include "puzzle_calc/MxPuzzleCalcGame.h"

#include "scene/MxGameScene.h"

#include "engine/base/Types.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Label;
class Scene;
class Sprite;
}

// The calculation puzzle: the options dialog, the grid of number tiles, operators and results,
// swapping two tiles by touching them one after the other, the wrong-result markers, giving
// up, and saved games.
class MxPuzzleCalcScene : public MxGameScene
{
public:
    enum : int
    {
        BLOCK_COUNT = 36,
        MARKER_COUNT = 10,
    };
    static constexpr float kBlock = 100.0f;
    static constexpr float kCell = 50.0f;

    static eng::Ptr<MxPuzzleCalcScene> create();
    // A scene holding a new puzzle layer.
    static eng::Ptr<eng::Scene> newScene();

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

    const MxPuzzleCalcRule& GetRule() const { return m_game.GetRule(); }
    const MxPuzzleCalcGame& GetGame() const { return m_game; }
    bool IsSolved() const { return m_game.IsSolved(); }
    bool IsBusy() const { return m_busy; }
    // Where cell i is drawn, in board (design) coordinates.
    static eng::Vec2 GetCellPosition(int i);
    // A point on the screen in board coordinates.
    eng::Vec2 ToBoard(const eng::Vec2& world) const;


protected:
    void OnTouchEnded(const eng::Vec2& world) override;
    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    void OnNewGame() override;
    void OnSetConfig(const std::vector<int>& values) override;
    void OnStartCancelled() override;

private:
    MxPuzzleCalcScene();
    static stGameSceneConfig MakeConfig();
    bool Init();
    void InitLayout();
    void InitTilePositionAndGrid();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event);
    void OpenStartDialog();
    // A swap or the way home under way; the phase follows.
    void SetBusy(bool busy);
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
    bool m_busy = false;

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
    eng::Button* m_viewButton = nullptr;
};
