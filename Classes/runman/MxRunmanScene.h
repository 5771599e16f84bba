#pragma once

#include "runman/MxRunmanGame.h"

#include "engine/base/Types.h"
#include "engine/render/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class Scene;
class Sprite;
class TouchListener;
}

class MxRulePanel;
class MxRunmanBoardView;

// The wall race: two to four pawns race from the corners to the castle; on a turn a player
// steps the pawn or puts a wall that may not shut any racing pawn out.
class MxRunmanScene : public eng::Layer
{
public:
    enum : int
    {
        SEAT_COUNT = MxRunmanGame::SEAT_COUNT,
        Z_DIALOG = 10000,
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

    static eng::Ptr<MxRunmanScene> create();
    static eng::Ptr<eng::Scene> newScene();

    ~MxRunmanScene() override;
    const char* typeName() const override { return "MxRunmanScene"; }

    // The centre of a cell in design coordinates.
    static eng::Vec2 GetTilePosition(int i);
    // The cell under a design point, -1 off the board.
    static int GetTileIndex(const eng::Vec2& point);

    void DoNotification(const std::string& text);
    void SetStartPlayers(int* states);
    void ClearGame();
    void RestartGame();
    int GetNowTurnPlayerIndex() const { return m_game.GetNowTurnPlayerIndex(); }
    void NextTurnEvent(bool newTurn);
    void TurnFlagFinish(eng::Node* flag);
    void MoveEnd(const stRunmanEvent& event);
    void TurnFinish();
    bool IsGameOver() const;
    void SetArrangePlayers(int cell);
    void PutWall();
    void SetMarkGameOver(bool show);
    void SetPauseGame();
    void SetResumeGame();
    void DoPut();
    void DoCancel();
    void DoReStart();
    void DoSave();
    void DoLoad();
    void DoRuleDesc();
    void DoToMain();
    void DoMute();
    void ExecuteSave(const std::string& fileName, int slot);
    void ExecuteLoad(const std::string& fileName, int slot);
    void ShowSystemMessage(const std::string& text, float x, int mode);

    // Read-only state for the screen's tests.
    const MxRunmanGame& GetGame() const { return m_game; }
    const std::vector<int>& GetRanking() const { return m_game.GetRanking(); }
    const std::vector<int>& GetOfferedTiles() const { return m_offered; }
    int GetSelectedWall() const { return m_wallType; }
    bool IsPaused() const { return m_paused; }
    bool IsMuted() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    enum class Preview
    {
        None,
        Red,
        White,
        Green,
    };

    MxRunmanScene() = default;
    bool Init();
    void InitLayout();
    void InitListeners();
    void InitTilePositionAndGrid();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event);
    void SelectedItemEvent(eng::ListView* list, eng::ListView::Event event);
    void OnTouchMoved(const eng::Vec2& world);
    void OnTouchEnded(const eng::Vec2& world);
    // Moves the preview of the selected shape under the finger; false when the touch lies on
    // the seat's own shape list and is ignored.
    bool UpdatePreview(const eng::Vec2& world);
    void StepTo(int cell);
    void OpenStartDialog();
    void OpenSaveLoadDialog(bool save);
    void PlayEffect(const char* effect) const;
    void SetPutButtons(bool enabled);
    void HidePreviews();
    void ClearSelection();
    void TintLists(int enabledSeat);
    void TintListItems(int seat, int selected);
    void ShowRankMark(int rank, int seat);
    eng::Vec2 GetBoardPosition(int seat) const;
    eng::Vec2 ToDesign(const eng::Vec2& world) const;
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
    bool m_paused = true;
    bool m_moving = false;
    bool m_observing = false;
    bool m_shown = false;
    bool m_boardSheet = false;
    bool m_runmanSheet = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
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
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Button* m_putButton = nullptr;
    eng::Button* m_cancelButton = nullptr;
    eng::ListView* m_list[SEAT_COUNT] = {};
    eng::Node* m_playerBoard[SEAT_COUNT] = {};
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
