#pragma once

#include "scene/MxBoardScene.h"
#include "usa/MxUsaHistory.h"
#include "usa/MxUsaRule.h"
#include "usa/MxUsaTurnLines.h"

namespace eng {
class Menu;
class Scene;
class Sprite;
}

// Chess for two players on one device: the 8 x 8 board with black's pieces turned for the
// player across the table, moves by touch with their marks, castling, capture in passing,
// promotion by choice, check and checkmate, the captured pieces, undo, time limits and saved
// games. The shared board-scene machinery does the rest.
class MxUsaScene : public MxBoardScene
{
public:
    static constexpr int kTiles = MX_USA_TILES;
    static constexpr int kPieces = 32;
    static constexpr float kCell = 70.0f;

    static eng::Ptr<MxUsaScene> create();
    // A scene holding a new chess layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxUsaScene"; }

    void DoBack() override;
    void DoPromotionQueen() { DoPromotion(MX_USA_PROMOTE_QUEEN); }
    void DoPromotionBishop() { DoPromotion(MX_USA_PROMOTE_BISHOP); }
    void DoPromotionKnight() { DoPromotion(MX_USA_PROMOTE_KNIGHT); }
    void DoPromotionRook() { DoPromotion(MX_USA_PROMOTE_ROOK); }
    bool IsEnableClick(int tile) override;
    void UnitSelctEffect(int tile);
    void KilledUnit();
    void MovedUnit();
    // The chess turn start: shared part, the emblem rising from the king, the check test.
    void StartTurn(bool announce);
    // The win of a nation (16 white, 32 black): the announcement with the winner's emblem over the win picture; ends the game.
    void WinEvent(int nation) override;
    bool IsAttackEnemyKing();
    bool IsCheckmate(int pos);
    bool IsEscapeKing(int nation, int kingCode);
    // reset: back to the initial position and an empty history first.
    void RenewGameSprite(bool reset);

    bool IsPromotionPending() const { return m_promotionPending; }
    bool IsFinished() const { return m_finished; }

    void update(float dt) override;

protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override;
    void InitSprite() override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override;
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    int GetWinnerSide(int winner) const override;
    void RenewLastMoveMarker() override;
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    void PlayComputerMove(const MxComputerSearch::Move& codes) override;
    bool IsComputerHeld() const override { return m_promotionPending || m_inputLock; }

private:
    MxUsaScene();
    bool Init();
    void InitBoard();
    void InitPieces();
    void InitPromotionMenu();
    void PlaceTextMenu();
    int GetTileAt(const eng::Vec2& at) const;
    eng::Sprite* GetPieceSprite(int code) const;
    void SetPiecePicture(int code, const char* picture);
    void RestorePawnPictures();
    void MoveUnit(int from, int to);
    void ShowPromotionMenu(bool show);
    void DoPromotion(int choice);
    // The promotion choice opens; the computer makes its own at once.
    void OfferPromotion();
    // Takes back the last move; false when there is none.
    bool UndoOne();
    void PlayBurst(eng::Sprite* burst, const eng::Vec2& at, float scale, float growth);
    void ShowCheckPicture(eng::Sprite* picture);
    void LayoutCapturedUnits();
    void ClearSelection();
    void RenewMarks();
    void RunEmblemRise(int side);
    void FinishWin(int nation);
    void RenewAfterUndo();

    MxUsaRule m_rule;
    MxUsaHistory m_history;
    int m_selected = MX_USA_NO_TILE;
    int m_passTile = MX_USA_NO_TILE;
    bool m_inputLock = false;
    bool m_promotionPending = false;
    int m_computerPromotion = MX_USA_PROMOTE_QUEEN;
    bool m_finished = false;

    eng::Vec2 m_tilePos[kTiles];
    eng::Rect m_cellRect[kTiles];
    eng::Rect m_board;
    MxUsaTurnLines m_turnLines;
    // Children of this layer.
    eng::Sprite* m_piece[kPieces] = {};
    eng::Sprite* m_mark[kTiles] = {};
    eng::Sprite* m_lastMark = nullptr;
    eng::Sprite* m_selectRing = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_collision = nullptr;
    eng::Sprite* m_check = nullptr;
    eng::Sprite* m_checkmate = nullptr;
    eng::Menu* m_promotionMenu = nullptr;
    eng::Menu* m_textMenu = nullptr;
};
