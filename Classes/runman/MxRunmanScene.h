#pragma once

#include "runman/MxRunmanGame.h"
#include "scene/MxPartyScene.h"

#include "engine/base/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
class Scene;
class Sprite;
}

class MxRunmanBoardView;

// The wall race: two to four pawns race from the corners to the castle; on a turn a player
// steps the pawn or puts a wall that may not shut any racing pawn out. The race itself is
// MxRunmanGame; the scene shows it and turns touches into its moves.
class MxRunmanScene : public MxPartyScene
{
public:
    enum : int
    {
        SEAT_COUNT = MxRunmanGame::SEAT_COUNT,
    };
    static constexpr float kCell = 60.0f;

    // One seat on screen: its pawn with the computer mark and turn highlight, and its
    // wall-count label. The seat's state is the game's.
    struct stPlayer
    {
        eng::Sprite* pawn = nullptr;
        eng::Sprite* cpu = nullptr;
        eng::Sprite* active = nullptr;
        eng::Label* wallCount = nullptr;
    };

    // The constructor is private, so outside code gets its instance from here. Init returns a bool
    // because a constructor could not report failure that way.
    static eng::Ptr<MxRunmanScene> create();
    static eng::Ptr<eng::Scene> newScene();

    ~MxRunmanScene() override;
    const char* typeName() const override { return "MxRunmanScene"; }

    // The centre of a cell in design coordinates.
    static eng::Vec2 GetTilePosition(int i);
    // The cell under a design point, -1 off the board.
    static int GetTileIndex(const eng::Vec2& point);

    bool IsGameOver() const override { return m_game.IsGameOver(); }
    void SetArrangePlayers(int cell);
    void DoPut();
    void DoCancel();
    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    using MxGameScene::ExecuteLoad;

    // Read-only state for the screen's tests.
    const MxRunmanGame& GetGame() const { return m_game; }
    const std::vector<int>& GetOfferedTiles() const { return m_offered; }
    int GetSelectedWall() const { return m_wallType; }
    bool IsPaused() const { return IsDialogOpen() || IsGamePaused(); }

protected:
    eng::Ptr<MxModalLayer> CreateStartDialog() override;
    void StartGame(const std::vector<int>& values) override;
    void OnTurnAnnounced(int seat, bool newTurn) override;
    void OnPersonTurn(int seat) override;
    void OnRanked(int place, int seat) override;
    void OnGameOverChanged(bool over) override;
    void OnGamePaused(bool paused) override;
    void OnTouchMoved(const eng::Vec2& world) override;
    void OnTouchEnded(const eng::Vec2& world) override;

private:
    enum class Preview
    {
        None,
        Red,
        White,
        Green,
    };

    MxRunmanScene();
    bool Init();
    void InitLayout();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event);
    void SelectedItemEvent(eng::ListView* list, eng::ListView::Event event);
    // Moves the preview of the selected shape under the finger; false when the touch lies on
    // the seat's own shape list and is ignored.
    bool UpdatePreview(const eng::Vec2& world);
    void ClearGame();
    void StepTo(int cell);
    void MoveEnd(const stRunmanEvent& event);
    void PutWall();
    // The turn is over: the game-over mark, or the next seat's turn.
    void FinishTurn();
    void SetPutButtons(bool enabled);
    void HidePreviews();
    void ClearSelection();
    void TintLists(int enabledSeat);
    void TintListItems(int seat, int selected);
    void ShowRankMark(int rank, int seat);
    eng::Vec2 GetBoardPosition(int seat) const;
    eng::Vec2 ToDesign(const eng::Vec2& world) const;
    eng::Vec2 ToScene(eng::Node* node, const eng::Vec2& at) const;
    bool IsOnNode(eng::Node* node, const eng::Vec2& world) const;

    MxRunmanGame m_game;
    std::unique_ptr<MxRunmanBoardView> m_boardView;
    stPlayer m_player[SEAT_COUNT];
    // The steps shown to the player on turn; empty until the turn flag has arrived.
    std::vector<int> m_offered;
    int m_wallType = MxRunmanRule::WALL_NONE;
    int m_wallCells[4] = {-1, -1, -1, -1};
    bool m_wallCellsFound = false;
    eng::Vec2 m_wallPoint;
    Preview m_preview = Preview::None;

    // Nodes of the tree, owned by it.
    eng::Node* m_root = nullptr;
    eng::Node* m_board = nullptr;
    eng::Node* m_gui = nullptr;
    eng::Sprite* m_selectMarker = nullptr;
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Label* m_rankMark[SEAT_COUNT] = {};
    eng::Sprite* m_gameOver = nullptr;
    eng::Sprite* m_previewSprite[MxRunmanRule::WALL_TYPE_COUNT] = {};
    eng::Sprite* m_smoke = nullptr;
    eng::Button* m_putButton = nullptr;
    eng::Button* m_cancelButton = nullptr;
    eng::ListView* m_list[SEAT_COUNT] = {};
    eng::Node* m_playerBoard[SEAT_COUNT] = {};
};
