// Chess as two people play it on one device: moves and their marks, captures, castling,
// capture in passing, promotion, check and mate, refused touches, time-out, undo, saved games
// and the screen.

#include "test_board_fixture.h"

#include "core/MxFactorySprite.h"
#include "scene/MxComputerSearch.h"
#include "usa/MxUsaHistory.h"
#include "usa/MxUsaRule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "usa/MxUsaScene.h"

#include "engine/testing/NodeQuery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace mxtest {
namespace {

// One move in board squares: from (fx, fy) to (tx, ty), each 0 to 7, with white's back row at y 0.
// {4, 1, 4, 3} is the king's pawn's double step, e2 to e4.
struct stMove
{
    int fx, fy, tx, ty;
};

// White's h-pawn takes its way to g8, capturing the knight there.
const stMove kToPromotion[] = {{7, 1, 7, 3}, {6, 6, 6, 4}, {7, 3, 6, 4}, {0, 6, 0, 5}, {6, 4, 6, 5},
                               {0, 5, 0, 4}, {6, 5, 7, 6}, {0, 4, 0, 3}, {7, 6, 6, 7}};
// Mate on the fourth move: f3, e5, g4, then the queen from d8 to h4. Tests index into this array,
// so entry 3 must stay the mating move.
const stMove kFoolsMate[] = {{5, 1, 5, 2}, {4, 6, 4, 4}, {6, 1, 6, 3}, {3, 7, 7, 3}};
// Both sides move the king's pawn, knight and bishop, which empties f1, g1, f8 and g8. Six moves
// leave white to move.
const stMove kShortCastlingPath[] = {{4, 1, 4, 3}, {4, 6, 4, 4}, {6, 0, 5, 2}, {6, 7, 5, 5}, {5, 0, 2, 3}, {5, 7, 2, 4}};
// Both sides bring out the queen's pawn, knight, bishop and queen, so b, c and d are empty on both
// back rows. Eight moves leave white to move again.
const stMove kLongCastlingPath[] = {{3, 1, 3, 3}, {3, 6, 3, 4}, {1, 0, 2, 2}, {1, 7, 2, 5},
                                    {2, 0, 5, 3}, {2, 7, 5, 4}, {3, 0, 3, 1}, {3, 7, 3, 6}};

// A black piece has its white counterpart's code plus 16, so the white king 16 becomes the black
// king 32. Pawns are 24 to 31 for white and 40 to 47 for black, counted from the a-file.
const int kWhiteKing = 16, kBlackKing = 32;
const int kWhiteRookA = 18, kWhiteRookH = 19, kBlackRookA = 34, kBlackRookH = 35;

// Plays through taps on the screen and reads the result back from named nodes, so a check sees
// what the player would see. Every helper that taps also lets time pass, because pieces, marks and
// messages are animated.
class UsaSceneTest : public BoardSceneTest
{
protected:
    // The two frames let the scene settle before it is looked up by name. The result is null if no
    // such node is found.
    MxUsaScene* RunUsa()
    {
        m_driver->runScene(MxUsaScene::newScene());
        m_driver->frames(2);
        return static_cast<MxUsaScene*>(m_driver->find("MxUsaScene"));
    }

    // Centre of a square in scene coordinates: squares are 70 apart and a1 is centred at (267,
    // 55). Square (4, 3) gives 267 + 280 = 547 and 55 + 210 = 265.
    static eng::Vec2 TilePosition(int x, int y) { return eng::Vec2(267.0f + 70.0f * x, 55.0f + 70.0f * y); }

    void Touch(int x, int y)
    {
        m_driver->tap(TilePosition(x, y));
        m_driver->frames(1);
    }

    // Selection, move, landing and the emblem's rise.
    void Move(const stMove& move)
    {
        Touch(move.fx, move.fy);
        Touch(move.tx, move.ty);
        m_driver->advance(1.6f);
    }

    // Takes the array by reference so that its length is deduced; a plain pointer, as in the
    // castling loop below, would not carry it.
    template <size_t N>
    void Play(const stMove (&moves)[N])
    {
        for (const stMove& move : moves)
            Move(move);
    }

    eng::Sprite* Piece(int code) const
    {
        return static_cast<eng::Sprite*>(m_driver->find("Piece_" + std::to_string(code)));
    }

    // The code of the piece standing on the square, 0 when none.
    int PieceAt(int x, int y) const
    {
        const eng::Vec2 at = TilePosition(x, y);
        // Walks all 32 piece codes and accepts only a visible sprite at full size within one unit
        // of the square's centre. A captured piece fails on its half size, and a piece still
        // sliding fails on its position, so callers must wait for the landing first.
        for (int code = 16; code <= 47; ++code)
        {
            const eng::Sprite* sprite = Piece(code);
            if (sprite && sprite->isVisible() && std::fabs(sprite->getScale() - 1.0f) < 0.01f &&
                sprite->getPosition().distance(at) < 1.0f)
                return code;
        }
        return 0;
    }

    // Shown at half size in the captured rows beside the board.
    bool IsCaptured(int code) const
    {
        // 232 is the board's left edge: the first column's centre at 267 less half a square, 35.
        // Half size alone would not do, since a piece could be passing through that scale
        // elsewhere.
        const eng::Sprite* sprite = Piece(code);
        return sprite && sprite->isVisible() && std::fabs(sprite->getScale() - 0.5f) < 0.01f &&
               sprite->getPosition().x < 232.0f;
    }

    // Compares the sprite's frame with the one the cache holds under that name. This is how a
    // promotion is seen, because the pawn keeps its code and only its picture changes.
    bool ShowsFrame(int code, const char* frame) const
    {
        const eng::Sprite* sprite = Piece(code);
        return sprite && sprite->getSpriteFrame().get() == eng::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    }

    // Marks are numbered along the rows, x + 8 * y, so (4, 3) is Mark_28. A mark counts only at
    // its full opacity of 150; one that is hidden or still fading does not.
    bool IsMarked(int x, int y) const
    {
        const eng::Node* mark = m_driver->find("Mark_" + std::to_string(x + 8 * y));
        return mark && mark->getOpacity() == 150;
    }

    int MarkCount() const
    {
        int count = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                count += IsMarked(x, y) ? 1 : 0;
        return count;
    }

    // Looks the emblem up by its picture in the sprite factory instead of by node name. A missing
    // emblem reads as 0, the same as an invisible one.
    static uint8_t EmblemOpacity(const char* picture)
    {
        const eng::Sprite* emblem = MxFactorySprite::GetInstance()->GetSprite(picture);
        return emblem ? emblem->getOpacity() : 0;
    }

    // A missing node also reads as 0, so an expectation of 0 cannot tell a hidden node from one
    // that does not exist.
    uint8_t OpacityOf(const std::string& name) const
    {
        const eng::Node* node = m_driver->find(name);
        return node ? node->getOpacity() : 0;
    }

    bool IsEnabled(const std::string& name) const
    {
        const eng::Node* node = m_driver->find(name);
        return node && node->isEnabled();
    }

    // One undo, with time for the pieces to slide back. Tests that need to look or act sooner tap
    // the button themselves.
    void Back()
    {
        Tap("ID_CTRL_BACK");
        m_driver->advance(1.1f);
    }

    std::string Text(const std::string& name) const { return m_driver->textOf(name); }
    // The string found under the id is itself the format, and the slot number fills it in. The
    // buffer holds 127 characters and the terminator; anything longer is cut.
    static std::string FormatSlot(const char* id, int slot)
    {
        char text[128];
        std::snprintf(text, sizeof text, Id(id).c_str(), slot);
        return text;
    }
    static std::string SlotFileOf(int slot)
    {
        std::string file;
        MxSlotFile::MakeFileName("save_chess_slot", slot, file);
        return file;
    }
    static std::string Id(const char* id) { return MxStringMgr::GetInstance()->GetString(id); }

    bool IsInitialPosition() const
    {
        // White's back row from a to h: rook, knight, bishop, queen, king, bishop, knight, rook.
        // Black's row is the same with 16 added, so d8 must hold 17 + 16 = 33.
        const int back[8] = {18, 22, 20, 17, 16, 21, 23, 19};
        for (int x = 0; x < 8; ++x)
            if (PieceAt(x, 0) != back[x] || PieceAt(x, 1) != 24 + x || PieceAt(x, 6) != 40 + x ||
                PieceAt(x, 7) != back[x] + 16)
                return false;
        return true;
    }

    // Saves through the scene's own slot controls, so the file on disk is one the game wrote.
    // Several tests then read it, change a few values and load it again.
    void SaveSlot(int slot)
    {
        SaveToSlot(slot);
        m_driver->advance(0.1f);
    }

    // The wait is part of the game's time: a running clock goes on during these 1.1 seconds, which
    // the time-out test has to count in.
    void LoadSlot(int slot)
    {
        LoadFromSlot(slot);
        m_driver->advance(1.1f);
    }
};

TEST_F(UsaSceneTest, OpeningMovesAndACaptureAreShownAndUndone)
{
    RunUsa();
    EXPECT_TRUE(IsInitialPosition());
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));
    EXPECT_FALSE(IsEnabled("ID_CTRL_BACK"));
    EXPECT_FALSE(IsEnabled("ID_CTRL_RESTART"));
    // Tried before the start button is pressed, so the pawn 28 (24 + file 4) must still be on e2.
    Move({4, 1, 4, 3});
    EXPECT_EQ(PieceAt(4, 1), 28) << "the board waits for the start";

    PressStart();
    EXPECT_EQ(Text("SystemMessage"), Id("ID_CHESS_FIRST_TURN"));
    EXPECT_TRUE(IsEnabled("ID_CTRL_BACK"));
    Touch(4, 1);
    EXPECT_EQ(OpacityOf("SelectionRing"), 255);
    EXPECT_TRUE(IsMarked(4, 2));
    EXPECT_TRUE(IsMarked(4, 3)) << "the double step";
    EXPECT_EQ(MarkCount(), 2);
    // Clears the recorded sounds so that the counts below belong to this one move.
    Driver().clearRecords();
    Touch(4, 3);
    EXPECT_EQ(MarkCount(), 0);
    Driver().advance(1.6f);
    EXPECT_EQ(PieceAt(4, 3), 28);
    EXPECT_EQ(PieceAt(4, 1), 0);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_BLACK"));
    // The list counts squares from 1, so the move from (4, 1) to (4, 3) reads [5,2]>>[5,4].
    EXPECT_EQ(Text("HistoryLine_0"), "[001] : [5,2]>>[5,4]");
    const eng::Node* marker = Driver().findVisible("LastMoveMarker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->getPosition(), TilePosition(4, 3));

    // Black's knight jumps over its pawns; then white's pawn takes black's.
    Move({6, 7, 5, 5});
    EXPECT_EQ(PieceAt(5, 5), 39);
    Move({3, 1, 3, 3});
    Move({5, 5, 4, 3});
    EXPECT_EQ(PieceAt(4, 3), 39);
    EXPECT_TRUE(IsCaptured(28));
    EXPECT_EQ(PlayedCount("sound/punch.mp3"), 1);
    EXPECT_EQ(Text("HistoryLine_0"), "[004] : [6,6]>>[5,4]");
    EXPECT_EQ(Text("HistoryLine_3"), "[001] : [5,2]>>[5,4]");

    Back();
    EXPECT_EQ(PieceAt(4, 3), 28) << "the captured pawn is back";
    EXPECT_EQ(PieceAt(5, 5), 39);
    EXPECT_FALSE(IsCaptured(28));
    EXPECT_EQ(Text("HistoryLine_0"), "[003] : [4,2]>>[4,4]");
    Move({5, 5, 4, 3});
    EXPECT_EQ(PieceAt(4, 3), 39) << "black moves again after the undo";
    // The capture was undone and played again, so there are four moves to take back, not five.
    for (int i = 0; i < 4; ++i)
        Back();
    EXPECT_TRUE(IsInitialPosition());
    EXPECT_FALSE(Driver().findVisible("LastMoveMarker"));
    Back(); // nothing left to undo
    EXPECT_TRUE(IsInitialPosition());
}

TEST_F(UsaSceneTest, TouchingTheOpponentsPieceShowsTheLockSign)
{
    RunUsa();
    PressStart();
    Driver().clearRecords();
    Touch(4, 6);
    EXPECT_GT(OpacityOf("LockSign"), 200);
    EXPECT_EQ(Driver().find("LockSign")->getPosition(), TilePosition(4, 6));
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 1);
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(OpacityOf("SelectionRing"), 0);
    Driver().advance(1.1f);
    EXPECT_EQ(OpacityOf("LockSign"), 0);

    // A selected piece may not move onto a square it cannot reach; an enemy there is refused.
    Touch(1, 0);
    // The knight on b1 has just these two squares open, a3 and c3; its third, d2, holds its own
    // pawn.
    EXPECT_TRUE(IsMarked(0, 2));
    EXPECT_TRUE(IsMarked(2, 2));
    Touch(1, 7);
    // The records were not cleared after the first refusal, so 2 means one more lock sound.
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 2);
    Touch(1, 4); // empty and out of reach: the selection is dropped
    EXPECT_EQ(MarkCount(), 0);
    // Waits as long as a real move takes, so a knight that had wrongly set off would be caught
    // away from its square.
    Driver().advance(1.6f);
    EXPECT_EQ(PieceAt(1, 0), 22);
    EXPECT_TRUE(IsInitialPosition());
}

TEST_F(UsaSceneTest, CastlingMovesKingAndRookOnBothSidesAndIsUndone)
{
    RunUsa();
    PressStart();
    Play(kShortCastlingPath);
    Touch(4, 0);
    EXPECT_TRUE(IsMarked(6, 0)) << "short castling is offered";
    Touch(6, 0);
    Driver().advance(1.6f);
    EXPECT_EQ(PieceAt(6, 0), kWhiteKing);
    // The rook goes from h1 to f1 although only the king was touched, so both pieces have to be
    // checked.
    EXPECT_EQ(PieceAt(5, 0), kWhiteRookH);
    EXPECT_EQ(PieceAt(7, 0), 0);
    Move({4, 7, 6, 7});
    EXPECT_EQ(PieceAt(6, 7), kBlackKing);
    EXPECT_EQ(PieceAt(5, 7), kBlackRookH);
    // Two undos, one for each side's castling. Each must put back a king and a rook as a single
    // move.
    Back();
    Back();
    EXPECT_EQ(PieceAt(4, 0), kWhiteKing);
    EXPECT_EQ(PieceAt(7, 0), kWhiteRookH);
    EXPECT_EQ(PieceAt(4, 7), kBlackKing);
    EXPECT_EQ(PieceAt(7, 7), kBlackRookH);
    EXPECT_EQ(PieceAt(5, 0), 0);
    Touch(4, 0);
    EXPECT_TRUE(IsMarked(6, 0)) << "the undone castling may be made again";

    // Long castling for both, from a new game.
    Tap("ID_CTRL_RESTART");
    EXPECT_TRUE(IsInitialPosition());
    PressStart();
    Play(kLongCastlingPath);
    Move({4, 0, 2, 0});
    Move({4, 7, 2, 7});
    EXPECT_EQ(PieceAt(2, 0), kWhiteKing);
    EXPECT_EQ(PieceAt(3, 0), kWhiteRookA);
    EXPECT_EQ(PieceAt(2, 7), kBlackKing);
    EXPECT_EQ(PieceAt(3, 7), kBlackRookA);
    // Only black's castling is undone here, so white's king has to stay on c1.
    Back();
    EXPECT_EQ(PieceAt(4, 7), kBlackKing);
    EXPECT_EQ(PieceAt(0, 7), kBlackRookA);
    EXPECT_EQ(PieceAt(2, 0), kWhiteKing) << "only the last move is taken back";
}

TEST_F(UsaSceneTest, AKingOrRookThatHasMovedCannotCastle)
{
    // After these four moves the white pieces stand where they did before and it is white's turn
    // again. Only the fact that the king or rook has moved can forbid castling. Black's a-pawn
    // uses up the moves between.
    const stMove kingOutAndBack[] = {{4, 0, 4, 1}, {0, 6, 0, 5}, {4, 1, 4, 0}, {0, 5, 0, 4}};
    const stMove rookOutAndBack[] = {{7, 0, 6, 0}, {0, 6, 0, 5}, {6, 0, 7, 0}, {0, 5, 0, 4}};
    // Both arrays decay to pointers in this list and lose their length, so the loop below relies
    // on each having four moves.
    for (const stMove* outAndBack : {kingOutAndBack, rookOutAndBack})
    {
        SCOPED_TRACE(outAndBack == kingOutAndBack ? "king" : "rook");
        Start(false);
        RunUsa();
        PressStart();
        Play(kShortCastlingPath);
        for (int i = 0; i < 4; ++i)
            Move(outAndBack[i]);
        ASSERT_EQ(PieceAt(4, 0), kWhiteKing);
        ASSERT_EQ(PieceAt(7, 0), kWhiteRookH);
        Touch(4, 0);
        // f1 is empty, so the plain king step is still offered. That shows the king is selected
        // and only the castling square is missing.
        EXPECT_TRUE(IsMarked(5, 0));
        EXPECT_FALSE(IsMarked(6, 0));
        Touch(6, 0);
        Driver().advance(1.6f);
        EXPECT_EQ(PieceAt(4, 0), kWhiteKing);
        EXPECT_EQ(PieceAt(7, 0), kWhiteRookH);
    }
}

TEST_F(UsaSceneTest, CaptureInPassingIsOfferedOnceAndUndone)
{
    RunUsa();
    PressStart();
    // White's pawn reaches e5, then black's d-pawn goes two squares from d7 to d5 and lands beside
    // it. The double step must be the last move played, since the right to capture lasts one turn.
    const stMove opening[] = {{4, 1, 4, 3}, {0, 6, 0, 5}, {4, 3, 4, 4}, {3, 6, 3, 4}};
    Play(opening);
    Touch(4, 4);
    EXPECT_TRUE(IsMarked(3, 5)) << "behind the pawn that made its double step";
    EXPECT_TRUE(IsMarked(4, 5));
    Touch(3, 5);
    Driver().advance(1.6f);
    EXPECT_EQ(PieceAt(3, 5), 28);
    // The captured pawn 43 stood on d5, not on d6 where white's pawn lands, so both squares are
    // checked.
    EXPECT_EQ(PieceAt(3, 4), 0);
    EXPECT_TRUE(IsCaptured(43));

    Back();
    EXPECT_EQ(PieceAt(3, 4), 43);
    EXPECT_EQ(PieceAt(4, 4), 28);
    EXPECT_FALSE(IsCaptured(43));

    // After any other move the chance is gone.
    Move({7, 1, 7, 2});
    // One move by each side brings the turn back to white with the same two pawns side by side, so
    // only the expired right differs.
    Move({7, 6, 7, 5});
    Touch(4, 4);
    EXPECT_FALSE(IsMarked(3, 5));
    EXPECT_TRUE(IsMarked(4, 5));
}

// One choice in the promotion menu: the button to tap, the picture the pawn then wears, and two
// squares that tell by its moves which piece it has become.
struct stPromotion
{
    const char* button;
    const char* frame;
    int code;
    // Squares the promoted piece on g8 may and may not reach on the next turn.
    std::pair<int, int> reach, noReach;
};

TEST_F(UsaSceneTest, APromotedPawnBecomesTheChosenPieceUntilUndone)
{
    // From g8, a queen goes straight to g7 but not to f6, a knight's square. The bishop's h7 and
    // the rook's g7 are free because kToPromotion has already removed the pawns there.
    const stPromotion cases[] = {
        {"PromoteQueen", "white_queen.png", 17, {6, 6}, {5, 5}},
        {"PromoteBishop", "white_bishop01.png", 20, {7, 6}, {6, 6}},
        {"PromoteKnight", "white_knight01.png", 22, {5, 5}, {6, 6}},
        {"PromoteRook", "white_rook01.png", 18, {6, 6}, {7, 6}},
    };
    for (const stPromotion& promotion : cases)
    {
        SCOPED_TRACE(promotion.button);
        Start(false);
        MxUsaScene* scene = RunUsa();
        PressStart();
        Play(kToPromotion);
        // 31 is white's h-pawn, 24 + 7. It keeps this code after promotion, so every later check
        // looks for 31 and its picture.
        ASSERT_EQ(PieceAt(6, 7), 31);
        EXPECT_TRUE(IsCaptured(39));
        EXPECT_TRUE(scene->IsPromotionPending());
        EXPECT_TRUE(Driver().findVisible("PromotionMenu"));
        EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_BLACK")) << "black's turn is announced first";
        Move({1, 6, 1, 5});
        EXPECT_EQ(PieceAt(1, 6), 41) << "the board waits for the choice";
        Tap("ID_CTRL_BACK");
        EXPECT_EQ(PieceAt(6, 7), 31) << "so does undo";

        Tap(promotion.button);
        EXPECT_FALSE(scene->IsPromotionPending());
        EXPECT_FALSE(Driver().findVisible("PromotionMenu"));
        EXPECT_TRUE(ShowsFrame(31, promotion.frame));
        // Black has to move before the promoted piece can be selected and its squares read. This
        // adds a second move, which is why two undos follow further down.
        Move({1, 6, 1, 5});
        Touch(6, 7);
        EXPECT_TRUE(IsMarked(promotion.reach.first, promotion.reach.second));
        EXPECT_FALSE(IsMarked(promotion.noReach.first, promotion.noReach.second));
        Touch(6, 7);

        Back();
        Back();
        EXPECT_EQ(PieceAt(7, 6), 31);
        EXPECT_EQ(PieceAt(6, 7), 39) << "the knight taken is back";
        EXPECT_TRUE(ShowsFrame(31, "white_pawn08.png"));
        Touch(7, 6);
        EXPECT_TRUE(IsMarked(6, 7)) << "a pawn again: it takes on the diagonal only";
        // The pawn is back on h7 with black's rook in front of it on h8, so the capture on g8 is
        // its only move.
        EXPECT_EQ(MarkCount(), 1);
    }
}

// The saved game's board and move list after `count` moves from the start, played through the
// rule class as the scene plays them.
void WritePosition(const stMove* moves, size_t count, eng::ValueMap& values)
{
    // Plays the moves without a scene or its animations, then replaces only "tile" and "turn" in
    // the values. The other saved settings stay as the caller read them. A refused move ends this
    // helper with a failure, but the calling test goes on.
    MxUsaRule rule;
    MxUsaHistory history;
    int passTile = MX_USA_NO_TILE;
    for (size_t i = 0; i < count; ++i)
    {
        // Squares are numbered along the rows: the move {4, 1, 4, 3} goes from 4 + 8 = 12 to 4 +
        // 24 = 28.
        const int from = moves[i].fx + 8 * moves[i].fy;
        const int to = moves[i].tx + 8 * moves[i].ty;
        // The order matters: the marks are worked out for this piece, the turn is played with
        // them, and they are cleared before the next piece is looked at.
        rule.CheckMovableTileForEnemy(from);
        rule.CheckMovableTile(from, passTile);
        MxUsaHistory::stElement element;
        ASSERT_TRUE(rule.PlayTurn(from, to, passTile, element)) << i;
        rule.SetTileBitAllOff();
        history.PushBackTurn(element);
        // Worked out anew after each move, so a chance to capture in passing lives only until the
        // next move is played.
        passTile = rule.GetPassTile(element);
    }
    eng::ValueVector tiles;
    for (int t = 0; t < 64; ++t)
        tiles.emplace_back(static_cast<int>(rule.GetUnit(t)));
    values["tile"] = eng::Value(tiles);
    eng::ValueVector turns;
    for (int n = 0; n < history.GetCount(); ++n)
        turns.emplace_back(history.GetTurnElement(n)->ToInteger());
    values["turn"] = eng::Value(turns);
}

TEST_F(UsaSceneTest, TheComputerPromotesAsAPersonDoesThroughTheChoice)
{
    // Caps the computer's search so that the test stays short. The cap is set through the class
    // and outlasts this scene, so it is put back to 0, 0 at the end.
    MxComputerSearch::SetTestCap(20, 2);
    MxUsaScene* scene = RunUsa();
    PressStart();
    // A save from the start position gives a complete file to build on; only the board and the
    // moves are then replaced.
    SaveSlot(7);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(SlotFileOf(7), values));
    // White's pawn on h7 may take the knight on g8 and promote.
    WritePosition(kToPromotion, 8, values);
    const auto promotedGame = [this](eng::ValueMap& saved) {
        SaveSlot(8);
        ASSERT_TRUE(MxSlotFile::Read(SlotFileOf(8), saved));
    };

    // A person's queen.
    ASSERT_TRUE(MxSlotFile::Write(SlotFileOf(7), values));
    // Eight of the nine moves are in the file, so it is white's turn and entry 8, the capture on
    // g8, is still to be played.
    LoadSlot(7);
    Move(kToPromotion[8]);
    ASSERT_TRUE(scene->IsPromotionPending());
    Tap("PromoteQueen");
    eng::ValueMap byPerson;
    promotedGame(byPerson);

    // The computer's, from the same position.
    values["computer_white"] = eng::Value(3);
    // Same board and moves as the person's game, with only white's player changed, so any
    // difference in the saved result comes from who made the choice.
    ASSERT_TRUE(MxSlotFile::Write(SlotFileOf(7), values));
    LoadSlot(7);
    Driver().clearRecords();
    // The computer moves in its own time, so the loop watches for the pawn on g8 and gives up
    // after 180 frames. The extra second afterwards leaves room for the promotion to be completed.
    for (int frame = 0; frame < 60 * 3 && PieceAt(6, 7) != 31; ++frame)
        Driver().frames(1);
    Driver().advance(1.0f);
    EXPECT_EQ(PieceAt(6, 7), 31) << "the pawn took the knight";
    EXPECT_FALSE(scene->IsPromotionPending()) << "the choice was made for it";
    EXPECT_FALSE(Driver().findVisible("PromotionMenu"));
    EXPECT_TRUE(ShowsFrame(31, "white_queen.png"));
    eng::ValueMap byComputer;
    promotedGame(byComputer);
    // Compares the saved values and not just the picture, so the promotion has to be recorded
    // alike in the move list and on the board.
    EXPECT_TRUE(byComputer["turn"] == byPerson["turn"]) << "the same history entry";
    EXPECT_TRUE(byComputer["tile"] == byPerson["tile"]);
    MxComputerSearch::SetTestCap(0, 0);
}

TEST_F(UsaSceneTest, ACheckIsAnnouncedAndPlayGoesOn)
{
    RunUsa();
    PressStart();
    // The queen on h5 looks along g6 and f7 to the king on e8, because black's f-pawn has left f7.
    // Black's answer puts pawn 46 on g6, in between.
    const stMove check[] = {{4, 1, 4, 3}, {5, 6, 5, 5}, {3, 0, 7, 4}};
    Driver().clearRecords();
    Play(check);
    EXPECT_EQ(PlayedCount("sound/alert.mp3"), 1);
    EXPECT_GT(OpacityOf("CheckPicture"), 0);
    EXPECT_EQ(OpacityOf("CheckmatePicture"), 0);
    Move({6, 6, 6, 5});
    EXPECT_EQ(PieceAt(6, 5), 46) << "the check is blocked";
    Driver().advance(3.0f);
    EXPECT_EQ(OpacityOf("CheckPicture"), 0);
}

TEST_F(UsaSceneTest, FoolsMateEndsTheGameWithBlacksWin)
{
    MxUsaScene* scene = RunUsa();
    PressStart();
    Driver().clearRecords();
    Play(kFoolsMate);
    EXPECT_GT(OpacityOf("CheckmatePicture"), 0);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    // A mate plays the winning sound in place of the check's alert, not in addition to it.
    EXPECT_EQ(PlayedCount("sound/alert.mp3"), 0);
    EXPECT_GT(OpacityOf("WinPicture"), 200);
    EXPECT_TRUE(scene->IsFinished());
    EXPECT_GT(EmblemOpacity("black_emblem.png"), 0);
    EXPECT_EQ(OpacityOf("SystemMessage"), 0) << "no \"White's turn\" after the mate";
    EXPECT_EQ(scene->GetResultText(), "Black wins");
    // Lets the win picture fade out. What is left on screen must be the result line.
    Driver().advance(5.0f);
    Move({4, 1, 4, 2});
    EXPECT_EQ(PieceAt(4, 1), 28) << "no move after the mate";
    EXPECT_EQ(OpacityOf("WinPicture"), 0);
    ASSERT_NE(Driver().findVisible("ResultLine"), nullptr) << "the result stays once the picture is gone";
    EXPECT_EQ(Driver().textOf("ResultLine"), "Black wins");

    // Taking the mate back reopens the game.
    Back();
    EXPECT_FALSE(scene->IsFinished());
    EXPECT_EQ(Driver().findVisible("ResultLine"), nullptr);
    EXPECT_EQ(scene->GetResultText(), "");
    Move({3, 7, 7, 3});
    EXPECT_TRUE(scene->IsFinished());
    Tap("ID_CTRL_RESTART");
    EXPECT_EQ(Driver().findVisible("ResultLine"), nullptr);
}

TEST_F(UsaSceneTest, UndoAndLoadWorkAtOnceAfterAWinDuringTheEmblemSlide)
{
    MxUsaScene* scene = RunUsa();
    PressStart();
    SaveSlot(3); // the start position
    // Plays the first three moves with full waits but only touches for the mate, then steps 0.05
    // seconds at a time, at most 2 seconds in all. It thus stops close to the moment of the win,
    // while the emblem is still moving; Move would wait past that.
    const auto mateAndWait = [&] {
        for (int i = 0; i < 3; ++i)
            Move(kFoolsMate[i]);
        Touch(kFoolsMate[3].fx, kFoolsMate[3].fy);
        Touch(kFoolsMate[3].tx, kFoolsMate[3].ty);
        for (int step = 0; step < 40 && !scene->IsFinished(); ++step)
            m_driver->advance(0.05f);
        ASSERT_TRUE(scene->IsFinished());
    };
    mateAndWait();
    // The win came while white's emblem was sliding in; undo right away.
    Tap("ID_CTRL_BACK");
    m_driver->advance(1.1f);
    EXPECT_FALSE(scene->IsFinished());
    EXPECT_EQ(PieceAt(7, 3), 0) << "the queen went back";
    Move({3, 7, 7, 3});
    EXPECT_TRUE(scene->IsFinished());

    Tap("ID_CTRL_BACK");
    m_driver->advance(1.1f);
    Move({3, 7, 7, 3});
    ASSERT_TRUE(scene->IsFinished());
    // Slot 3 holds the start position, so the load has to clear the finished state as well as put
    // the pieces back.
    LoadSlot(3);
    EXPECT_FALSE(scene->IsFinished());
    EXPECT_TRUE(IsInitialPosition());
    Move({4, 1, 4, 3});
    EXPECT_EQ(PieceAt(4, 3), 28) << "the loaded game takes a move";
}

TEST_F(UsaSceneTest, CapturingTheKingWins)
{
    MxUsaScene* scene = RunUsa();
    PressStart();
    // White ignores the check and black takes the king.
    const stMove moves[] = {{4, 1, 4, 3}, {5, 6, 5, 5}, {3, 0, 7, 4}, {0, 6, 0, 5}, {7, 4, 4, 7}};
    Driver().clearRecords();
    // Black's a-pawn move leaves the check from h5 standing, so the queen's next move along the
    // diagonal lands on e8 and takes the king. The game must end by this capture, without a mate.
    Play(moves);
    EXPECT_TRUE(IsCaptured(kBlackKing));
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    EXPECT_TRUE(scene->IsFinished());
    Driver().advance(5.0f);
    Move({0, 5, 0, 4});
    EXPECT_EQ(PieceAt(0, 5), 40);
}

TEST_F(UsaSceneTest, RunningOutOfTimeLosesTheGame)
{
    // One case has no countdown, so the game is lost when the main time is out. In the other, one
    // tap on the toggle gives a countdown and 3 seconds of it are left.
    struct stCase
    {
        int countdownTaps;
        float countdownLeft; // black's countdown when its main time is out
    };
    for (const stCase& test : {stCase{0, 0.0f}, stCase{1, 3.0f}})
    {
        SCOPED_TRACE(test.countdownTaps);
        Start(false);
        MxUsaScene* scene = RunUsa();
        Tap("TimeLimitToggle");
        for (int i = 0; i < test.countdownTaps; ++i)
            Tap("CountdownToggle");
        PressStart();
        Move({4, 1, 4, 3});
        const std::string white = Text("TimeLabel1");
        Driver().advance(30.0f);
        EXPECT_EQ(Text("TimeLabel1"), white) << "white's clock stopped with the move";
        // Accepts 09:20 to 09:29, so it does not matter how much of the wait inside Move fell on
        // black's clock.
        EXPECT_EQ(Text("TimeLabel0").substr(0, 4), "09:2");

        // Black's clock is nearly spent in the saved game.
        SaveSlot(6);
        eng::ValueMap values;
        ASSERT_TRUE(MxSlotFile::Read(SlotFileOf(6), values));
        // Two seconds of main time are left, and LoadSlot uses 1.1 of them. Without countdown 1.6
        // seconds have passed at the first check and 2.6 at the second, either side of 2. With 3
        // seconds of countdown they are 4.6 and 5.6, either side of 5.
        values["limit_black_remain"] = eng::Value(2.0f);
        values["limit_black_countdown"] = eng::Value(test.countdownLeft);
        ASSERT_TRUE(MxSlotFile::Write(SlotFileOf(6), values));
        LoadSlot(6);
        EXPECT_FALSE(scene->IsFinished());
        Driver().clearRecords();
        Driver().advance(0.5f + test.countdownLeft); // the clock runs from the load on
        EXPECT_FALSE(scene->IsFinished());
        Driver().advance(1.0f);
        EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
        EXPECT_TRUE(scene->IsFinished());
        EXPECT_GT(EmblemOpacity("white_emblem.png"), 0);
        Driver().advance(5.0f);
        Move({4, 6, 4, 4});
        EXPECT_EQ(PieceAt(4, 6), 44) << "the loser cannot move any more";
    }
}

TEST_F(UsaSceneTest, ASavedGameComesBackWithItsHistoryAndPromotion)
{
    RunUsa();
    Tap("TimeLimitToggle");
    PressStart();
    Play(kToPromotion);
    Tap("PromoteKnight");
    // With every history line filled, none of them touches a button of the text menu.
    ASSERT_TRUE(m_driver->find("TextMenu"));
    for (int i = 0; i < 8; ++i)
        for (const char* part : {"HistoryLine_", "HistoryIcon_"})
        {
            // Nine moves have been played and eight lines are shown, so every line has text and
            // its full width when it is compared with the buttons.
            const eng::Rect line = WorldRect(m_driver->find(part + std::to_string(i)));
            for (const auto& item : m_driver->find("TextMenu")->getChildren())
                EXPECT_FALSE(line.intersects(WorldRect(item.get()))) << part << i << " on " << item->getName();
        }
    SaveSlot(4);
    ASSERT_TRUE(MxSlotFile::IsExist(SlotFileOf(4)));

    // Loading a missing slot changes nothing.
    LoadSlot(9);
    // The load may answer with a dialog, which has to be closed before the next tap on the board
    // or menu.
    if (IsDialogOpen())
        Tap("ID_CTRL_CLOSE2");
    EXPECT_TRUE(ShowsFrame(31, "white_knight01.png"));
    EXPECT_EQ(PieceAt(6, 7), 31);

    Tap("ID_CTRL_RESTART");
    EXPECT_TRUE(IsInitialPosition());
    EXPECT_TRUE(ShowsFrame(31, "white_pawn08.png"));
    LoadSlot(4);
    EXPECT_EQ(PieceAt(6, 7), 31);
    EXPECT_TRUE(ShowsFrame(31, "white_knight01.png"));
    EXPECT_TRUE(IsCaptured(39));
    EXPECT_TRUE(IsCaptured(46));
    EXPECT_TRUE(IsEnabled("ID_CTRL_BACK"));
    EXPECT_FALSE(IsEnabled("ID_CTRL_START"));
    // The ninth move, from (7, 6) to (6, 7), counted from 1. The list was emptied by the restart,
    // so this text can only come from the file.
    EXPECT_EQ(Text("HistoryLine_0"), "[009] : [8,7]>>[7,8]");
    EXPECT_EQ(Text("SystemMessage"), FormatSlot("ID_LOAD_SLOT", 4));
    EXPECT_NE(Text("TimeLabel1").substr(0, 2), "00") << "the clocks come back";

    Move({1, 6, 1, 5});
    Touch(6, 7);
    EXPECT_TRUE(IsMarked(5, 5)) << "the knight moves as a knight after the load";
    Touch(6, 7);
    // Takes back black's move and then the promotion, which was played before the save. The loaded
    // history must therefore know both the captured knight and that the piece was a pawn.
    Back();
    Back();
    EXPECT_EQ(PieceAt(7, 6), 31);
    EXPECT_TRUE(ShowsFrame(31, "white_pawn08.png"));
}

TEST_F(UsaSceneTest, AGameSavedBeforeThePromotionChoiceAsksForItAgain)
{
    MxUsaScene* scene = RunUsa();
    PressStart();
    Play(kToPromotion);
    ASSERT_TRUE(scene->IsPromotionPending());
    // Saved with the pawn already on g8 and no piece chosen, so the file itself must show that a
    // choice is still due.
    SaveSlot(5);
    Tap("ID_CTRL_RESTART"); // refused while the choice is open
    EXPECT_EQ(PieceAt(6, 7), 31);
    Tap("PromoteRook");
    Tap("ID_CTRL_RESTART");
    EXPECT_TRUE(IsInitialPosition());
    EXPECT_FALSE(scene->IsPromotionPending());

    LoadSlot(5);
    EXPECT_EQ(PieceAt(6, 7), 31);
    // The rook chosen after the save must not leak into the loaded game: the piece is a pawn again
    // and the menu is open.
    EXPECT_TRUE(ShowsFrame(31, "white_pawn08.png"));
    EXPECT_TRUE(scene->IsPromotionPending());
    EXPECT_TRUE(Driver().findVisible("PromotionMenu"));
    Tap("PromoteQueen");
    EXPECT_TRUE(ShowsFrame(31, "white_queen.png"));
}

TEST_F(UsaSceneTest, ACaptureInPassingIsLoadedAsSuch)
{
    RunUsa();
    PressStart();
    const stMove passing[] = {{4, 1, 4, 3}, {0, 6, 0, 5}, {4, 3, 4, 4}, {3, 6, 3, 4}, {4, 4, 3, 5}};
    Play(passing);
    SaveSlot(2);
    Tap("ID_CTRL_RESTART");
    LoadSlot(2);
    EXPECT_EQ(PieceAt(3, 5), 28);
    EXPECT_TRUE(IsCaptured(43));
    // The e-pawn is 28, and its pictures are counted from 1, hence pawn05. It must not come back
    // with the look of another piece.
    EXPECT_TRUE(ShowsFrame(28, "white_pawn05.png"));
    Back();
    // After a load only the saved move tells that this was a capture in passing. Taken as an
    // ordinary capture, the pawn would come back on d6, where the capturer landed, instead of d5.
    EXPECT_EQ(PieceAt(3, 4), 43) << "the pawn taken in passing is put back";
    EXPECT_EQ(PieceAt(4, 4), 28);
}

TEST_F(UsaSceneTest, TheScreenShowsAGameThePromotionChoiceAndAMate)
{
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    RunUsa();
    PressStart();
    // Positions come from saved games of the same moves; each screen's last move is played.
    SaveSlot(7);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(SlotFileOf(7), values));
    // Writes the position over the same slot each time and loads it, which reaches a late position
    // without playing every move on screen. The last move is still played live, so its animations
    // and menus are in the picture.
    const auto loadAfter = [&](const stMove* moves, size_t count) {
        WritePosition(moves, count, values);
        ASSERT_TRUE(MxSlotFile::Write(SlotFileOf(7), values));
        LoadSlot(7);
    };
    loadAfter(kToPromotion, 5);
    Move(kToPromotion[5]);
    Touch(6, 5); // the pawn on g6 selected, its captures marked
    EXPECT_FALSE(Screenshot("MxUsaScene.png").empty());
    // A second touch drops the selection before the next position is loaded.
    Touch(6, 5);
    loadAfter(kToPromotion, 8);
    Move(kToPromotion[8]);
    EXPECT_FALSE(Screenshot("MxUsaScene_promotion.png").empty());

    // The choice has to be made first, because a restart is refused while the promotion menu is
    // open.
    Tap("PromoteQueen");
    Tap("ID_CTRL_RESTART");
    PressStart();
    loadAfter(kFoolsMate, 3);
    Move(kFoolsMate[3]);
    Driver().advance(5.0f);
    EXPECT_FALSE(Screenshot("MxUsaScene_mate.png").empty());
    // Averages the three colour channels of one pixel. Scene y runs upwards and image rows run
    // downwards, so y is flipped: in a picture 600 high, y 55 is row 544.
    const auto brightness = [](const eng::Image& image, const eng::Vec2& at) {
        const eng::Color4B c = image.pixel(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
        return (c.r + c.g + c.b) / 3;
    };
    // The result stands on a dark plate over the silver shield: white letters along the line,
    // and the plate's margin darkens the shield's bright half until an undo takes it away.
    const eng::Node* line = Driver().findVisible("ResultLine");
    ASSERT_NE(line, nullptr);
    const eng::Vec2 at = eng::worldCentre(line);
    // Over the shield beside the emblem, on both halves: one is silver whichever way it faces.
    const float top = line->getContentSize().height * 0.5f + 3.0f;
    const eng::Vec2 margins[] = {at + eng::Vec2(-55.0f, top), at + eng::Vec2(55.0f, top)};
    // Takes the brighter of the two sample points, so the check does not depend on which half of
    // the shield is the silver one.
    const auto brighter = [&brightness, &margins](const eng::Image& image) {
        return std::max(brightness(image, margins[0]), brightness(image, margins[1]));
    };
    // Read before the undo, since the same two points are compared with and without the plate.
    const eng::Image mate = Driver().readPixels();
    ASSERT_FALSE(mate.empty());
    int bright = 0;
    // Samples 121 points along the middle of the line. At least five must be brighter than 200,
    // which white letters give and the bare dark plate would not.
    for (int dx = -60; dx <= 60; ++dx)
        bright += brightness(mate, at + eng::Vec2(static_cast<float>(dx), 0.0f)) > 200 ? 1 : 0;
    EXPECT_GT(bright, 4) << "letters across the line";
    Back();
    Driver().frames(2);
    // The undo has removed the plate by now, so this is the shield's own brightness at the same
    // points. The next check makes sure it is bright enough for the comparison to mean something.
    const int shield = brighter(Driver().readPixels());
    EXPECT_GT(shield, 100) << "the shield without the plate";
    // The plate must at least halve the brightness: with a shield of 150, the mate picture may
    // show 74 there but not 75.
    EXPECT_LT(brighter(mate) * 2, shield) << "the plate darkens it";
}

} // namespace
} // namespace mxtest
