// The machinery every two-player board scene shares, as a player meets it in the Go scene:
// start and restart, clocks and their toggles, the save dialog stopping the clock, time-out,
// mute, the rule text, the turn text, the to-main confirmation and the sound settings; and,
// on a small board of its own, a computer side's move and the hooks the base calls.

#include "test_board_fixture.h"

#include "core/MxSceneRegistry.h"
#include "reversi/MxReversiScene.h"
#include "scene/MxBoardScene.h"
#include "scene/MxRulePanel.h"

#include "engine/events/NotificationCenter.h"
#include "engine/base/Scene.h"
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

namespace mxtest {
namespace {

class BoardFrameworkTest : public BoardSceneTest
{
protected:
    std::string Text(const std::string& name) const { return m_driver->textOf(name); }
    // The cast is unchecked: the name must belong to a menu item, and a missing one gives null.
    eng::MenuItem* Item(const std::string& name) const { return static_cast<eng::MenuItem*>(m_driver->find(name)); }
};

TEST_F(BoardFrameworkTest, StartPulsesUntilPressedAndRestartBringsItBack)
{
    RunBaduk();
    EXPECT_TRUE(Item("ID_CTRL_START")->isEnabled());
    EXPECT_FALSE(Item("ID_CTRL_RESTART")->isEnabled());
    EXPECT_EQ(Text("SystemMessage"), "Press Start");
    // A quarter of a second is enough for the pulse to lift the scale visibly above 1; the same
    // wait is used after the restart.
    Driver().advance(0.25f);
    EXPECT_GT(Item("ID_CTRL_START")->getScale(), 1.01f) << "the start item pulses";

    // Before the start the board ignores touches.
    Play(9, 9);
    EXPECT_EQ(StoneCount(kBlack), 0);

    PressStart();
    EXPECT_FALSE(Item("ID_CTRL_START")->isEnabled());
    EXPECT_FLOAT_EQ(Item("ID_CTRL_START")->getScale(), 1.0f);
    EXPECT_TRUE(Item("ID_CTRL_RESTART")->isEnabled());
    EXPECT_FALSE(Item("RuleToggle")->isEnabled());
    EXPECT_FALSE(Item("TimeLimitToggle")->isEnabled());
    EXPECT_EQ(Text("SystemMessage"), "Black plays first");
    Play(9, 9);
    EXPECT_EQ(StoneAt(9, 9), kBlack);

    Tap("ID_CTRL_RESTART");
    EXPECT_EQ(StoneCount(kBlack), 0);
    EXPECT_TRUE(Item("ID_CTRL_START")->isEnabled());
    EXPECT_FALSE(Item("ID_CTRL_RESTART")->isEnabled());
    EXPECT_TRUE(Item("RuleToggle")->isEnabled());
    EXPECT_TRUE(Item("TimeLimitToggle")->isEnabled());
    EXPECT_EQ(Text("SystemMessage"), "Press Start");
    Driver().advance(0.25f);
    EXPECT_GT(Item("ID_CTRL_START")->getScale(), 1.01f);
}

// Label text is minutes and seconds of main time, with the countdown's whole minutes in brackets.
// The limit toggle is a cycle of four: one tap gives ten minutes and three more lead back to no
// limit, which also resets the countdown to none.
TEST_F(BoardFrameworkTest, TimeTogglesSetTheClocksAndUnlimitedLocksTheCountdown)
{
    RunBaduk();
    EXPECT_FALSE(Item("CountdownToggle")->isEnabled()) << "no limit: no countdown";
    EXPECT_EQ(Text("TimeLabel0"), "00:00 (0)");
    Tap("TimeLimitToggle");
    EXPECT_EQ(Text("TimeLabel0"), "10:00 (0)");
    EXPECT_EQ(Text("TimeLabel1"), "10:00 (0)");
    EXPECT_TRUE(Item("CountdownToggle")->isEnabled());
    Tap("CountdownToggle");
    Tap("CountdownToggle");
    EXPECT_EQ(Text("TimeLabel1"), "10:00 (2)");
    for (int i = 0; i < 3; ++i)
        Tap("TimeLimitToggle");
    EXPECT_EQ(Text("TimeLimitToggle"), "No limit");
    EXPECT_EQ(Text("TimeLabel0"), "00:00 (0)");
    EXPECT_EQ(Text("CountdownToggle"), "None");
    EXPECT_FALSE(Item("CountdownToggle")->isEnabled());
}

TEST_F(BoardFrameworkTest, ClockStopsWhileAMoveAnimatesAndWhileTheSaveDialogIsOpen)
{
    RunBaduk();
    Tap("TimeLimitToggle");
    PressStart();
    // With the 0.6 s spent in PressStart, black has used about 2.6 s: 600 - 2.6 = 597.4, shown
    // rounded down as 09:57.
    Driver().advance(2.0f);
    const std::string black = Text("TimeLabel0");
    EXPECT_EQ(black, "09:57 (0)");
    EXPECT_EQ(Text("TimeLabel1"), "10:00 (0)");

    // During the placing animation and the emblem's slide neither clock runs.
    Driver().tap(PointPosition(3, 3));
    Driver().advance(0.7f);
    EXPECT_EQ(Text("TimeLabel0"), black);
    EXPECT_EQ(Text("TimeLabel1"), "10:00 (0)");
    // Of the 2.9 s since the tap, only the part after the slide is charged to white. It must lie
    // between two and three seconds for 09:57 to show.
    Driver().advance(2.2f);
    EXPECT_EQ(Text("TimeLabel1"), "09:57 (0)") << "white's clock runs once the turn has passed";

    Tap("ButtonSave");
    ASSERT_TRUE(IsDialogOpen());
    // Half a minute is far more than rounding could hide, so an unchanged label proves that the
    // clock stood still.
    Driver().advance(30.0f);
    EXPECT_EQ(Text("TimeLabel1"), "09:57 (0)");
    Tap("ID_CTRL_CLOSE2");
    EXPECT_FALSE(IsDialogOpen());
    Driver().advance(1.0f);
    EXPECT_EQ(Text("TimeLabel1"), "09:56 (0)");
}

// Plays a time-out through both stages. The clocks come from a slot file written here, since
// playing them down from ten minutes would be slow; the scene is already running when the file is
// written and loaded.
TEST_F(BoardFrameworkTest, CountdownRunningOutAnnouncesTheOtherSide)
{
    // A saved game in which black's main time is nearly out and its countdown short.
    eng::ValueMap values;
    values["time"] = eng::Value("2026-1-1 0:0:0");
    values["limit_control_remain"] = eng::Value(1);
    values["limit_control_countdown"] = eng::Value(1);
    values["limit_black_remain"] = eng::Value(0.5f);
    values["limit_black_countdown"] = eng::Value(1.5f);
    values["limit_white_remain"] = eng::Value(300.0f);
    values["limit_white_countdown"] = eng::Value(60.0f);
    values["rule"] = eng::Value(0);
    values["turn"] = eng::Value(eng::ValueVector());
    RunBaduk();
    ASSERT_TRUE(MxSlotFile::Write(SlotFile(5), values));
    LoadFromSlot(5);
    // Half a second of main time rounds down to 00:00, though it is not yet used up. The brackets
    // show 0 because the 1.5 s countdown holds no whole minute.
    EXPECT_EQ(Text("TimeLabel0"), "00:00 (0)");
    EXPECT_FALSE(Item("TimeLimitToggle")->isEnabled());

    Driver().clearRecords();
    // The effects list is emptied after loading, so the counts below cover only what the clock
    // itself causes.
    eng::AudioEngine::instance().clearPlayedEffects();
    // This uses up the 0.5 s of main time and a little of the countdown, so the label now shows
    // the countdown's remaining second.
    Driver().advance(0.6f);
    EXPECT_EQ(Text("TimeLabel0"), "00:01 (0)") << "main time out, the countdown runs";
    Driver().advance(1.5f);
    EXPECT_EQ(Text("TimeLabel0"), "00:00 (0)");
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
    Driver().advance(0.6f);
    EXPECT_GT(Driver().find("WinPicture")->getOpacity(), 0);
    // Play goes on; black's clock stays out and white's runs after black's move.
    Driver().advance(4.0f);
    Play(9, 9);
    EXPECT_EQ(StoneAt(9, 9), kBlack);
    Driver().advance(0.5f);
    // White has used about half a second of its 300, giving 04:59; its untouched countdown of 60 s
    // is the 1 in brackets.
    EXPECT_EQ(Text("TimeLabel1"), "04:59 (1)");
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1) << "the timed-out side does not lose again";
}

// With the countdown control at 0, the end of main time is the loss itself. The second wait shows
// that the win is announced once and not again on later frames.
TEST_F(BoardFrameworkTest, MainTimeRunningOutWithoutACountdownAnnouncesTheOtherSide)
{
    eng::ValueMap values;
    values["time"] = eng::Value("2026-1-1 0:0:0");
    values["limit_control_remain"] = eng::Value(1);
    values["limit_control_countdown"] = eng::Value(0);
    values["limit_black_remain"] = eng::Value(0.5f);
    values["limit_black_countdown"] = eng::Value(0.0f);
    values["limit_white_remain"] = eng::Value(300.0f);
    values["limit_white_countdown"] = eng::Value(0.0f);
    values["rule"] = eng::Value(0);
    values["turn"] = eng::Value(eng::ValueVector());
    RunBaduk();
    ASSERT_TRUE(MxSlotFile::Write(SlotFile(6), values));
    LoadFromSlot(6);
    eng::AudioEngine::instance().clearPlayedEffects();
    Driver().advance(1.0f);
    EXPECT_EQ(Text("TimeLabel0"), "00:00 (0)");
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1) << "white wins on black's time";
    Driver().advance(1.0f);
    EXPECT_GT(Driver().find("WinPicture")->getOpacity(), 0);
    EXPECT_EQ(PlayedCount("sound/win.mp3"), 1);
}

TEST_F(BoardFrameworkTest, MovingInTheCountdownRaisesItToTheNextMinute)
{
    // This slot leaves out "time" and "rule"; the load has to cope with their absence.
    eng::ValueMap values;
    values["limit_control_remain"] = eng::Value(1);
    values["limit_control_countdown"] = eng::Value(2);
    values["limit_black_remain"] = eng::Value(0.0f);
    values["limit_black_countdown"] = eng::Value(100.0f);
    values["limit_white_remain"] = eng::Value(600.0f);
    values["limit_white_countdown"] = eng::Value(120.0f);
    values["turn"] = eng::Value(eng::ValueVector());
    RunBaduk();
    ASSERT_TRUE(MxSlotFile::Write(SlotFile(6), values));
    LoadFromSlot(6);
    // 100 s is one whole minute and 40 s. The frames run while loading take it just below that,
    // hence 39 and (1).
    EXPECT_EQ(Text("TimeLabel0"), "00:39 (1)") << "100 s of countdown, already running";
    // Black's move lifts the rest of its countdown to the next full minute, from just under 100 s
    // to 120 s, shown as 00:00 (2). The main time stays at zero.
    Play(4, 4);
    EXPECT_EQ(Text("TimeLabel0"), "00:00 (2)");
}

// Mute acts on the engine's volumes only, while the player's settings keep their values. That is
// what lets unmuting, or building a new scene, restore the right levels.
TEST_F(BoardFrameworkTest, MuteSilencesEffectsAndMusicWithoutTouchingTheSettings)
{
    RunBaduk();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5f);
    PressStart();

    Tap("ButtonMute");
    EXPECT_TRUE(Driver().findVisible("MuteIndicator"));
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(MxOption::GetInstance()->GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(MxOption::GetInstance()->GetMusicVolume(), 0.5f);
    // Counting starts from an empty list here, so the single placing sound expected after unmuting
    // can only be the stone at (10, 10).
    audio.clearPlayedEffects();
    Play(9, 9);
    EXPECT_EQ(StoneAt(9, 9), kBlack);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 0) << "muted: no placing sound";

    Tap("ButtonMute");
    EXPECT_FALSE(Driver().findVisible("MuteIndicator"));
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5f);
    Play(10, 10);
    EXPECT_EQ(PlayedCount("sound/tock.wav"), 1);

    // Leaving muted and coming back: the volumes come from the settings again.
    Tap("ButtonMute");
    // The new scene is built while the old one is still muted, so the engine's volumes are zero at
    // that moment and must be set again from the settings.
    RunBaduk();
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5f);
}

TEST_F(BoardFrameworkTest, SceneBuiltWithSoundAtZeroKeepsTheEffectsSilent)
{
    Start(false, 0.0f);
    // The engine is deliberately set against the setting. Without this line, a zero already in the
    // engine would let the test pass even if the scene applied nothing.
    eng::AudioEngine::instance().setEffectsVolume(1.0f);
    RunBaduk();
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getMusicVolume(), 0.5f);
}

TEST_F(BoardFrameworkTest, TurnTextButtonSilencesTheTurnAnnouncement)
{
    RunBaduk();
    PressStart();
    Play(3, 3);
    EXPECT_EQ(Text("SystemMessage"), "White's turn");
    Tap("ButtonTurnText");
    EXPECT_TRUE(Driver().findVisible("TurnTextIndicator"));
    // This is white's stone, so the turn passes to black and an active announcement would replace
    // the text. The unchanged line shows that it was withheld.
    Play(4, 4);
    EXPECT_EQ(Text("SystemMessage"), "White's turn") << "no new announcement";
    Tap("ButtonTurnText");
    Play(5, 5);
    EXPECT_EQ(Text("SystemMessage"), "White's turn");
}

TEST_F(BoardFrameworkTest, RuleTextFadesInAndOutAndIgnoresPressesWhileFading)
{
    RunBaduk();
    eng::Node* text = Driver().find("RuleText");
    ASSERT_TRUE(text);
    EXPECT_FALSE(m_driver->textOf("RuleText").empty());
    EXPECT_EQ(text->getOpacity(), 0);
    Tap("ButtonRule");
    // The background takes its full alpha on the press and drops to 0 on the closing one; only the
    // text fades.
    EXPECT_EQ(Driver().find("RuleBack")->getOpacity(), MxRulePanel::kBackAlpha);
    Driver().advance(0.4f);
    // At 0.4 s the text is still fading in. Had this press counted, the text would be on its way
    // out and could not reach 255 a second later.
    Tap("ButtonRule");
    Driver().advance(1.0f);
    EXPECT_EQ(text->getOpacity(), 255) << "a press during the fade is ignored";
    Tap("ButtonRule");
    EXPECT_EQ(Driver().find("RuleBack")->getOpacity(), 0);
    Driver().advance(1.1f);
    EXPECT_EQ(text->getOpacity(), 0);
}

TEST_F(BoardFrameworkTest, TheShownRuleTextTakesEveryTouchAndKeyAndATapOrEnterOrEscapeClosesIt)
{
    MxBadukScene* scene = RunBaduk();
    PressStart();
    // Each closer is one way to dismiss the text. The functions capture nothing and get the driver
    // as an argument; PointPosition is static, so they can call it.
    struct stCloser
    {
        const char* name;
        std::function<void(eng::TestDriver&)> close;
    };
    const stCloser closers[] = {
        {"a tap on the board", [](eng::TestDriver& d) { d.tap(PointPosition(3, 3)); }},
        {"a tap on a button", [](eng::TestDriver& d) { d.tapNode("ButtonToMain"); }},
        {"Enter", [](eng::TestDriver& d) { d.key(eng::KeyCode::Enter); }},
        {"Escape", [](eng::TestDriver& d) { d.key(eng::KeyCode::Back); }},
    };
    for (const stCloser& closer : closers)
    {
        SCOPED_TRACE(closer.name);
        Tap("ButtonRule");
        // The fade-in has to end first, because the panel ignores presses while it fades.
        Driver().advance(1.1f);
        ASSERT_TRUE(scene->IsRuleShown());
        closer.close(Driver());
        // This matches the time Play allows for a move, so a touch that had leaked through to the
        // board would show as a stone by now.
        Driver().advance(0.9f);
        EXPECT_FALSE(scene->IsRuleShown());
        EXPECT_EQ(StoneCount(kBlack), 0) << "nothing played under the text";
        EXPECT_FALSE(IsBoxOpen()) << "no button pressed under the text";
        // With the 0.9 s above this makes 1.2 s, enough for the fade-out to end; otherwise the
        // next round's press on the rule button would be ignored.
        Driver().advance(0.3f);
    }
    Play(3, 3);
    EXPECT_EQ(StoneAt(3, 3), kBlack) << "the board plays again once the text is gone";
}

TEST_F(BoardFrameworkTest, ARuleTextTallerThanTheScreenScrollsByDragAndWheelAndKeys)
{
    // Sixty lines, each in the language's own file; the English one only stands in.
    const std::string english = Driver().getWritablePath() + "long_rule.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // panel reads it.
    std::ofstream(english) << "English\n";
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "Line " + std::to_string(i) + "\n";
    std::ofstream(Driver().getWritablePath() + "long_rule_de.txt") << lines;
    MxOption::GetInstance()->SetLanguage(MxOption::LANGUAGE_GERMAN);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    // The panel is given the English path and finds the file with the _de suffix from the language
    // setting, which must therefore be set before it is created.
    eng::Ptr<MxRulePanel> panel = MxRulePanel::create(english);
    scene->addChild(panel);
    Driver().runScene(scene);
    ASSERT_EQ(Driver().textOf("RuleText").substr(0, 7), "Line 0\n");
    // The steps below need room to scroll. With a short range the 120 units of drag and the wheel
    // step would be cut off at the end and the sums would not hold.
    ASSERT_GT(panel->GetMaxScrollOffset(), 600.0f);
    ASSERT_TRUE(panel->Toggle());
    Driver().advance(1.1f);
    eng::Node* text = Driver().find("RuleText");
    const float top = text->getPosition().y;

    // Two moves of 60 units, from 200 to 320, add up to a drag of 120. Moving upwards takes the
    // text up and shows later lines.
    Driver().press(eng::Vec2(500.0f, 200.0f));
    Driver().move(eng::Vec2(500.0f, 260.0f));
    Driver().move(eng::Vec2(500.0f, 320.0f));
    Driver().release(eng::Vec2(500.0f, 320.0f));
    Driver().frames(1);
    EXPECT_NEAR(text->getPosition().y - top, 120.0f, 0.5f) << "the text follows the finger";
    EXPECT_TRUE(panel->IsShown()) << "a drag is no tap";

    // A negative wheel value goes down the text and adds one step to the 120 already scrolled.
    EXPECT_TRUE(Driver().scroll(eng::Vec2(500.0f, 300.0f), -1.0f));
    EXPECT_NEAR(panel->GetScrollOffset(), 120.0f + MxRulePanel::kWheelStep, 0.5f) << "the wheel turned down";
    // Ten notches up are meant to overshoot the distance scrolled so far, so the offset must stop
    // at exactly zero.
    Driver().scroll(eng::Vec2(500.0f, 300.0f), 10.0f);
    EXPECT_FLOAT_EQ(panel->GetScrollOffset(), 0.0f) << "no further than the top";
    // The game scene hands its keys to a shown panel.
    EXPECT_TRUE(panel->HandleKey(eng::KeyCode::Down));
    EXPECT_FLOAT_EQ(panel->GetScrollOffset(), MxRulePanel::kWheelStep);
    // One step was taken above; sixty more run past the end, and the surplus presses must leave
    // the offset at its maximum.
    for (int i = 0; i < 60; ++i)
        panel->HandleKey(eng::KeyCode::Down);
    EXPECT_FLOAT_EQ(panel->GetScrollOffset(), panel->GetMaxScrollOffset()) << "no further than the end";

    Driver().tap(eng::Vec2(500.0f, 300.0f));
    EXPECT_FALSE(panel->IsShown()) << "a tap closes it";
    Driver().advance(1.1f);
    // The return value tells whether anything took the wheel, so false means that the event stays
    // free for others.
    EXPECT_FALSE(Driver().scroll(eng::Vec2(500.0f, 300.0f), -1.0f)) << "a hidden panel leaves the wheel alone";
    // The language lives in the shared MxOption instance, so it is set back once the panel has
    // been checked.
    MxOption::GetInstance()->SetLanguage(MxOption::LANGUAGE_ENGLISH);
}

// The WCAG contrast of two colours as drawn.
double Luminance(const eng::Color4B& c)
{
    // Undoes the sRGB curve for one channel: values near black are scaled linearly, the rest
    // follow a power curve. A value of 128 is 0.502 of full scale but gives only about 0.216 of
    // the light. Alpha plays no part.
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The lighter colour always goes on top, so the order of arguments does not matter. Equal colours
// give 1 and black on white gives 1.05 / 0.05 = 21; the 0.05 also keeps the division away from
// zero.
double Contrast(const eng::Color4B& a, const eng::Color4B& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Measures legibility from two pictures of the same screen, with and without the text. The first
// search finds the colour of the letters, the second the background pixel closest to it.
TEST_F(BoardFrameworkTest, TheRuleTextStandsOutFromEverythingBehindIt)
{
    // SetUp started without rendering, and this test reads pixels, so it starts again with
    // rendering on.
    Start(true);
    RunBaduk();
    Tap("ButtonRule");
    Driver().advance(1.05f);
    eng::Node* text = Driver().find("RuleText");
    ASSERT_TRUE(text);
    const eng::Image shown = Driver().readPixels();
    // Only the letters are hidden. The panel's background stays, so the second picture shows
    // exactly what they are read against.
    text->setVisible(false);
    Driver().frames(1);
    const eng::Image behind = Driver().readPixels();
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.width, behind.width);

    // The text's colour: where it differs most from what is behind it (a glyph's core).
    const eng::Rect box = text->getBoundingBox();
    const int x0 = std::max(0, static_cast<int>(box.minX())), x1 = std::min(shown.width, static_cast<int>(box.maxX()));
    // Nodes measure y upwards and picture rows run downwards, so the box's top edge gives the
    // first row: with a height of 600, a box from 50 to 500 covers rows 100 to 550. Parts outside
    // the picture are cut off.
    const int y0 = std::max(0, shown.height - static_cast<int>(box.maxY()));
    const int y1 = std::min(shown.height, shown.height - static_cast<int>(box.minY()));
    // An empty box would skip both loops and leave the worst contrast at its huge start value,
    // which would pass; a real area is therefore required.
    ASSERT_LT(x0 + 100, x1);
    ASSERT_LT(y0 + 100, y1);
    eng::Color4B ink;
    double inkContrast = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            // Pixels at a letter's edge are blended with the background and have less contrast, so
            // the strongest difference marks the pure text colour.
            const double c = Contrast(shown.pixel(x, y), behind.pixel(x, y));
            if (c > inkContrast)
            {
                inkContrast = c;
                ink = shown.pixel(x, y);
            }
        }
    // The text colour is compared with every pixel of the box, including those between letters, so
    // the result holds wherever a letter might fall. The limit of 4.5 is WCAG's level AA for
    // normal text.
    double worst = 1e9;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            worst = std::min(worst, Contrast(ink, behind.pixel(x, y)));
    std::printf("rule text (%d, %d, %d): worst contrast %.1f : 1 over %d x %d pixels\n", ink.r, ink.g, ink.b, worst,
                x1 - x0, y1 - y0);
    EXPECT_GE(worst, 4.5);
}

TEST_F(BoardFrameworkTest, ToMainAsksFirstAndReturnsToANewMainMenu)
{
    RunBaduk();
    Tap("ButtonToMain");
    ASSERT_TRUE(IsBoxOpen());
    EXPECT_EQ(Text("MsgText"), "Return to the main menu?");
    // Refusing must leave the game in place, so that the back key can open the same question
    // again.
    Tap("No");
    EXPECT_FALSE(IsBoxOpen());
    EXPECT_TRUE(Driver().find("MxBadukScene"));

    // The back key asks the same.
    Driver().key(eng::KeyCode::Back);
    Driver().frames(1);
    ASSERT_TRUE(IsBoxOpen());
    Tap("Ok");
    EXPECT_TRUE(Driver().wasPosted("notification", "goto_main_ok"));
    // The answer only posts a notification; the scene change is seen over the next frames. During
    // it the running scene is the transition itself, and the menu takes over when that ends.
    Driver().frames(2);
    EXPECT_STREQ(Driver().getScene()->typeName(), "TransitionShrinkGrow");
    Driver().advance(1.2f);
    EXPECT_FALSE(Driver().getScene()->isTransition());
    EXPECT_FALSE(Driver().find("MxBadukScene")) << "the game is gone";
    ASSERT_FALSE(Driver().getScene()->getChildren().empty());
}

// Reversi's squares come from a sheet the scene loads itself; leaving the game releases it.
TEST_F(BoardFrameworkTest, SheetsOfAGameAreReleasedWhenItIsLeft)
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // The cache is shared and may already hold this sheet. Removing it first means that finding it
    // later proves the scene loaded it.
    frames.removeSpriteFramesFromFile("board_tile.plist");
    Driver().runScene(MxReversiScene::newScene());
    Driver().frames(2);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("board_tile.plist"));
    Tap("ButtonToMain");
    Tap("Ok");
    Driver().advance(1.5f);
    ASSERT_FALSE(Driver().find("MxReversiScene"));
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("board_tile.plist"));
    // The lookup by frame name must fail as well; forgetting the file but keeping its frames would
    // still hold the sheet.
    EXPECT_EQ(frames.getSpriteFrameByName("board_tile02.png"), nullptr);
}

TEST_F(BoardFrameworkTest, GridSettingCoversEveryTouchCell)
{
    RunBaduk();
    EXPECT_FALSE(Driver().find("GridCell")) << "off by default";
    MxOption::GetInstance()->SetGrid(true);
    // The first scene was built with the setting off; a new one is built to show the cells with it
    // on.
    MxBadukScene* layer = RunBaduk();
    ASSERT_TRUE(layer);
    int cells = 0;
    eng::Node* first = nullptr;
    for (const auto& child : layer->getChildren())
        if (child->getName() == "GridCell")
        {
            ++cells;
            // The smallest sum of x and y picks the lower left cell, point (0, 0), whatever order
            // the children are in.
            if (!first || child->getPosition().x + child->getPosition().y < first->getPosition().x + first->getPosition().y)
                first = child.get();
        }
    // One cell for each of the 19 * 19 points.
    EXPECT_EQ(cells, 361);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getColor(), eng::Color3B(0, 0, 255)) << "point (0, 0): x + y even, blue";
    EXPECT_EQ(first->getOpacity(), 50);
    EXPECT_EQ(first->getContentSize(), eng::Size(30.0f, 30.0f));
}

TEST_F(BoardFrameworkTest, SaveDuringAMoveOpensTheDialogAndTheBoardWaits)
{
    MxBadukScene* scene = RunBaduk();
    PressStart();
    // The plain tap lets no animation time pass, unlike Play, so the dialog opens while the stone
    // is still dropping.
    Driver().tap(PointPosition(3, 3));
    Tap("ButtonSave");
    ASSERT_TRUE(IsDialogOpen());
    // A whole second would be enough to finish the move; that it is still moving below shows that
    // the animation is held, not merely slow.
    Driver().advance(1.0f);
    EXPECT_EQ(StoneAt(3, 3), kBlack) << "the stone stays where it was put";
    Driver().tap(PointPosition(4, 4));
    Driver().advance(1.0f);
    EXPECT_EQ(StoneAt(4, 4), kEmpty);
    EXPECT_TRUE(scene->IsMoving()) << "the move's animation waits behind the dialog";
    Tap("ID_CTRL_CLOSE2");
    Driver().advance(0.9f);
    EXPECT_FALSE(scene->IsMoving()) << "the stone's drop and the emblem's slide go on";
    Play(4, 4);
    EXPECT_EQ(StoneAt(4, 4), kWhite);
}

TEST_F(BoardFrameworkTest, ALoadDuringAMoveLeavesTheLoadedBoardPlayable)
{
    MxBadukScene* scene = RunBaduk();
    PressStart();
    Play(3, 3);
    SaveToSlot(2); // white to move
    // The short wait lets the dialog's closing settle before white's tap, which has to start a
    // move for this test to mean anything.
    Driver().advance(0.1f);
    Driver().tap(PointPosition(4, 4));
    ASSERT_TRUE(scene->IsMoving()) << "white's stone is landing";
    LoadFromSlot(2);
    // Long enough for the abandoned move to have landed, had the load not dropped it. A late end
    // of that move would add a stone or upset the turn on the loaded board.
    Driver().advance(0.6f);
    EXPECT_EQ(StoneAt(4, 4), kEmpty) << "the stone in flight is not part of the loaded game";
    EXPECT_EQ(StoneAt(3, 3), kBlack);
    EXPECT_FALSE(scene->IsMoving());
    Play(5, 5);
    EXPECT_EQ(StoneAt(5, 5), kWhite) << "the loaded board takes white's move";
    Play(6, 6);
    EXPECT_EQ(StoneAt(6, 6), kBlack);
}

// The open dialog locks the rule options, and closing it must free them only because no game has
// begun; in a running game they stay locked.
TEST_F(BoardFrameworkTest, ClosingTheLoadDialogBeforeTheStartFreesTheRuleOptions)
{
    RunBaduk();
    Tap("ButtonLoad");
    ASSERT_TRUE(IsDialogOpen());
    EXPECT_FALSE(static_cast<eng::MenuItem*>(Driver().find("RuleToggle"))->isEnabled());
    Tap("ID_CTRL_CLOSE2");
    EXPECT_TRUE(static_cast<eng::MenuItem*>(Driver().find("RuleToggle"))->isEnabled());
    Tap("RuleToggle");
    EXPECT_EQ(Text("RuleToggle"), "No komi");
}

TEST_F(BoardFrameworkTest, SlotCommandsOutsideTheSlotsAreIgnored)
{
    RunBaduk();
    PressStart();
    // Posting the command directly gets past the dialog, which offers only real slots, so the
    // scene's own range check is what is tested. 19 is accepted below and 20 is not.
    eng::NotificationCenter::instance().post("notification", "execute_save:20");
    eng::NotificationCenter::instance().post("notification", "execute_save:-1");
    eng::NotificationCenter::instance().post("notification", "execute_load:99");
    Driver().frames(1);
    // Slot -1 is looked for under two spellings, with and without a padding zero, so the check
    // does not hang on how the name is formatted.
    for (const char* file : {"save_baduk_slot_20.xml", "save_baduk_slot_-1.xml", "save_baduk_slot_-01.xml"})
        EXPECT_FALSE(MxSlotFile::IsExist(file)) << file;
    // The message from the start of the game still stands, since a refused command reports
    // nothing.
    EXPECT_NE(Text("SystemMessage").find("Black"), std::string::npos) << "no slot message";

    eng::NotificationCenter::instance().post("notification", "execute_save:19");
    Driver().frames(1);
    EXPECT_TRUE(MxSlotFile::IsExist(SlotFile(19)));
    EXPECT_NE(Text("SystemMessage").find("19"), std::string::npos);
}

// One touch anywhere on the board is black's move; white is the computer, whose move is a
// touch-free turn change. The base's own time-out calls the WinEvent counted here.
class MxTestBoardScene : public MxBoardScene
{
public:
    static eng::Ptr<MxTestBoardScene> create()
    {
        // Construction and set-up are separate steps; if the set-up fails, the pointer releases
        // the scene and the caller gets null.
        eng::Ptr<MxTestBoardScene> scene(new MxTestBoardScene());
        if (!scene->InitBoardScene())
            return nullptr;
        return scene;
    }
    const char* typeName() const override { return "MxTestBoardScene"; }

    // 0 is the person, who plays black, and 1 the computer. The counters are public so that tests
    // can read them.
    int side = 0;
    int computerMoves = 0;
    std::vector<int> wins;

    void WinEvent(int winner) override
    {
        // The call is recorded before the base acts, and the base must still be called, as it
        // shows the win picture.
        wins.push_back(winner);
        MxBoardScene::WinEvent(winner);
    }

private:
    // Static because it runs before the base class is constructed, when no member may be used.
    static stBoardConfig Config()
    {
        stBoardConfig config;
        config.slotPrefix = "save_test_board_slot";
        config.ruleFile = "data/baduk_rule.txt";
        config.startTextId = "ID_FIVE_FINGER";
        config.hasTimeLimit = true;
        return config;
    }
    MxTestBoardScene() : MxBoardScene(Config()) { setName("MxTestBoardScene"); }

    std::vector<eng::Rect> InitTilePositionAndGrid() override
    {
        return LayOutCells(GetVisibleCenter(), 2, 2, 100.0f, 100.0f);
    }
    void InitSprite() override {}
    void StartGame() override
    {
        side = 0;
        NextTurnEvent(true);
    }
    void ResetGame() override { side = 0; }
    int GetTurnSide() const override { return side; }
    // Winner codes start at 1 and sides at 0: side 1 gives code 2, and GetWinnerSide turns it
    // back. The two must stay inverse.
    int GetWinnerCode(int winnerSide) const override { return winnerSide + 1; }
    int GetWinnerSide(int winner) const override { return winner - 1; }
    bool IsComputerSide(int which) const override { return which == 1; }
    void DoComputerMove() override
    {
        ++computerMoves;
        Move();
    }
    void OnBoardTouchEnded(const eng::Vec2& at) override
    {
        // CanPersonAct keeps a touch from playing while the computer is to move; without it a tap
        // would make the computer's move.
        if (CanPersonAct() && at.distance(GetVisibleCenter()) < 100.0f)
            Move();
    }
    void Move()
    {
        // The side changes before NextTurnEvent, because the base asks GetTurnSide for the new
        // player. The order decides whether a computer move is scheduled.
        side = 1 - side;
        SetMoving(true);
        NextTurnEvent(true);
    }
    void WriteSaveData(eng::ValueMap& values) const override { values["side"] = eng::Value(side); }
    void ReadSaveData(const eng::ValueMap& values) override
    {
        const auto found = values.find("side");
        // A slot without this key loads as black to move.
        side = found == values.end() ? 0 : found->second.asInt();
        NextTurnEvent(false);
    }
};

class BoardHookTest : public BoardFrameworkTest
{
protected:
    MxTestBoardScene* RunTestBoard()
    {
        // The fixture keeps its own reference, so the counters can still be read; the returned
        // pointer is only borrowed from it.
        m_scene = MxTestBoardScene::create();
        EXPECT_TRUE(m_scene);
        Driver().runScene(MxSceneRegistry::SceneWith(m_scene).get());
        Driver().frames(2);
        return m_scene.get();
    }
    void TearDown() override
    {
        // The scene is let go before the base tears down the driver it ran in.
        m_scene = nullptr;
        BoardFrameworkTest::TearDown();
    }
    // Runs a single frame, unlike Play, so the computer's answer is still pending when the test
    // goes on.
    void Move()
    {
        Driver().tap(MxGameScene::GetVisibleCenter());
        Driver().frames(1);
    }

    eng::Ptr<MxTestBoardScene> m_scene;
};

TEST_F(BoardHookTest, AComputerSideMovesAfterTheTurnChangeAndWaitsUnderDialogs)
{
    MxTestBoardScene* scene = RunTestBoard();
    PressStart();
    ASSERT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_PERSON);
    Move();
    ASSERT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_COMPUTER);
    Tap("ButtonSave");
    EXPECT_FALSE(IsDialogOpen()) << "no saving while the computer is to move";
    Move();
    EXPECT_EQ(scene->side, 1) << "the person cannot move for the computer";
    // The computer's move comes within this time and hands the turn back, so side returns to 0.
    Driver().advance(0.7f);
    EXPECT_EQ(scene->computerMoves, 1);
    EXPECT_EQ(scene->side, 0);

    // Under the to-main question the computer's move waits, then comes.
    Driver().advance(0.6f);
    Move();
    Driver().key(eng::KeyCode::Back);
    // Several times the computer's usual delay, so the unchanged count shows that its move is held
    // back by the question.
    Driver().advance(3.0f);
    EXPECT_EQ(scene->computerMoves, 1);
    Tap("No");
    Driver().advance(0.7f);
    EXPECT_EQ(scene->computerMoves, 2);

    // A restart drops the move that was due.
    Driver().advance(0.6f);
    Move();
    Tap("ID_CTRL_RESTART");
    // Well past the moment the dropped move was due. It must not arrive late on the restarted
    // board, which is waiting for the start button.
    Driver().advance(2.0f);
    EXPECT_EQ(scene->computerMoves, 2);
    EXPECT_EQ(scene->GetPhase(), MxGameScene::ePhase::PHASE_DIALOG);
}

TEST_F(BoardHookTest, TheClocksTimeOutRunsTheMembersWinEvent)
{
    MxTestBoardScene* scene = RunTestBoard();
    // The countdown keys are left out, so black loses as soon as its half second of main time is
    // gone.
    eng::ValueMap values;
    values["time"] = eng::Value("2026-1-1 0:0:0");
    values["limit_control_remain"] = eng::Value(1);
    values["limit_black_remain"] = eng::Value(0.5f);
    values["limit_white_remain"] = eng::Value(300.0f);
    values["side"] = eng::Value(0);
    std::string file;
    ASSERT_TRUE(MxSlotFile::MakeFileName("save_test_board_slot", 3, file));
    ASSERT_TRUE(MxSlotFile::Write(file, values));
    Tap("ButtonLoad");
    Tap("SLOT 03");
    Driver().advance(1.0f);
    // Code 2 is side 1, white. A single entry also shows that the base called the override once.
    EXPECT_EQ(scene->wins, (std::vector<int>{2})) << "white wins on black's time";
    Driver().advance(1.0f);
    EXPECT_TRUE(scene->IsWinPictureBright());
    EXPECT_TRUE(Driver().find("Firework")) << "fireworks while the win picture is up";
    Driver().advance(3.0f);
    EXPECT_FALSE(scene->IsWinPictureBright());
}

} // namespace
} // namespace mxtest
