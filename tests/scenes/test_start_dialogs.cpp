// The party games' set-up dialogs as a person uses them (seat and option toggles, start with
// its checks, cancel), and the turn order they share.

#include "scene_test_setup.h"

#include "bull/MxBullStartDlg.h"
#include "marble_land/MxMarbleLandStartDlg.h"
#include "puzzle/MxPuzzleStartDlg.h"
#include "runman/MxRunmanStartDlg.h"
#include "snake_dice/MxSnakeDiceStartDlg.h"
#include "scene/MxReadableInk.h"
#include "scene/MxFocusFrame.h"
#include "scene/MxTurnCycle.h"

#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"

#include <functional>
#include <string>
#include <vector>

namespace mxtest {
namespace {

using Factory = std::function<eng::Ptr<MxPlayerStartDlg>(eng::Node* owner)>;

// One way through a set-up dialog. A filled payload means the start is accepted; an empty one
// means it is refused and alert applies. Neither text may be null, since the test dereferences the
// payload and compares against the alert.
struct stDialogCase
{
    const char* name;
    Factory make;
    int rows;
    // May be shorter than the dialog's rows: those left out keep their starting entries, so {0, 1}
    // touches row 1 alone.
    std::vector<int> taps;    // toggle taps per row before start
    const char* payload;      // what start posts; empty: refused
    // Only the beginning of the message is compared.
    const char* alert;        // the refusal's message text
};

// Gives dialogs of different classes one signature, so that a single table and Open() can serve
// them. The owner is passed at call time because each test builds its own.
template <class T>
Factory Make()
{
    return [](eng::Node* owner) -> eng::Ptr<MxPlayerStartDlg> { return T::create(true, owner); };
}

// A seat's caption keeps the seat's hue (each channel scaled down alike, zero where the seat
// colour has none) and is dark enough to read on the panel's lightest wood.
void ExpectSeatInk(const eng::Color3B& ink, const eng::Color3B& seat)
{
    const eng::Color3B wood(224, 180, 119);
    EXPECT_GE(MxReadableInk::GetContrast(ink, wood), MxReadableInk::kBodyContrast);
    const uint8_t in[3] = {seat.r, seat.g, seat.b};
    const uint8_t out[3] = {ink.r, ink.g, ink.b};
    // Index of the seat colour's strongest channel, red winning ties, then green. The other
    // channels are compared as shares of it, which leaves the ink free to be darker. For the seat
    // 0,166,81 blue is 0.49 of green, so an ink with green 100 needs a blue of 44 to 53.
    const int top = seat.r >= seat.g && seat.r >= seat.b ? 0 : (seat.g >= seat.b ? 1 : 2);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_LE(out[c], in[c]);
        // A channel the seat lacks must be exactly zero; the tolerance of the ratio below would
        // let a faint tint through.
        if (in[c] == 0)
            EXPECT_EQ(out[c], 0);
        else
            EXPECT_NEAR(out[c] / static_cast<float>(out[top]), in[c] / static_cast<float>(in[top]), 0.05f);
    }
}

// Runs an empty scene with one layer, the owner, on which the dialogs open. Tests reach rows and
// buttons by node name and read the outcome from the driver's records of notifications and alerts.
class StartDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSceneTest(m_driver, false);
        eng::Ptr<eng::Scene> scene = eng::Scene::create();
        eng::Ptr<eng::Layer> owner = eng::Layer::create();
        owner->setName("Owner");
        scene->addChild(owner);
        m_owner = owner.get();
        m_driver->runScene(scene);
        m_driver->frames(1);
    }

    void TearDown() override { m_driver.reset(); }

    // Shows a dialog on the owner, which then keeps it alive. The returned pointer is good only
    // until start or cancel takes the dialog away. Null means the factory made none, so callers
    // assert on it.
    MxPlayerStartDlg* Open(const Factory& make)
    {
        eng::Ptr<MxPlayerStartDlg> dialog = make(m_owner);
        if (!dialog)
            return nullptr;
        m_owner->addChild(dialog, MxStartDlgBase::Z_ORDER);
        m_driver->frames(1);
        return dialog.get();
    }

    // A failed assertion here leaves only this helper, not the calling test. The frame lets the
    // tap take effect before the caller looks.
    void Tap(const std::string& name)
    {
        ASSERT_TRUE(m_driver->tapNode(name)) << name;
        m_driver->frames(1);
    }

    // The text of the entry the row shows now. A missing row or an entry that is no label gives an
    // empty string, so the caller's comparison fails instead of crashing.
    std::string ToggleText(int row) const
    {
        auto* toggle = dynamic_cast<eng::MenuItemToggle*>(m_driver->find("RowToggle" + std::to_string(row)));
        if (!toggle || !toggle->getSelectedItem())
            return std::string();
        auto* label = dynamic_cast<eng::MenuItemLabel*>(toggle->getSelectedItem());
        return label ? label->getDisplayedText() : std::string();
    }

    std::unique_ptr<eng::TestDriver> m_driver;
    eng::Node* m_owner = nullptr;
};

TEST_F(StartDialogTest, StartPostsThePayloadOrRefusesWithAnAlert)
{
    // Seat entries are 0 none, 1 person, 2 computer, and a tap moves one on, wrapping at the end.
    // Refusals have two texts: "Set at least" when no person is left, even if seats are also too
    // few (two taps on seat 1 give 0,2,0,0), and "At least" when a person sits alone. Snakes and
    // ladders accepts one person alone. The gold row posts its index, not the amount: seven taps
    // over six entries end on 1.
    const stDialogCase cases[] = {
        {"MxBullStartDlg", Make<MxBullStartDlg>(), 4, {}, "set_player: 1,2,0,0", ""},
        {"MxBullStartDlg", Make<MxBullStartDlg>(), 4, {0, 0, 2, 1}, "set_player: 1,2,2,1", ""},
        {"MxBullStartDlg", Make<MxBullStartDlg>(), 4, {0, 1}, "", "At least"},
        {"MxBullStartDlg", Make<MxBullStartDlg>(), 4, {1, 0}, "", "Set at least"},
        {"MxBullStartDlg", Make<MxBullStartDlg>(), 4, {1, 0, 2, 2}, "", "Set at least"},
        {"MxBullStartDlg", Make<MxBullStartDlg>(), 4, {2}, "", "Set at least"},
        {"MxSnakeDiceStartDlg", Make<MxSnakeDiceStartDlg>(), 5, {0, 1}, "set_player: 1,0,0,0,0", ""},
        {"MxSnakeDiceStartDlg", Make<MxSnakeDiceStartDlg>(), 5, {0, 0, 0, 0, 2}, "set_player: 1,2,0,0,2", ""},
        {"MxSnakeDiceStartDlg", Make<MxSnakeDiceStartDlg>(), 5, {1}, "", "Set at least"},
        {"MxMarbleLandStartDlg", Make<MxMarbleLandStartDlg>(), 5, {0, 0, 0, 0, 5}, "set_player: 1,2,0,0,5", ""},
        {"MxMarbleLandStartDlg", Make<MxMarbleLandStartDlg>(), 5, {0, 0, 0, 0, 7}, "set_player: 1,2,0,0,1", ""},
        {"MxMarbleLandStartDlg", Make<MxMarbleLandStartDlg>(), 5, {0, 1}, "", "At least"},
        {"MxRunmanStartDlg", Make<MxRunmanStartDlg>(), 4, {}, "set_player: 1,1,0,0", ""},
        {"MxRunmanStartDlg", Make<MxRunmanStartDlg>(), 4, {0, 0, 1, 1}, "set_player: 1,1,1,1", ""},
        // Two entries only: a second tap goes back to NONE.
        {"MxRunmanStartDlg", Make<MxRunmanStartDlg>(), 4, {0, 2, 2}, "set_player: 1,1,0,0", ""},
        {"MxRunmanStartDlg", Make<MxRunmanStartDlg>(), 4, {0, 1}, "", "At least"},
        {"MxRunmanStartDlg", Make<MxRunmanStartDlg>(), 4, {1, 1}, "", "Set at least"},
        {"MxPuzzleStartDlg", Make<MxPuzzleStartDlg>(), 6, {0, 0, 0, 0, 3, 2}, "set_player: 1,2,0,0,3,2", ""},
        {"MxPuzzleStartDlg", Make<MxPuzzleStartDlg>(), 6, {0, 1}, "", "At least"},
    };
    for (const stDialogCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.payload);
        // The driver serves every case, so a payload posted by an earlier one would otherwise
        // satisfy wasPosted here.
        m_driver->clearRecords();
        MxPlayerStartDlg* dialog = Open(c.make);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->GetRowCount(), c.rows);
        ASSERT_NE(m_driver->find(c.name), nullptr);
        for (size_t row = 0; row < c.taps.size(); ++row)
            for (int k = 0; k < c.taps[row]; ++k)
                Tap("RowToggle" + std::to_string(row));
        Tap("ID_CTRL_START");
        if (*c.payload)
        {
            EXPECT_TRUE(m_driver->wasPosted("notification", c.payload));
            EXPECT_TRUE(m_driver->getAlerts().empty());
            EXPECT_EQ(m_driver->find(c.name), nullptr);
            continue;
        }
        ASSERT_EQ(m_driver->getAlerts().size(), 1u);
        EXPECT_EQ(m_driver->getAlerts()[0].title, "Setup error");
        EXPECT_EQ(m_driver->getAlerts()[0].message.rfind(c.alert, 0), 0u) << m_driver->getAlerts()[0].message;
        EXPECT_TRUE(m_driver->getNotifications().empty());
        // Refused: still open, and it still cancels.
        ASSERT_NE(m_driver->find(c.name), nullptr);
        // Also clears the way for the next case, which looks for its dialog and rows by the same
        // names.
        Tap("ID_CTRL_CANCEL");
        EXPECT_TRUE(m_driver->wasPosted("notification", "start_cancel"));
        EXPECT_EQ(m_driver->find(c.name), nullptr);
    }
}

TEST_F(StartDialogTest, EnterStartsEscapeCancelsAndTabWalksTheRows)
{
    const auto tabs = [this](int count) {
        for (int k = 0; k < count; ++k)
            m_driver->key(eng::KeyCode::Tab);
        m_driver->frames(1);
    };
    ASSERT_NE(Open(Make<MxBullStartDlg>()), nullptr);
    // No row has the focus yet, so Enter goes to the start button. Once Tab has chosen a row,
    // Enter turns that row instead.
    m_driver->key(eng::KeyCode::Enter);
    m_driver->frames(1);
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 1,2,0,0")) << "Enter is the start button";
    EXPECT_EQ(m_driver->find("MxBullStartDlg"), nullptr);

    m_driver->clearRecords();
    ASSERT_NE(Open(Make<MxBullStartDlg>()), nullptr);
    m_driver->key(eng::KeyCode::Back);
    m_driver->frames(1);
    EXPECT_TRUE(m_driver->wasPosted("notification", "start_cancel")) << "Escape is the cancel button";
    EXPECT_EQ(m_driver->find("MxBullStartDlg"), nullptr);

    // Tab to the first seat, Enter turns it over to the computer; two more to the third seat,
    // a person; two more to start.
    m_driver->clearRecords();
    MxPlayerStartDlg* dialog = Open(Make<MxBullStartDlg>());
    ASSERT_NE(dialog, nullptr);
    tabs(1);
    ASSERT_EQ(dialog->GetFocusFrame()->GetFocusIndex(), 0);
    EXPECT_TRUE(dialog->GetFocusFrame()->isVisible()) << "the focus is shown";
    m_driver->key(eng::KeyCode::Enter);
    tabs(2);
    m_driver->key(eng::KeyCode::Enter);
    EXPECT_EQ(ToggleText(0), "CPU");
    EXPECT_EQ(ToggleText(2), "PLAY");
    // The focus index goes from 2 to 4, one past the four rows, which is the start button. Seat 1
    // has gone from 1 to 2 and seat 3 from 0 to 1, hence the payload 2,2,1,0.
    tabs(2);
    ASSERT_EQ(dialog->GetFocusFrame()->GetFocused(), m_driver->find("ID_CTRL_START"));
    m_driver->key(eng::KeyCode::Enter);
    m_driver->frames(1);
    EXPECT_TRUE(m_driver->wasPosted("notification", "set_player: 2,2,1,0"));
}

TEST_F(StartDialogTest, RowsShowTheirCaptionsColoursAndStartingEntries)
{
    Open(Make<MxRunmanStartDlg>());
    const eng::Color3B colours[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
    const char* const starts[] = {"PLAY", "PLAY", "NONE", "NONE"};
    for (int row = 0; row < 4; ++row)
    {
        auto* caption = dynamic_cast<eng::MenuItemLabel*>(m_driver->find("RowCaption" + std::to_string(row)));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getDisplayedText(), "[ " + std::to_string(row + 1) + " Player ]");
        ExpectSeatInk(caption->getColor(), colours[row]);
        EXPECT_EQ(ToggleText(row), starts[row]);
        // The tag is how DoPlayerToggle tells which row was turned: a fixed base plus the row
        // number.
        EXPECT_EQ(m_driver->find("RowToggle" + std::to_string(row))->getTag(), 0x20000000 + row);
    }
    Tap("RowToggle2");
    EXPECT_EQ(ToggleText(2), "PLAY");
    Tap("RowToggle2");
    EXPECT_EQ(ToggleText(2), "NONE"); // never "CPU"
    // Close each dialog before opening the next: they share the names RowCaption and RowToggle,
    // and a lookup could find the old one.
    Tap("ID_CTRL_CANCEL");

    Open(Make<MxMarbleLandStartDlg>());
    auto* gold = dynamic_cast<eng::MenuItemLabel*>(m_driver->find("RowCaption4"));
    ASSERT_NE(gold, nullptr);
    // The fifth row is an option here, not a seat, so its caption is plain black; in snakes and
    // ladders the same row is a fifth player with a seat colour.
    EXPECT_EQ(gold->getDisplayedText(), "[ Start Gold ]");
    EXPECT_EQ(gold->getColor(), eng::Color3B::black());
    EXPECT_EQ(ToggleText(4), "500");
    EXPECT_EQ(ToggleText(1), "CPU");
    Tap("ID_CTRL_CANCEL");

    Open(Make<MxSnakeDiceStartDlg>());
    auto* fifth = dynamic_cast<eng::MenuItemLabel*>(m_driver->find("RowCaption4"));
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->getDisplayedText(), "[ 5 Player ]");
    ExpectSeatInk(fifth->getColor(), eng::Color3B(0, 166, 81));
    Tap("ID_CTRL_CANCEL");

    Open(Make<MxPuzzleStartDlg>());
    EXPECT_EQ(ToggleText(4), "No limit");
    EXPECT_EQ(ToggleText(5), "Map 1");
}

TEST_F(StartDialogTest, OwnerIsPausedWhileOpenAndAToggleOfNoRowChangesNothing)
{
    int ownerTouches = 0;
    auto listener = eng::TouchListener::create();
    listener->onTouchBegan = [&ownerTouches](eng::Touch&) {
        ++ownerTouches;
        return true;
    };
    // Bound to the owner node before the dialog opens, so it is the opening that silences it. The
    // tap after cancel must be the first one counted.
    eng::Director::instance().getEventDispatcher().addListener(listener, m_owner);
    MxPlayerStartDlg* dialog = Open(Make<MxBullStartDlg>());
    m_driver->tap(eng::Vec2(20.0f, 20.0f));
    EXPECT_EQ(ownerTouches, 0);

    auto stray = eng::MenuItemToggle::create({eng::MenuItemLabel::createWithText("A", "Arial", 20.0f),
                                              eng::MenuItemLabel::createWithText("B", "Arial", 20.0f)},
                                             nullptr);
    // Were index 1 taken for a row, it would show in rows 1 to 3, which hold 2, 0 and 0.
    stray->setSelectedIndex(1);
    // A tag without the base, one just below row 0, one just past row 3, and the largest int,
    // which lies far beyond the rows.
    for (int tag : {0, 0x20000000 - 1, 0x20000000 + 4, 0x7fffffff})
    {
        stray->setTag(tag);
        dialog->DoPlayerToggle(stray.get());
    }
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(dialog->GetRowValue(row), row == 0 ? 1 : row == 1 ? 2 : 0);

    Tap("ID_CTRL_CANCEL");
    m_driver->tap(eng::Vec2(20.0f, 20.0f));
    EXPECT_EQ(ownerTouches, 1);
}

// --- the turn order

TEST(TurnCycleTest, TurnsWalkTheActiveSeatsInSeatOrder)
{
    MxTurnCycle cycle(4, 4);
    EXPECT_EQ(cycle.GetNowTurnPlayerIndex(), -1);
    // The position is the seat and the value its state: 0 empty, 1 person, 2 computer. Seats 1 and
    // 3 play, so turn 0 is seat 1, turn 1 is seat 3, turn 2 seat 1 again.
    const int states[] = {0, 1, 0, 2};
    cycle.SetStartPlayers(states, 4);
    EXPECT_EQ(cycle.GetSeats(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(cycle.IsComputer(1));
    EXPECT_TRUE(cycle.IsComputer(3));
    std::vector<int> order;
    for (int k = 0; k < 5; ++k)
    {
        order.push_back(cycle.GetNowTurnPlayerIndex());
        cycle.Advance(nullptr);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 3, 1, 3, 1}));
    EXPECT_EQ(cycle.GetTurn(), 5u);

    // A new game forgets the old table and flags.
    const int again[] = {2, 0, 1, 0};
    cycle.SetStartPlayers(again, 4);
    EXPECT_EQ(cycle.GetTurn(), 0u);
    EXPECT_FALSE(cycle.IsComputer(3));
    EXPECT_TRUE(cycle.IsComputer(0));
    EXPECT_EQ(cycle.GetNowTurnPlayerIndex(), 0);
}

TEST(TurnCycleTest, FinishedSeatsAreSteppedOverWithinTheSkipLimit)
{
    MxTurnCycle cycle(4, 4);
    const int states[] = {1, 1, 1, 1};
    cycle.SetStartPlayers(states, 4);
    // Receives a seat number, not a turn, and returns true if that seat may play. Skipped seats
    // still use up turns: from turn 0 the first Advance passes 1 and 2 and stops at 3, the next at
    // 4 (seat 0), the third at 7 (seat 3).
    auto notDone = [](int seat) { return seat != 1 && seat != 2; };
    cycle.Advance(notDone);
    EXPECT_EQ(cycle.GetNowTurnPlayerIndex(), 3);
    cycle.Advance(notDone);
    EXPECT_EQ(cycle.GetNowTurnPlayerIndex(), 0);
    cycle.Advance(notDone);
    EXPECT_EQ(cycle.GetNowTurnPlayerIndex(), 3);

    // Nobody can play: the walk stops after the limit instead of running on.
    const unsigned int before = cycle.GetTurn();
    cycle.Advance([](int) { return false; });
    EXPECT_EQ(cycle.GetTurn(), before + 5u);

    MxTurnCycle five(5, 5);
    const int all[] = {1, 1, 1, 1, 1};
    five.SetStartPlayers(all, 5);
    five.Advance([](int) { return false; });
    EXPECT_EQ(five.GetTurn(), 6u);
}

TEST(TurnCycleTest, BadSeatsAndStatesAreNotEntered)
{
    // With four seats, seat numbers run from 0 to 3 and only states 1 and 2 can be entered.
    MxTurnCycle cycle(4, 4);
    EXPECT_FALSE(cycle.AddPlayer(-1, 1));
    EXPECT_FALSE(cycle.AddPlayer(4, 1));
    EXPECT_FALSE(cycle.AddPlayer(0, 0));
    EXPECT_FALSE(cycle.AddPlayer(0, 3));
    EXPECT_TRUE(cycle.IsEmpty());
    // States 7 and -1 are passed over, and the fifth entry has no seat in a table of four, leaving
    // 0 and 3. The null array afterwards still empties the table, whatever the count says.
    const int states[] = {1, 7, -1, 2, 1};
    cycle.SetStartPlayers(states, 5);
    EXPECT_EQ(cycle.GetSeats(), (std::vector<int>{0, 3}));
    cycle.SetStartPlayers(nullptr, 4);
    EXPECT_TRUE(cycle.IsEmpty());
}

// Borrows the dialog fixture for its running scene, as the flag needs a parent there for its slide
// to advance.
class TurnFlagTest : public StartDialogTest
{
};

TEST_F(TurnFlagTest, FlagSlidesWaitsAndThenCallsBack)
{
    eng::Ptr<eng::Node> flag = eng::Node::create();
    m_owner->addChild(flag);
    // Starts invisible, so the check for 255 proves that SlideFlag shows the flag at once, before
    // any frame runs.
    flag->setOpacity(0);
    int calls = 0;
    MxTurnCycle::SlideFlag(flag.get(), eng::Vec2(912, 340), eng::Vec2(112, 340), 0.5f, 0.5f, [&calls] { ++calls; });
    EXPECT_EQ(flag->getOpacity(), 255);
    // Half a second of slide, then half a second of wait: at 0.55 the flag has arrived but the
    // wait still runs, and at 1.05 both are over and the callback has come once.
    m_driver->advance(0.55f);
    EXPECT_NEAR(flag->getPosition().x, 112.0f, 0.5f);
    EXPECT_EQ(calls, 0);
    m_driver->advance(0.5f);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace mxtest
