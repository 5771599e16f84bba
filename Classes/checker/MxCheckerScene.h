#pragma once

#include "checker/MxCheckerHistory.h"
#include "checker/MxCheckerRule.h"
#include "scene/MxBoardScene.h"

namespace eng {
class Scene;
class Sprite;
}

// Checkers on one device, each side a person or the computer: the 8 x 8 board with its 24
// pieces, marks on the pieces that may act (captures are compulsory), moves and jump chains by
// touch (the computer's jump by jump through the same path), crowning, skipped turns, the
// winner, undo of whole turns and saved games. The shared board-scene machinery does the rest.
class MxCheckerScene : public MxBoardScene
{
public:
    static constexpr int kTiles = MxCheckerRule::TILE_COUNT;
    static constexpr int kBoardLine = MxCheckerRule::BOARD_SIZE;
    static constexpr int kPieces = MxCheckerRule::PIECE_COUNT;
    static constexpr int kNoTile = MxCheckerRule::NO_TILE;
    static constexpr float kCell = 70.0f;
    static constexpr float kSkipDelay = 3.0f;

    static eng::Ptr<MxCheckerScene> create();
    // A scene holding a new checkers layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxCheckerScene"; }

    void DoBack() override;
    bool IsEnableClick(int tile) override;
    // The turn of the side the history names: emblem, act marks, crowning, last-move marker.
    void NextTurnEvent(bool announce) override;
    // `colour` is the winner's flag, 0x40 black or 0x80 white.
    void WinEvent(int colour) override;
    void UnitSelctEffect(int tile);
    void KilledUnit(int destination);
    void MovedUnit(int destination);
    void RenewGameSprite(bool reset, bool sprites, bool turn);


protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override;
    void InitSprite() override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override;
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    int GetWinnerSide(int winner) const override;
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;
    void RenewLastMoveMarker() override;
    void DoComputerMove() override;
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    void PlayComputerMove(const MxComputerSearch::Move& move) override;

private:
    struct stPiece
    {
        eng::Sprite* sprite = nullptr;
        eng::Sprite* kingMark = nullptr;
        eng::Sprite* actMark = nullptr;
        bool mayAct = false; // the act mark shows it
    };

    MxCheckerScene();
    bool Init();
    void InitPiece(stPiece& piece, uint8_t code);
    stPiece* GetPiece(uint8_t code);
    int GetTileAt(const eng::Vec2& at) const;
    uint8_t GetTurnNation() const { return m_history.GetTurnNation(); }
    void MakeMove(int origin, int destination);
    void SkipTurn();
    void CrownLastTurn();
    // Movable marks at 150 on the tiles of the movable set.
    void RenewMovableMarks();
    void HideActMarks();
    static void SetMayAct(stPiece& piece, bool mayAct);
    void HideSelectionRing();
    // Whether the selected piece, were it free to act, could go to `tile`.
    bool IsLockedTarget(int tile);
    void ShowBurst(eng::Sprite* effect, int tile, float scale, float growth);
    // Takes back one whole turn (from its first jump in the middle of a chain); false when none is left.
    bool UndoOne();
    // The winner's flag when the other side has no piece left on the board, else 0.
    uint8_t GetBoardWinner() const;
    // The next jump or step of the computer's turn, as a touch on the piece and one on its target.
    void PlayComputerStep();

    MxCheckerRule m_rule;
    MxCheckerHistory m_history;
    int m_selected = kNoTile;
    // The piece of a jump chain in progress: nothing else may be chosen until it ends.
    int m_chainTile = kNoTile;
    // The computer's turn still to play: the piece's tile, then its landings.
    std::vector<int> m_computerSteps;

    eng::Rect m_cellRect[kTiles];
    stPiece m_pieces[2][kPieces]; // black, white; by slot
    // Children of this layer.
    eng::Sprite* m_movable[kTiles] = {};
    eng::Sprite* m_lastMark = nullptr;
    eng::Sprite* m_selectionRing = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_collision = nullptr;
};
