// The machinery every game scene shares, as a player meets it in a small party game of two seats
// (a person and the computer): the one busy rule of save and load, dialogs and the rule text
// holding up computer turns and delayed calls, delayed calls dropped on restart, load and exit,
// the mute flag and the dialogs' commands.

#include "test_board_fixture.h"

#include "bull/MxBullStartDlg.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "scene/MxPartyScene.h"

#include "engine/events/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"

#include <string>
#include <vector>

namespace mxtest {
namespace {

// Calls that fire after their scene is gone would land here.
int g_LateCalls = 0;

stGameSceneConfig TestGameConfig()
{
    // One listed effect is enough here: the mute test looks for its absence. The slot prefix names
    // files of its own, apart from those of a real game.
    stGameSceneConfig config;
    config.slotPrefix = "save_test_party_slot";
    config.ruleFile = "data/bull_rule.txt";
    config.effects = {"sound/click.wav"};
    config.messageOffset = eng::Vec2(0.0f, 220.0f);
    return config;
}

stPartyConfig TestPartyConfig()
{
    // Four seats exist, but a set-up value of 0 leaves a seat out of play, which is how the
    // default game comes to have two players.
    stPartyConfig party;
    party.seats = 4;
    return party;
}

// A touch on the board is a person's move of 1 s; the computer's move takes 1 s too.
class MxTestPartyScene : public MxPartyScene
{
public:
    // Construction and Init are separate so that a failed Init can be reported as null; the
    // half-built scene is then released with the local pointer.
    static eng::Ptr<MxTestPartyScene> create()
    {
        eng::Ptr<MxTestPartyScene> scene(new MxTestPartyScene());
        if (!scene->Init())
            return nullptr;
        return scene;
    }
    const char* typeName() const override { return "MxTestPartyScene"; }

    int computerTurns = 0;
    int personMoves = 0;
    int markerCalls = 0;
    int loads = 0;
    // Holds one list of seat values per StartGame call, so its size tells how many games have
    // begun and its entries show how the command was read.
    std::vector<std::vector<int>> games;
    std::vector<std::string> otherCommands;
    // A test sets this by hand; the end of the next move then leads to the game-over phase instead
    // of another turn.
    bool over = false;

    bool IsGameOver() const override { return over; }

    // A call 2 s ahead that moves nothing, to watch delayed calls being held or dropped.
    void ScheduleMarker(float seconds, bool late)
    {
        // With late set, the call also counts in the global, which can still be read after the
        // scene and its markerCalls are gone.
        ScheduleDelayed(seconds, [this, late] {
            ++markerCalls;
            if (late)
                ++g_LateCalls;
        });
    }

private:
    MxTestPartyScene() : MxPartyScene(TestGameConfig(), TestPartyConfig()) {}

    bool Init()
    {
        setName("MxTestPartyScene");
        if (!InitGameScene())
            return false;
        const eng::Vec2 c = GetVisibleCenter();
        // These plain pointers stay valid after each local Ptr ends because addChild has made the
        // scene an owner of the flag.
        std::vector<eng::Node*> flags;
        for (int seat = 0; seat < 4; ++seat)
        {
            eng::Ptr<eng::Sprite> flag = eng::Sprite::createWithSpriteFrameName("inform06.png");
            flag->setName("Flag_" + std::to_string(seat));
            flag->setOpacity(0);
            addChild(flag, 5);
            flags.push_back(flag.get());
        }
        SetTurnFlags(flags);
        std::vector<eng::Ptr<eng::MenuItem>> items;
        // The table pairs each button's node name with its handler. The names double as labels and
        // are what the tests tap.
        const struct
        {
            const char* name;
            void (MxTestPartyScene::*handler)();
        } buttons[] = {{"ButtonSave", &MxTestPartyScene::DoSave},     {"ButtonLoad", &MxTestPartyScene::DoLoad},
                       {"ButtonMute", &MxTestPartyScene::DoMute},     {"ButtonRule", &MxTestPartyScene::DoRuleDesc},
                       {"ButtonRestart", &MxTestPartyScene::DoReStart}};
        for (const auto& button : buttons)
        {
            // The handler is copied into a local so that the lambda holds its own value; the table
            // itself ends with Init, long before a button is pressed.
            const auto handler = button.handler;
            eng::Ptr<eng::MenuItemLabel> item = eng::MenuItemLabel::createWithText(
                button.name, "Arial", 18.0f, [this, handler](eng::MenuItem*) { (this->*handler)(); });
            item->setName(button.name);
            items.push_back(item);
        }
        auto menu = eng::Menu::create(items);
        menu->alignItemsVertically(20.0f);
        // The buttons stand 440 right of the centre, beyond the limit of 300 in OnTouchBegan. With
        // the centre at x = 512, touches past 812 never count as moves and the menu is at 952.
        menu->setPosition(c.x + 440.0f, c.y);
        addChild(menu, 10);
        AddMuteIndicator(c + eng::Vec2(300.0f, 0.0f), 11);
        AddSystemMessage(15);
        AddClock(c + eng::Vec2(-400.0f, -280.0f), 18.0f, 15);
        AddRulePanel();
        return true;
    }

    eng::Ptr<MxModalLayer> CreateStartDialog() override { return MxBullStartDlg::create(true, this); }

    void StartGame(const std::vector<int>& values) override
    {
        // The values are recorded before the turn begins, so a test sees them even if the turn
        // goes wrong.
        games.push_back(values);
        NextTurnEvent(true);
    }

    bool OnTouchBegan(const eng::Vec2& at) override
    {
        // A touch that is no move is still reported as taken, just like one that is.
        if (!CanPersonAct() || at.x > GetVisibleCenter().x + 300.0f)
            return true;
        ++personMoves;
        // The phase changes at once, not when the move ends. Until the delayed call runs, a second
        // touch fails CanPersonAct and saving is refused.
        SetPhase(ePhase::PHASE_ANIMATING);
        ScheduleDelayed(1.0f, [this] { TurnFinish(false); });
        return true;
    }

    void DoComputerTurn(int /*seat*/) override
    {
        ++computerTurns;
        SetPhase(ePhase::PHASE_ANIMATING);
        // The computer's move ends through the same delayed TurnFinish as a person's, so holding
        // or dropping delayed calls affects both alike.
        ScheduleDelayed(1.0f, [this] { TurnFinish(false); });
    }

    void ExecuteSave(const std::string& file, int /*slot*/) override
    {
        eng::ValueMap values;
        values["time"] = GetClockText();
        // The turn number is the only game state this scene has, so it is all that a load must
        // bring back.
        values["turn"] = static_cast<long long>(GetCycle().GetTurn());
        MxSlotFile::Write(file, values);
    }

    void ExecuteLoad(const std::string& file, int /*slot*/) override
    {
        eng::ValueMap values;
        // A file that cannot be read leaves the current turn as it is, and loads does not count
        // it.
        if (!MxSlotFile::Read(file, values))
            return;
        ++loads;
        // The turn is put back before NextTurnEvent, which has to announce the seat of the loaded
        // turn and not of the old one.
        EditCycle().SetTurn(static_cast<unsigned>(values["turn"].asInt()));
        NextTurnEvent(true);
    }

    void OnOtherCommand(const std::string& command) override { otherCommands.push_back(command); }
};

// The fixture keeps its own reference to the scene to read its counters and phase directly. Tests
// in which the scene is left must clear that reference themselves.
class GameSceneTest : public BoardSceneTest
{
protected:
    using ePhase = MxGameScene::ePhase;

    void SetUp() override
    {
        BoardSceneTest::SetUp();
        // The counter is global and outlives a test, so each test starts it from zero.
        g_LateCalls = 0;
        m_scene = MxTestPartyScene::create();
        ASSERT_TRUE(m_scene);
        Driver().runScene(MxSceneRegistry::SceneWith(m_scene).get());
        Driver().frames(2);
    }

    void TearDown() override
    {
        // The fixture's reference goes first, so the base class does not take things down while a
        // scene is still held here.
        m_scene = nullptr;
        BoardSceneTest::TearDown();
    }

    // Seat 0 a person, seat 1 the computer (the dialog's defaults); the first flag has arrived.
    void StartDefault()
    {
        Tap("ID_CTRL_START");
        Driver().advance(1.1f);
        // A failed ASSERT leaves only this helper; the calling test would run on, with the failure
        // recorded.
        ASSERT_EQ(m_scene->GetPhase(), ePhase::PHASE_PERSON);
    }

    // The centre lies left of the limit in OnTouchBegan, so this is a move whenever a person may
    // act.
    void TouchBoard() { Driver().tap(MxGameScene::GetVisibleCenter()); }
    bool IsSaveLoadOpen() const { return m_driver->find("MxSaveLoadDlg") != nullptr; }
    // Posting straight to the notification centre lets a test send command texts that no dialog
    // would produce.
    void Post(const std::string& command) { eng::NotificationCenter::instance().post("notification", command); }

    eng::Ptr<MxTestPartyScene> m_scene;
};

TEST_F(GameSceneTest, SaveAndLoadAreRefusedWhileTheGameIsBusy)
{
    StartDefault();
    TouchBoard();
    ASSERT_EQ(m_scene->GetPhase(), ePhase::PHASE_ANIMATING);
    Tap("ButtonSave");
    EXPECT_FALSE(IsSaveLoadOpen()) << "a move is under way";
    EXPECT_EQ(Driver().textOf("SystemMessage"), MxGameScene::Text("ID_STR_ENABLE_PLAYER_TURN"));
    // The move takes 1 s, so 1.1 s lands just inside the announcement of the next seat. One second
    // more reaches the computer's move, and a further 2.1 s covers its end and the person's flag.
    Driver().advance(1.1f);
    ASSERT_EQ(m_scene->GetPhase(), ePhase::PHASE_ANNOUNCING);
    Tap("ButtonLoad");
    EXPECT_FALSE(IsSaveLoadOpen()) << "the computer's turn is being announced";
    Driver().advance(1.0f);
    ASSERT_EQ(m_scene->GetPhase(), ePhase::PHASE_ANIMATING);
    EXPECT_EQ(m_scene->computerTurns, 1);
    Tap("ButtonSave");
    EXPECT_FALSE(IsSaveLoadOpen()) << "the computer is moving";

    Driver().advance(2.1f);
    ASSERT_EQ(m_scene->GetPhase(), ePhase::PHASE_PERSON);
    Tap("ButtonSave");
    ASSERT_TRUE(IsSaveLoadOpen());
    // The open dialog is a phase of its own, so the board refuses moves under it; closing it must
    // bring the person's phase back.
    EXPECT_EQ(m_scene->GetPhase(), ePhase::PHASE_DIALOG);
    EXPECT_FALSE(m_scene->CanPersonAct());
    Tap("ID_CTRL_CLOSE2");
    EXPECT_FALSE(IsSaveLoadOpen());
    EXPECT_TRUE(m_scene->CanPersonAct());

    // The flag alone changes nothing yet. It takes effect when the next move finishes, hence the
    // touch and the wait.
    m_scene->over = true;
    TouchBoard();
    Driver().advance(1.1f);
    ASSERT_EQ(m_scene->GetPhase(), ePhase::PHASE_GAME_OVER);
    Tap("ButtonLoad");
    EXPECT_TRUE(IsSaveLoadOpen()) << "a finished game may be saved over or replaced";
}

// Each way a dialog or the rule text comes up while the computer's flag slides in.
struct stHoldCase
{
    const char* name;
    // These are plain function pointers, so the lambdas in the table capture nothing and receive
    // the driver as an argument.
    void (*open)(GameSceneTest&, eng::TestDriver&);
    void (*close)(eng::TestDriver&);
};

TEST_F(GameSceneTest, DialogsAndTheRuleTextHoldTheComputerAndDelayedCalls)
{
    const stHoldCase cases[] = {
        {"to-main box", [](GameSceneTest&, eng::TestDriver& d) { d.key(eng::KeyCode::Back); },
         [](eng::TestDriver& d) { d.tapNode("No"); }},
        {"rule text", [](GameSceneTest&, eng::TestDriver& d) { d.tapNode("ButtonRule"); },
         [](eng::TestDriver& d) { d.tapNode("ButtonRule"); }},
        {"set-up dialog", [](GameSceneTest&, eng::TestDriver& d) { d.tapNode("ButtonRestart"); },
         [](eng::TestDriver& d) { d.tapNode("ID_CTRL_CANCEL"); }},
    };
    StartDefault();
    // The count runs on through all cases: each pass must add exactly one computer turn, 1, 2 and
    // then 3.
    int expectedTurns = 0;
    for (const stHoldCase& hold : cases)
    {
        SCOPED_TRACE(hold.name);
        ASSERT_EQ(m_scene->GetNowTurnPlayerIndex(), 0);
        TouchBoard();
        // After 1.1 s the person's move is over and the flag has been sliding for about 0.1 s, so
        // the dialog opens in the middle of the announcement.
        Driver().advance(1.1f);
        ASSERT_EQ(m_scene->GetNowTurnPlayerIndex(), 1) << "the computer's flag slides in";
        hold.open(*this, Driver());
        Driver().frames(1);
        EXPECT_TRUE(m_scene->IsPlayPaused());
        // Five seconds would be ample for the rest of the slide and the computer's move, so an
        // unchanged count shows that time was held.
        Driver().advance(5.0f);
        EXPECT_EQ(m_scene->computerTurns, expectedTurns) << "no computer turn under it";
        hold.close(Driver());
        // This is long enough for the rest of the slide but ends before the computer's own 1 s
        // move does. The next wait finishes that move and returns the turn to seat 0, as the
        // following pass requires.
        Driver().advance(1.2f);
        EXPECT_FALSE(m_scene->IsPlayPaused());
        EXPECT_EQ(m_scene->computerTurns, ++expectedTurns) << "the computer acts once it is gone";
        Driver().advance(2.1f);
        ASSERT_EQ(m_scene->GetPhase(), ePhase::PHASE_PERSON);
    }

    // A person's move under way waits as well.
    TouchBoard();
    Driver().key(eng::KeyCode::Back);
    Driver().advance(5.0f);
    EXPECT_EQ(m_scene->GetNowTurnPlayerIndex(), 0);
    // The one pending call is the TurnFinish of the touch, kept and not run.
    EXPECT_EQ(m_scene->GetPendingDelayedCount(), 1);
    Driver().tapNode("No");
    // Hardly any of the move's second had passed when the box opened, so nearly all of it still
    // has to run.
    Driver().advance(1.1f);
    EXPECT_EQ(m_scene->GetNowTurnPlayerIndex(), 1);
}

TEST_F(GameSceneTest, DelayedCallsAreDroppedOnRestartAndLoad)
{
    StartDefault();
    m_scene->ScheduleMarker(2.0f, false);
    TouchBoard(); // its end is a delayed call too
    Tap("ButtonRestart");
    Tap("ID_CTRL_START");
    // Four seconds outlast both the 2 s marker and the 1 s move, so either would have shown itself
    // had it survived.
    Driver().advance(4.0f);
    EXPECT_EQ(m_scene->markerCalls, 0);
    ASSERT_EQ(m_scene->games.size(), 2u);
    // A leftover TurnFinish would have moved the new game on to turn 1.
    EXPECT_EQ(m_scene->GetCycle().GetTurn(), 0u) << "the old move never finished into the new game";
    EXPECT_EQ(m_scene->GetPhase(), ePhase::PHASE_PERSON);

    Tap("ButtonSave");
    Tap("SLOT 00");
    // The marker is set after the save, so only the load can be what drops it.
    m_scene->ScheduleMarker(2.0f, false);
    Tap("ButtonLoad");
    Tap("SLOT 00");
    EXPECT_EQ(m_scene->loads, 1);
    Driver().advance(4.0f);
    EXPECT_EQ(m_scene->markerCalls, 0);

    // Closing the dialog without a choice keeps what is pending.
    m_scene->ScheduleMarker(2.0f, false);
    Tap("ButtonLoad");
    Tap("ID_CTRL_CLOSE2");
    // The marker's 2 s were held while the dialog was open, so it needs about the full time again
    // once the dialog closes.
    Driver().advance(2.1f);
    EXPECT_EQ(m_scene->markerCalls, 1);
}

TEST_F(GameSceneTest, DelayedCallsAreDroppedWhenTheSceneIsLeft)
{
    StartDefault();
    m_scene->ScheduleMarker(3.0f, true);
    Driver().key(eng::KeyCode::Back);
    Driver().tapNode("Ok");
    // Without this the test itself would keep the scene alive, and the calls would not be tried
    // against a scene that is gone.
    m_scene = nullptr;
    // Six seconds are twice the marker's delay, so a surviving call would have run by now.
    Driver().advance(6.0f);
    EXPECT_EQ(g_LateCalls, 0);
    EXPECT_EQ(Driver().find("MxTestPartyScene"), nullptr);
}

TEST_F(GameSceneTest, MuteIsAFlagTheIndicatorOnlyShows)
{
    StartDefault();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    eng::Node* indicator = Driver().find("MuteIndicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isVisible());
    Tap("ButtonMute");
    EXPECT_TRUE(m_scene->IsMuted());
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.0f);

    // Whatever happens to the picture, the flag decides.
    indicator->setVisible(false);
    // Clicks played before the mute are wiped, so the empty list below speaks only for the tap
    // that follows.
    Driver().clearRecords();
    Tap("ButtonRule");
    EXPECT_TRUE(m_scene->IsMuted());
    EXPECT_TRUE(Driver().getPlayedEffects().empty()) << "muted: no click";
    // The shown text takes every touch: a tap closes it first.
    Driver().advance(1.1f);
    Tap("ButtonRule");
    EXPECT_FALSE(m_scene->IsRuleShown());
    Driver().advance(1.1f);

    Tap("ButtonMute");
    EXPECT_FALSE(m_scene->IsMuted());
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    // Unmuting brings back the two volumes separately: effects at 1 and music at 0.5.
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(MxOption::GetInstance()->GetSoundVolume(), 1.0f) << "muting never changes the settings";
}

TEST_F(GameSceneTest, SetUpCommandsAreReadOnceAndStrictly)
{
    // The cases cover too few and too many seats, a letter, a missing colon, a trailing comma, no
    // values, a longer command word, text after the values and a number too large for a 32-bit
    // int.
    const char* const refused[] = {
        "set_player: 1,2,0",       "set_player: 1,2,0,0,0", "set_player: 1,x,0,0", "set_player 1,2,0,0",
        "set_player: 1,2,0,0,",    "set_player:",           "set_players: 1,2,0,0", "set_player: 1,2,0,0 extra",
        "set_player: 99999999999,2,0,0",
    };
    for (const char* command : refused)
    {
        SCOPED_TRACE(command);
        Post(command);
        EXPECT_TRUE(m_scene->games.empty());
    }
    EXPECT_TRUE(m_scene->otherCommands.empty()) << "a malformed set-up command reaches no hook";
    // A command that is not about set-up does reach the hook, which shows that the empty list
    // above is not just a dead route.
    Post("dice_show");
    EXPECT_EQ(m_scene->otherCommands, (std::vector<std::string>{"dice_show"}));

    Post("set_player:2,1,0,0");
    ASSERT_EQ(m_scene->games.size(), 1u);
    // The blank after the colon may be left out. The value 2 makes seat 0 a computer, and 1 makes
    // seat 1 a person.
    EXPECT_EQ(m_scene->games[0], (std::vector<int>{2, 1, 0, 0}));
    EXPECT_TRUE(m_scene->IsComputerSeat(0));
    Post("set_player: 1, 0, 1, 2");
    ASSERT_EQ(m_scene->games.size(), 2u);
    // Blanks after the commas are accepted too. The 0 closes seat 1, so the turn passes from seat
    // 0 to seat 2 and the cycle holds three seats.
    EXPECT_EQ(m_scene->GetCycle().GetSeats(), (std::vector<int>{0, 2, 3}));
}

TEST_F(GameSceneTest, CancellingTheFirstSetUpLeaves)
{
    Tap("ID_CTRL_CANCEL");
    // The reference is dropped so that the scene can really end once it is left.
    m_scene = nullptr;
    Driver().advance(2.0f);
    EXPECT_EQ(Driver().find("MxTestPartyScene"), nullptr);
}

TEST_F(GameSceneTest, CancellingARestartGoesOn)
{
    StartDefault();
    Tap("ButtonRestart");
    EXPECT_TRUE(m_scene->IsGamePaused());
    Tap("ID_CTRL_CANCEL");
    EXPECT_FALSE(m_scene->IsGamePaused());
    // Still one game: cancelling calls no second StartGame, and the person's turn goes on where it
    // stopped.
    EXPECT_EQ(m_scene->games.size(), 1u);
    EXPECT_EQ(m_scene->GetPhase(), ePhase::PHASE_PERSON);
    EXPECT_NE(Driver().find("MxTestPartyScene"), nullptr);
}

} // namespace
} // namespace mxtest
