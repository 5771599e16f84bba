// Checkers as two people play it on one device: act marks and compulsory capture, moves and
// jump chains by touch, crowning, skipped turns, the win, undo, saved games and the screen.

#include "test_board_fixture.h"

#include "checker/MxCheckerScene.h"
#include "core/MxFactorySprite.h"
#include "menus/MxMainScene.h"
#include "scene/MxComputerSearch.h"

#include "engine/render/Sprite.h"

#include <map>
#include <utility>

namespace mxtest {
namespace {

using Tile = std::pair<int, int>;
using Tiles = std::vector<Tile>;

// The codes are bit fields: 0x40 marks black, 0x80 white, 0x10 is set in both and the low four
// bits hold the slot. Slots end at 11, so kB + 11 = 0x5B (91) never reaches 0x20, the king flag.
constexpr int kB = 0x50; // black pawn, slot 0
constexpr int kW = 0x90; // white pawn, slot 0

// Plays the scene through taps and judges it only by what can be seen: named nodes with their
// position and opacity, the message text, and the saved file. The helpers therefore depend on the
// node names and on the board's geometry, and a change to either in the scene has to be repeated
// here.
class CheckerSceneTest : public BoardSceneTest
{
protected:
    void RunChecker()
    {
        m_driver->runScene(MxCheckerScene::newScene());
        m_driver->frames(2);
        // A failed ASSERT in a helper only leaves the helper, so the calling test would run on
        // without a scene.
        ASSERT_TRUE(m_driver->find("MxCheckerScene"));
    }

    // Tiles are (column, row) counted from the bottom left, and black starts at the top. {3, 5}
    // has index 3 + 8 * 5 = 43 and its centre at (477, 405).
    static int TileOf(const Tile& t) { return t.first + 8 * t.second; }
    static eng::Vec2 TilePosition(const Tile& t) { return eng::Vec2(267.0f + 70.0f * t.first, 55.0f + 70.0f * t.second); }

    void Touch(const Tile& t)
    {
        // One frame is enough for the tap to take effect but not for a slide to end, so tests use
        // Touch where they look at the state in between and Move where they want the settled
        // board.
        m_driver->tap(TilePosition(t));
        m_driver->frames(1);
    }

    // Both touches, the move's animation and the fading of a captured piece.
    void Move(const Tile& from, const Tile& to)
    {
        Touch(from);
        Touch(to);
        m_driver->advance(1.6f);
    }

    // Lists pawn codes only. A king keeps the node named after its pawn code, so these 24 codes
    // find crowned pieces too.
    static std::vector<int> AllCodes()
    {
        std::vector<int> codes;
        for (int slot = 0; slot < 12; ++slot)
        {
            codes.push_back(kB + slot);
            codes.push_back(kW + slot);
        }
        return codes;
    }

    // A captured piece stays in the scene at opacity 0. That is why the helpers test opacity, and
    // why ShownPieces and ActMarks can use the node of each code without a null check.
    eng::Node* Piece(int code) const { return m_driver->find("Piece_" + std::to_string(code)); }

    // The code of the piece shown on a tile (king flag added from its mark), 0 when none.
    int CodeAt(const Tile& t) const
    {
        for (int code : AllCodes())
        {
            const eng::Node* piece = Piece(code);
            // The position has to equal the tile's centre, so a sliding piece is on no tile until
            // it lands. A captured piece still counts while it fades, which is why Move waits for
            // the fade as well.
            if (piece && piece->getOpacity() > 0 && piece->getPosition() == TilePosition(t))
            {
                const eng::Node* king = piece->getChildByName("KingMark");
                // A crowned kB is reported as 0x50 | 0x20 = 0x70, the form in which a king is also
                // written to the tile list of a save.
                return code | (king && king->getOpacity() > 0 ? 0x20 : 0);
            }
        }
        return 0;
    }

    // The colour is a mask, 0x40 for black or 0x80 for white, and matches pawns and kings alike.
    int ShownPieces(int colour) const
    {
        int count = 0;
        for (int code : AllCodes())
            if ((code & colour) && Piece(code)->getOpacity() > 0)
                ++count;
        return count;
    }

    // Tiles of the pieces whose act mark shows, in ascending tile order.
    Tiles ActMarks() const
    {
        // Slots do not follow tile order: {1, 5} holds slot 11 and {3, 5} slot 10. Keying by tile
        // index (41 before 43) makes the result comparable with a plain list.
        std::map<int, Tile> marked;
        for (int code : AllCodes())
        {
            const eng::Node* piece = Piece(code);
            const eng::Node* mark = piece->getChildByName("ActMark");
            // The mark is a child with an opacity of its own, so a captured piece could still
            // carry a lit mark; the piece itself has to be visible too.
            if (piece->getOpacity() == 0 || !mark || mark->getOpacity() == 0)
                continue;
            const eng::Vec2 at = piece->getPosition();
            // The inverse of TilePosition. Adding 0.5 before the cut to int rounds to the nearest
            // tile, so x = 476.9 gives 2.999 + 0.5 and still column 3.
            const Tile t{static_cast<int>((at.x - 267.0f) / 70.0f + 0.5f), static_cast<int>((at.y - 55.0f) / 70.0f + 0.5f)};
            marked[TileOf(t)] = t;
        }
        Tiles tiles;
        for (const auto& entry : marked)
            tiles.push_back(entry.second);
        return tiles;
    }

    Tiles MovableMarks() const
    {
        Tiles tiles;
        // Each of the 64 tiles has its own marker node, and only an opacity of exactly 150 counts
        // as shown. Index 36 becomes {36 % 8, 36 / 8} = {4, 4}, and the scan yields ascending tile
        // order.
        for (int t = 0; t < 64; ++t)
            if (m_driver->find("Movable_" + std::to_string(t))->getOpacity() == 150)
                tiles.emplace_back(t % 8, t / 8);
        return tiles;
    }

    bool LockShownAt(const Tile& t) const
    {
        // There is one lock sign for the whole board, so its place is checked too; otherwise a
        // sign left from an earlier refusal on another tile would pass.
        const eng::Node* lock = m_driver->find("LockSign");
        return lock && lock->getOpacity() > 0 && lock->getPosition() == TilePosition(t);
    }

    std::string Text(const std::string& name) const { return m_driver->textOf(name); }
    static std::string Id(const char* id) { return MxStringMgr::GetInstance()->GetString(id); }

    static std::string CheckerSlot(int slot)
    {
        std::string file;
        MxSlotFile::MakeFileName("save_checker_slot", slot, file);
        return file;
    }

    // A game written as the scene writes it, then loaded through the dialog.
    void LoadGame(int slot, const std::map<Tile, int>& pieces, const std::vector<int>& turns = {},
                  int computerBlack = 0)
    {
        eng::ValueMap values;
        values["time"] = eng::Value(std::string("2026-1-1 0:0:0"));
        // Without a computer side the key is left out altogether, and the file loads as a game of
        // two people.
        if (computerBlack > 0)
            values["computer_black"] = eng::Value(computerBlack);
        // Tiles not named in `pieces` stay 0, which means empty.
        eng::ValueVector tiles(64, eng::Value(0));
        for (const auto& piece : pieces)
            tiles[static_cast<size_t>(TileOf(piece.first))] = eng::Value(piece.second);
        values["tile"] = eng::Value(tiles);
        // No side to move is written. In the histories used here an even number of entries leaves
        // black on turn and an odd number white, so the empty default starts with black.
        eng::ValueVector entries;
        for (int turn : turns)
            entries.emplace_back(turn);
        values["turn"] = eng::Value(entries);
        ASSERT_TRUE(MxSlotFile::Write(CheckerSlot(slot), values));
        // Loading also starts the game, so a test that loads a position needs no PressStart before
        // it plays.
        LoadFromSlot(slot);
        m_driver->advance(0.6f);
    }

    std::vector<int> SavedTurns(int slot)
    {
        // The history is read by really saving, which overwrites the slot. A test that wants to
        // load a game later has to pass a different slot here.
        SaveToSlot(slot);
        eng::ValueMap values;
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(MxSlotFile::Read(CheckerSlot(slot), values));
        std::vector<int> turns;
        for (const eng::Value& turn : values["turn"].asValueVector())
            turns.push_back(turn.asInt());
        return turns;
    }

    static int Entry(const Tile& from, const Tile& to, int captured = 0, const Tile& at = {0, 0})
    {
        // From tile in bits 0 to 5, to tile from bit 6, captured code in bits 12 to 19, its tile
        // from bit 20. {3, 5} to {4, 4} gives 43 | 36 << 6 = 2347. The captured code is the full
        // one with its colour, which lets undo put the same piece back.
        return TileOf(from) | (TileOf(to) << 6) | (captured << 12) | (captured ? TileOf(at) << 20 : 0);
    }

    void Undo()
    {
        // One tap may remove several history entries: a skipped turn or a whole jump chain goes
        // back together.
        Tap("ID_CTRL_BACK");
        m_driver->advance(0.6f);
    }
};

TEST_F(CheckerSceneTest, TheMainMenuEntryOpensTheGame)
{
    m_driver->runScene(MxMainScene::newScene());
    m_driver->frames(2);
    ASSERT_TRUE(m_driver->tapNode("ID_GAME_CHECKER"));
    m_driver->advance(1.2f);
    EXPECT_TRUE(m_driver->find("MxCheckerScene"));
}

TEST_F(CheckerSceneTest, OpeningMovesMarkTheFrontRowAndHandOverTheTurn)
{
    RunChecker();
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));
    EXPECT_EQ(ShownPieces(0x40), 12);
    EXPECT_EQ(ShownPieces(0x80), 12);
    // 144 is kW and 80 is kB: slot 0 of each side stands in that side's own corner, at opposite
    // ends of the board.
    EXPECT_EQ(CodeAt({0, 0}), 144);
    EXPECT_EQ(CodeAt({7, 7}), 80);
    EXPECT_TRUE(ActMarks().empty());
    Move({3, 5}, {4, 4});
    EXPECT_EQ(CodeAt({3, 5}), 90) << "the board waits for the start";

    PressStart();
    EXPECT_EQ(Text("SystemMessage"), Id("ID_CHECKER_FIRST_TURN"));
    EXPECT_EQ(ActMarks(), (Tiles{{1, 5}, {3, 5}, {5, 5}, {7, 5}}));

    // A back-row piece can be chosen but has nowhere to go.
    Touch({7, 7});
    // Choosing and moving are separate: a blocked piece of the side on turn takes the ring without
    // a lock sign, it just offers no target.
    EXPECT_TRUE(m_driver->findVisible("SelectionRing"));
    EXPECT_TRUE(MovableMarks().empty());
    Touch({3, 5});
    EXPECT_EQ(MovableMarks(), (Tiles{{2, 4}, {4, 4}}));
    EXPECT_EQ(m_driver->findVisible("SelectionRing")->getPosition(), TilePosition({3, 5}));

    // The other side's pieces are refused.
    Driver().clearRecords();
    Touch({2, 2});
    EXPECT_TRUE(LockShownAt({2, 2}));
    // The records were cleared just before the touch, so the count covers this refusal alone.
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 1);
    EXPECT_EQ(MovableMarks(), (Tiles{{2, 4}, {4, 4}})) << "the selection stays";

    Touch({4, 4});
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 0) << "the piece lands after its slide";
    // The slide ends within these 0.6 s, and with it come the sound, the change of turn and the
    // marker on the landing tile.
    Driver().advance(0.6f);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);
    EXPECT_EQ(CodeAt({4, 4}), 90);
    EXPECT_EQ(CodeAt({3, 5}), 0);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_WHITE"));
    EXPECT_EQ(ActMarks(), (Tiles{{0, 2}, {2, 2}, {4, 2}, {6, 2}}));
    EXPECT_TRUE(MovableMarks().empty());
    const eng::Node* marker = Driver().findVisible("LastMoveMarker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->getPosition(), TilePosition({4, 4}));
    // The emblem's flight takes longer than the slide, so its final place is checked only after a
    // further second.
    Driver().advance(1.0f);
    // White's emblem has flown in to its place left of the board.
    const eng::Node* emblem = MxFactorySprite::GetInstance()->GetSprite("white_emblem.png");
    ASSERT_TRUE(emblem);
    EXPECT_EQ(emblem->getPosition(), eng::Vec2(512.0f - 397.0f, 300.0f));
    EXPECT_EQ(emblem->getOpacity(), 255);
    EXPECT_EQ(MxFactorySprite::GetInstance()->GetSprite("black_emblem.png")->getOpacity(), 0);

    Move({2, 2}, {3, 3});
    // 153 is kW + 9, the piece that began on {2, 2}. The capture tests expect this same code in
    // the history.
    EXPECT_EQ(CodeAt({3, 3}), 153);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_BLACK"));
}

TEST_F(CheckerSceneTest, ACaptureIsCompulsoryAndOnlyTheCapturingPieceMayAct)
{
    RunChecker();
    PressStart();
    Move({3, 5}, {4, 4});
    // White steps next to the black pawn and leaves {2, 2} empty behind itself, so {4, 4} can jump
    // over {3, 3}.
    Move({2, 2}, {3, 3});
    EXPECT_EQ(ActMarks(), (Tiles{{4, 4}}));

    // Another piece is chosen but shows no target; its plain move is refused with the lock sign.
    Touch({1, 5});
    EXPECT_TRUE(MovableMarks().empty());
    Driver().clearRecords();
    Touch({2, 4});
    EXPECT_TRUE(LockShownAt({2, 4}));
    EXPECT_EQ(PlayedCount("sound/lock.wav"), 1);
    // The wait is longer than a slide, so a move that was refused with a sign but still carried
    // out would show up in the next two checks.
    Driver().advance(1.1f);
    EXPECT_EQ(CodeAt({1, 5}), 91);
    EXPECT_EQ(CodeAt({2, 4}), 0);

    // The capturing pawn has the jump only, not its plain move.
    Touch({4, 4});
    // {5, 3} is empty and would be an ordinary step for this pawn; it is missing because a capture
    // is available.
    EXPECT_EQ(MovableMarks(), (Tiles{{2, 2}}));
    Driver().clearRecords();
    Touch({2, 2});
    // Only the landing is awaited here, so the burst is looked at before the rest of the 1.6 s
    // that Move would take.
    Driver().advance(0.6f);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);
    const eng::Node* burst = Driver().find("Collision");
    EXPECT_EQ(burst->getPosition(), TilePosition({3, 3}));
    Driver().advance(1.0f);
    EXPECT_EQ(CodeAt({2, 2}), 90);
    EXPECT_EQ(CodeAt({3, 3}), 0) << "the jumped piece is gone";
    EXPECT_EQ(CodeAt({4, 4}), 0);
    EXPECT_EQ(ShownPieces(0x80), 11);
    // White now has to take back: both pawns that can are marked, nothing else.
    EXPECT_EQ(ActMarks(), (Tiles{{1, 1}, {3, 1}}));
    EXPECT_EQ(SavedTurns(1), (std::vector<int>{Entry({3, 5}, {4, 4}), Entry({2, 2}, {3, 3}),
                                                Entry({4, 4}, {2, 2}, 153, {3, 3})}));
}

TEST_F(CheckerSceneTest, ADoubleJumpGoesOnWithTheSamePieceAndUndoTakesBackTheWholeTurn)
{
    RunChecker();
    // The white pieces lie on one diagonal with gaps: {6, 6} jumps {5, 5} to {4, 4}, then {3, 3}
    // to {2, 2}. The pawn on {7, 7} gains a free step to {6, 6} after the first jump, so it is a
    // real rival for the chain.
    const std::map<Tile, int> start = {{{6, 6}, kB}, {{7, 7}, kB + 1}, {{5, 5}, kW}, {{3, 3}, kW + 1}, {{0, 0}, kW + 2}};
    LoadGame(2, start);
    EXPECT_EQ(ActMarks(), (Tiles{{6, 6}}));

    Move({6, 6}, {4, 4});
    EXPECT_EQ(CodeAt({4, 4}), kB);
    EXPECT_EQ(CodeAt({5, 5}), 0);
    EXPECT_EQ(MovableMarks(), (Tiles{{2, 2}})) << "the landing piece is chosen with its next jump";
    EXPECT_EQ(m_driver->findVisible("SelectionRing")->getPosition(), TilePosition({4, 4}));
    EXPECT_EQ(ActMarks(), (Tiles{{4, 4}}));
    // The marker belongs to a finished turn, so it stays hidden while the chain is open.
    EXPECT_FALSE(Driver().findVisible("LastMoveMarker"));

    // No other piece may take over the chain.
    Touch({7, 7});
    EXPECT_TRUE(LockShownAt({7, 7}));
    EXPECT_EQ(MovableMarks(), (Tiles{{2, 2}}));

    // Undo in the middle of the chain takes back its first jump, and the turn stays black's.
    Undo();
    EXPECT_EQ(CodeAt({6, 6}), kB);
    EXPECT_EQ(CodeAt({5, 5}), kW);
    EXPECT_EQ(ActMarks(), (Tiles{{6, 6}}));

    Move({6, 6}, {4, 4});
    Move({4, 4}, {2, 2});
    EXPECT_EQ(CodeAt({2, 2}), kB);
    EXPECT_EQ(CodeAt({3, 3}), 0);
    EXPECT_EQ(ShownPieces(0x80), 1);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_WHITE"));
    EXPECT_EQ(ActMarks(), (Tiles{{0, 0}}));
    // The 0 between the jumps stands for white's turn, which did not take place. It keeps the
    // entry count in step with the side to move: three entries, so white is next.
    EXPECT_EQ(SavedTurns(3), (std::vector<int>{Entry({6, 6}, {4, 4}, kW, {5, 5}), 0,
                                                Entry({4, 4}, {2, 2}, kW + 1, {3, 3})}));

    // One undo removes all three entries, both jumps and the 0 between them; stopping after one
    // would leave black in the middle of a chain.
    Undo();
    for (const auto& piece : start)
        EXPECT_EQ(CodeAt(piece.first), piece.second);
    EXPECT_EQ(ShownPieces(0x80), 3);
    EXPECT_EQ(ActMarks(), (Tiles{{6, 6}})) << "black jumps again";
    EXPECT_TRUE(SavedTurns(4).empty());
}

TEST_F(CheckerSceneTest, APawnOnItsFarRowIsCrownedMovesBackwardsAndUndoUncrownsIt)
{
    RunChecker();
    LoadGame(2, {{{1, 1}, kB}, {{7, 7}, kB + 1}, {{6, 4}, kW}});
    EXPECT_EQ(ActMarks(), (Tiles{{1, 1}, {7, 7}}));
    Touch({1, 1});
    EXPECT_EQ(MovableMarks(), (Tiles{{0, 0}, {2, 0}})) << "a pawn moves forward only";
    Driver().clearRecords();
    Touch({2, 0});
    Driver().advance(1.1f);
    EXPECT_EQ(CodeAt({2, 0}), kB | 0x20);
    EXPECT_EQ(PlayedCount("sound/victory.mp3"), 1);
    // Crowning sets bit 28 of the move's entry. Undo needs it to tell a move that made a king from
    // a move by a piece that was one already.
    EXPECT_EQ(SavedTurns(3), (std::vector<int>{Entry({1, 1}, {2, 0}) | (1 << 28)}));

    Move({6, 4}, {7, 5});
    Touch({2, 0});
    // Both targets lie on row 1, away from black's far row; a pawn on row 0 would have none.
    EXPECT_EQ(MovableMarks(), (Tiles{{1, 1}, {3, 1}}));
    Driver().clearRecords();
    Touch({3, 1});
    Driver().advance(1.1f);
    EXPECT_EQ(CodeAt({3, 1}), kB | 0x20);
    EXPECT_EQ(PlayedCount("sound/victory.mp3"), 0) << "a king is crowned once";

    Undo();
    // The king's step carried no crowning, so after its undo the piece is still a king. Only the
    // third undo reaches the crowning move.
    EXPECT_EQ(CodeAt({2, 0}), kB | 0x20);
    Undo();
    EXPECT_EQ(CodeAt({6, 4}), kW);
    Undo();
    EXPECT_EQ(CodeAt({1, 1}), kB) << "undo of the crowning move restores the pawn";
    EXPECT_EQ(CodeAt({2, 0}), 0);
    Touch({1, 1});
    EXPECT_EQ(MovableMarks(), (Tiles{{0, 0}, {2, 0}}));
}

TEST_F(CheckerSceneTest, ASideWithoutMovesLosesItsTurnAfterThreeSeconds)
{
    RunChecker();
    // White's only pawn is stuck under a black piece on the edge of the board.
    LoadGame(2, {{{0, 6}, kW}, {{1, 7}, kB}, {{5, 5}, kB + 1}});
    EXPECT_EQ(ActMarks(), (Tiles{{5, 5}, {1, 7}}));
    Move({5, 5}, {4, 4});
    EXPECT_TRUE(ActMarks().empty());
    Touch({0, 6});
    EXPECT_TRUE(MovableMarks().empty());
    // Move took 1.6 s, so about 3.1 s have passed since the touch. The turn is still white's
    // because the three seconds run from the end of the slide, not from the touch.
    Driver().advance(1.5f);
    EXPECT_TRUE(ActMarks().empty()) << "still white's turn before the 3 s are up";

    Driver().advance(0.6f);
    EXPECT_EQ(ActMarks(), (Tiles{{4, 4}, {1, 7}}));
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_BLACK"));
    // A skipped turn has its own entry. Its low 20 bits are zero, so it names no move and no
    // captured piece, and it cannot be mistaken for the 0 inside a jump chain.
    EXPECT_EQ(SavedTurns(3), (std::vector<int>{Entry({5, 5}, {4, 4}), 0x0FE00000}));

    // Undo removes the skip together with the move before it.
    Undo();
    EXPECT_EQ(CodeAt({5, 5}), kB + 1);
    EXPECT_EQ(ActMarks(), (Tiles{{5, 5}, {1, 7}}));
    // Four seconds exceed the skip delay, so a countdown left running by the undone turn would add
    // an entry here.
    Driver().advance(4.0f);
    EXPECT_TRUE(SavedTurns(4).empty()) << "nothing was skipped";
}

TEST_F(CheckerSceneTest, WhenNeitherSideCanMoveTheTurnIsSkippedOnceOnly)
{
    RunChecker();
    // Both pawns stand on their far rows, where a pawn has no move.
    LoadGame(2, {{{0, 0}, kB}, {{7, 7}, kW}});
    // Ten seconds would hold three delays of 3 s, yet the history gets a single entry.
    Driver().advance(10.0f);
    EXPECT_EQ(SavedTurns(3), (std::vector<int>{0x0FE00000}));
    EXPECT_TRUE(ActMarks().empty());
}

TEST_F(CheckerSceneTest, TakingTheLastPieceWinsAndRestartBeginsAnew)
{
    RunChecker();
    // White has one piece left, and black is to jump it.
    LoadGame(2, {{{3, 3}, kB + 11}, {{2, 2}, kW}, {{6, 6}, kB}});
    EXPECT_EQ(ActMarks(), (Tiles{{3, 3}}));
    Driver().clearRecords();
    Move({3, 3}, {1, 1});
    EXPECT_EQ(ShownPieces(0x80), 0);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    // This pointer is used again after the restarts and the load below, so the scene has to hide
    // and show the same node instead of making a new one.
    const eng::Node* win = Driver().find("WinPicture");
    ASSERT_TRUE(win);
    EXPECT_GT(win->getOpacity(), 0);
    const eng::Node* black = MxFactorySprite::GetInstance()->GetSprite("black_emblem.png");
    EXPECT_EQ(black->getPosition(), eng::Vec2(512.0f, 300.0f)) << "the winner's emblem is in the centre";
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_EQ(MxFactorySprite::GetInstance()->GetSprite("white_emblem.png")->getOpacity(), 0);
    EXPECT_TRUE(Driver().find("Firework")) << "the celebration runs";
    Driver().advance(3.0f);
    EXPECT_GT(win->getOpacity(), 200) << "the win picture keeps coming back";
    // The board is closed: the winner's pieces no longer move.
    Move({6, 6}, {5, 5});
    EXPECT_EQ(CodeAt({6, 6}), kB);

    // Saved after the win, the game loads finished.
    SaveToSlot(3);
    Tap("ID_CTRL_RESTART");
    PressStart();
    // The restart has cleared the win, so the picture checked next can only come from the loaded
    // position.
    LoadFromSlot(3);
    Driver().advance(1.5f);
    EXPECT_GT(win->getOpacity(), 0) << "the loaded game shows its win";
    Move({6, 6}, {5, 5});
    EXPECT_EQ(CodeAt({6, 6}), kB);
    EXPECT_EQ(CodeAt({1, 1}), kB + 11);

    Tap("ID_CTRL_RESTART");
    Driver().advance(0.6f);
    EXPECT_EQ(win->getOpacity(), 0);
    EXPECT_EQ(ShownPieces(0x40), 12);
    EXPECT_EQ(ShownPieces(0x80), 12);
    EXPECT_TRUE(ActMarks().empty());
    EXPECT_TRUE(Driver().find("ID_CTRL_START")->isVisible());
    EXPECT_EQ(Text("SystemMessage"), Id("ID_MSG_START_CLICK"));
    PressStart();
    EXPECT_EQ(ActMarks(), (Tiles{{1, 5}, {3, 5}, {5, 5}, {7, 5}}));
}

TEST_F(CheckerSceneTest, ASaveDuringAJumpThatGoesOnKeepsTheChainAfterLoading)
{
    RunChecker();
    const std::map<Tile, int> start = {{{6, 6}, kB}, {{7, 7}, kB + 1}, {{5, 5}, kW}, {{3, 3}, kW + 1}, {{0, 0}, kW + 2}};
    LoadGame(2, start);
    Touch({6, 6});
    Touch({4, 4});
    Driver().advance(0.2f); // the piece is still sliding
    // The jump and the 0 after it are in the history from the touch on, before the slide ends. A
    // save taken in mid-slide therefore already holds the position after the jump.
    EXPECT_EQ(SavedTurns(3), (std::vector<int>{Entry({6, 6}, {4, 4}, kW, {5, 5}), 0})) << "the chain goes on";
    Driver().advance(1.6f);

    Tap("ID_CTRL_RESTART");
    PressStart();
    LoadFromSlot(3);
    Driver().advance(0.6f);
    EXPECT_EQ(CodeAt({4, 4}), kB);
    EXPECT_EQ(CodeAt({5, 5}), 0);
    EXPECT_EQ(ActMarks(), (Tiles{{4, 4}})) << "black is still on turn with the jumping piece";
    EXPECT_EQ(MovableMarks(), (Tiles{{2, 2}}));
    Touch({7, 7});
    EXPECT_TRUE(LockShownAt({7, 7})) << "no other piece may take over the chain";
    Move({4, 4}, {2, 2});
    EXPECT_EQ(CodeAt({3, 3}), 0);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_TURN_IS_WHITE"));

    // Undo takes back the whole turn, the jump made before the save included: no piece lost or doubled.
    Undo();
    for (const auto& piece : start)
        EXPECT_EQ(CodeAt(piece.first), piece.second);
    // The tile checks look only at the five starting tiles; the total also finds a piece left over
    // anywhere else.
    EXPECT_EQ(ShownPieces(0x40) + ShownPieces(0x80), 5);
    EXPECT_TRUE(SavedTurns(4).empty());
}

TEST_F(CheckerSceneTest, SaveAndLoadAGameInProgress)
{
    RunChecker();
    PressStart();
    Move({3, 5}, {4, 4});
    Move({2, 2}, {3, 3});
    SaveToSlot(6);
    // Only the slot number is looked for, so the wording of the message may change.
    EXPECT_NE(Text("SystemMessage").find("6"), std::string::npos);
    eng::ValueMap values;
    ASSERT_TRUE(MxSlotFile::Read(CheckerSlot(6), values));
    EXPECT_EQ(values["time"].asString(), Text("Clock"));
    const eng::ValueVector& tiles = values["tile"].asValueVector();
    ASSERT_EQ(tiles.size(), 64u);
    EXPECT_EQ(tiles[TileOf({4, 4})].asInt(), 90);
    EXPECT_EQ(tiles[TileOf({3, 3})].asInt(), 153);
    EXPECT_EQ(tiles[TileOf({3, 5})].asInt(), 0);
    EXPECT_EQ(tiles[TileOf({0, 0})].asInt(), 144);
    EXPECT_EQ(values["turn"].asValueVector().size(), 2u);

    Tap("ID_CTRL_RESTART");
    Driver().advance(0.6f);
    EXPECT_EQ(CodeAt({3, 5}), 90);
    LoadFromSlot(6);
    Driver().advance(0.6f);
    EXPECT_NE(Text("SystemMessage").find("6"), std::string::npos);
    // A loaded game is already running, so the start button is disabled even though start was not
    // pressed after the restart.
    EXPECT_FALSE(static_cast<eng::MenuItem*>(Driver().find("ID_CTRL_START"))->isEnabled());
    EXPECT_EQ(CodeAt({4, 4}), 90);
    EXPECT_EQ(CodeAt({3, 3}), 153);
    EXPECT_EQ(ActMarks(), (Tiles{{4, 4}})) << "black's turn, with its compulsory capture";
    // The marker is rebuilt from the last history entry, whose target is {3, 3}.
    EXPECT_EQ(Driver().findVisible("LastMoveMarker")->getPosition(), TilePosition({3, 3}));

    // Play goes on, and the loaded history can be undone.
    Move({4, 4}, {2, 2});
    EXPECT_EQ(CodeAt({3, 3}), 0);
    Undo();
    EXPECT_EQ(CodeAt({3, 3}), 153);
    Undo();
    EXPECT_EQ(CodeAt({2, 2}), 153);

    // A slot without a file changes nothing.
    LoadFromSlot(9);
    Driver().advance(0.6f);
    EXPECT_EQ(CodeAt({2, 2}), 153);
    EXPECT_EQ(CodeAt({4, 4}), 90);
}

// Every search at most 20 ms and two plies while it lives.
struct stQuickSearch
{
    // The cap is static and outlives the scene. The destructor sets it back to 0, 0 even when a
    // failed ASSERT leaves the test early, so later tests do not inherit it.
    stQuickSearch() { MxComputerSearch::SetTestCap(20, 2); }
    ~stQuickSearch() { MxComputerSearch::SetTestCap(0, 0); }
};

TEST_F(CheckerSceneTest, TheComputerJumpsItsChainStepByStepAndASaveBetweenTheJumpsResumesIt)
{
    // Declared before the scene starts, so that even the first search runs under the cap.
    const stQuickSearch quick;
    RunChecker();
    const std::map<Tile, int> start = {{{6, 6}, kB}, {{7, 7}, kB + 1}, {{5, 5}, kW}, {{3, 3}, kW + 1}, {{0, 0}, kW + 2}};
    LoadGame(2, start, {}, 1);
    Driver().clearRecords();
    // The first jump lands; the second waits for the computer's next move.
    for (int frame = 0; frame < 120 && CodeAt({4, 4}) != kB; ++frame)
        Driver().frames(1);
    ASSERT_EQ(CodeAt({4, 4}), kB);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);
    const std::vector<int> firstJump = {Entry({6, 6}, {4, 4}, kW, {5, 5}), 0};
    EXPECT_EQ(SavedTurns(3), firstJump);
    Driver().advance(2.0f);
    EXPECT_EQ(CodeAt({2, 2}), kB);
    EXPECT_EQ(ShownPieces(0x80), 1);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 2) << "each jump lands with its sound";
    const std::vector<int> wholeTurn = {Entry({6, 6}, {4, 4}, kW, {5, 5}), 0, Entry({4, 4}, {2, 2}, kW + 1, {3, 3})};
    EXPECT_EQ(SavedTurns(4), wholeTurn);

    // Loaded between the jumps, the computer goes on with the same piece.
    LoadFromSlot(3);
    // Long enough for the load but too short for the next jump, so the position between the jumps
    // can be checked before the computer resumes it.
    Driver().advance(0.2f);
    EXPECT_EQ(CodeAt({4, 4}), kB);
    EXPECT_EQ(CodeAt({3, 3}), kW + 1);
    Driver().advance(2.0f);
    EXPECT_EQ(CodeAt({2, 2}), kB);
    EXPECT_EQ(SavedTurns(5), wholeTurn);
}

TEST_F(CheckerSceneTest, TheComputerCanPlayBothSides)
{
    const stQuickSearch quick;
    RunChecker();
    Tap("ComputerSeat0");
    Tap("ComputerSeat1");
    // Collects tiles, not codes, since only where a side stands matters for telling that it has
    // moved.
    auto occupied = [this](int colour) {
        std::vector<int> tiles;
        for (int t = 0; t < 64; ++t)
            if (CodeAt({t % 8, t / 8}) & colour)
                tiles.push_back(t);
        return tiles;
    };
    const std::vector<int> black = occupied(0x40);
    const std::vector<int> white = occupied(0x80);
    PressStart();
    Driver().advance(4.0f);
    // Pawns only move forward: a side that moved stands elsewhere.
    EXPECT_NE(occupied(0x40), black) << "black has moved";
    EXPECT_NE(occupied(0x80), white) << "white has moved";
}

TEST_F(CheckerSceneTest, ScreenshotOfAGameInProgressShowsCrownsOnKingsOnly)
{
    // Asks for a real renderer. Where none can be had, the test is skipped, as there are no pixels
    // to read.
    Start(true);
    if (!Driver().hasRenderer())
        GTEST_SKIP() << Driver().getWindowError();
    RunChecker();
    // Kings of both colours on the bottom and the top row, and plain pieces.
    LoadGame(2, {{{1, 1}, kB}, {{3, 5}, kB + 1}, {{5, 5}, kB + 2}, {{7, 7}, kB + 3}, {{0, 6}, kB + 4},
                 {{4, 6}, (kB + 5) | 0x20}, {{4, 0}, (kB + 6) | 0x20}, {{2, 2}, kW}, {{4, 2}, kW + 1},
                 {{6, 4}, kW + 2}, {{0, 0}, kW + 3}, {{3, 1}, kW + 4}, {{6, 0}, (kW + 5) | 0x20},
                 {{1, 7}, (kW + 6) | 0x20}});
    // {5, 5} has to jump {6, 4} to {7, 3}, and no other black piece has a capture.
    EXPECT_EQ(ActMarks(), (Tiles{{5, 5}}));
    Move({5, 5}, {7, 3});
    Move({4, 2}, {5, 3});
    Touch({1, 1});
    // {0, 0} is held by a white pawn and a pawn cannot jump off the board, so one target is left.
    EXPECT_EQ(MovableMarks(), (Tiles{{2, 0}}));
    Driver().advance(0.5f);
    EXPECT_FALSE(Screenshot("checker_play.png").empty());

    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    const eng::Node* scene = m_driver->find("MxCheckerScene");
    auto at = [&](const Tile& t, float dy) {
        const eng::Vec2 p = scene->convertToWorldSpace(TilePosition(t) + eng::Vec2(0.0f, dy));
        // Node coordinates count y upwards and picture rows count downwards, hence the flip. World
        // units are taken as pixels without scaling.
        return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    };
    // Red has to be strong and also well above blue. White or grey has the two about equal and
    // fails the second test, black fails the first.
    auto isGold = [](const eng::Color4B& c) { return c.r > 150 && c.r > c.b + 80; };
    auto text = [](const eng::Color4B& c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    for (const Tile& king : {Tile{4, 0}, Tile{4, 6}, Tile{6, 0}, Tile{1, 7}})
        EXPECT_TRUE(isGold(at(king, 0.0f))) << "a king's crown in the middle of its piece at " << king.first << ","
                                            << king.second << ": " << text(at(king, 0.0f));
    for (const Tile& pawn : {Tile{2, 2}, Tile{0, 0}, Tile{3, 1}, Tile{3, 5}, Tile{7, 7}})
        EXPECT_FALSE(isGold(at(pawn, 0.0f))) << "a plain piece wears no crown at " << pawn.first << "," << pawn.second
                                             << ": " << text(at(pawn, 0.0f));
    // The crown of a king on the bottom row stays on its piece, above the board's lower edge.
    EXPECT_FALSE(isGold(at({4, 0}, -26.0f))) << text(at({4, 0}, -26.0f));
}

} // namespace
} // namespace mxtest
