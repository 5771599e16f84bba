/*
 * Feeds a TextField through the TextInput singleton, as an input method would, and checks its
 * text, label, events and hold on the keyboard. A tap on the field attaches it; then commit() adds
 * finished text, while compose() shows a syllable still being built without storing it. Key
 * presses go through the dispatcher, and the last test pushes SDL's own text events instead. Text
 * sent while no field is attached is dropped, so tests tap before they type.
 */
#include "test_widgets_fixture.h"

#include "engine/text/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include <cstring>

using namespace eng;

namespace {

using FieldEvent = TextField::Event;

// A 300 x 40 field centred at (512, 300): (362..662, 280..320).
class TextFieldTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Ptr<TextField> f = TextField::create("enter a name", "Arial", 20, Size(300, 40));
        f->setPosition(512, 300);
        // Records events in order of arrival, so whole sequences can be compared.
        f->setCallback([this](TextField*, FieldEvent e) { events.push_back(e); });
        scene->addChild(f);
        field = f.get();
        frame();
    }

    TextInput& input() { return TextInput::instance(); }

    // Borrowed; the scene keeps the field alive.
    TextField* field = nullptr;
    std::vector<FieldEvent> events;
};

TEST_F(TextFieldTest, ATapAttachesAndTypedTextArrives)
{
    input().commit("ignored"); // nobody has the keyboard yet
    EXPECT_EQ(field->getString(), "");
    tap({400, 300});
    ASSERT_TRUE(field->isAttached());
    EXPECT_EQ(input().getAttachedField(), field);
    input().commit("Bob");
    input().commit(" 2");
    EXPECT_EQ(field->getString(), "Bob 2");
    EXPECT_EQ(field->getLabel()->getString(), "Bob 2");
    // Each commit after the tap gives one Changed; the one before it left no trace.
    EXPECT_EQ(events, (std::vector<FieldEvent>{FieldEvent::Attached, FieldEvent::Changed, FieldEvent::Changed}));
}

TEST_F(TextFieldTest, KoreanCompositionShowsUntilCommittedAndBackspaceRemovesAWholeSyllable)
{
    tap({400, 300});
    // Typing ㅎ ㅏ ㄴ builds one syllable; the next consonant commits it.
    input().compose(u8"ㅎ");
    input().compose(u8"하");
    input().compose(u8"한");
    // The syllable being built is not part of the string. The shown text is the string followed by
    // the composition.
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getComposition(), u8"한");
    EXPECT_EQ(field->getShownText(), u8"한");
    input().commit(u8"한");
    input().compose(u8"ㄱ");
    EXPECT_EQ(field->getString(), u8"한");
    // The commit took the place of the composed syllable; had the old composition stayed, it would
    // be shown twice.
    EXPECT_EQ(field->getShownText(), u8"한ㄱ");
    input().compose(u8"국");
    input().commit(u8"국");
    // An empty composition clears what was being built and leaves the committed text alone.
    input().compose("");
    EXPECT_EQ(field->getString(), u8"한국");
    EXPECT_EQ(field->getCharacterCount(), 2u);
    EXPECT_EQ(field->getComposition(), "");

    dispatcher().dispatchKey(KeyCode::Backspace, true);
    EXPECT_EQ(field->getString(), u8"한"); // three bytes gone, not one
    dispatcher().dispatchKey(KeyCode::Backspace, true);
    // The field is already empty here, so this one has nothing to remove.
    dispatcher().dispatchKey(KeyCode::Backspace, true);
    EXPECT_EQ(field->getString(), "");
    // Two commits and two backspaces changed it; the backspace on the empty field did not.
    EXPECT_EQ(std::count(events.begin(), events.end(), FieldEvent::Changed), 4);

    // While composing, backspace belongs to the input method.
    input().commit("ab");
    input().compose(u8"ㅎ");
    dispatcher().dispatchKey(KeyCode::Backspace, true);
    // The key did not touch the committed letters while a composition was open.
    EXPECT_EQ(field->getString(), "ab");
}

TEST_F(TextFieldTest, TheLengthLimitCountsCharactersNotBytes)
{
    // The first commit uses two of the four places, so the second is cut after two characters and
    // the last one is dropped. The result is 12 bytes long, which a limit on bytes would have cut
    // much earlier.
    field->setMaxLength(4);
    tap({400, 300});
    input().commit(u8"日本");
    input().commit(u8"語です"); // only two more fit
    EXPECT_EQ(field->getString(), u8"日本語で");
    EXPECT_EQ(field->getCharacterCount(), 4u);
    input().compose(u8"か"); // a full field shows no composition
    EXPECT_EQ(field->getShownText(), u8"日本語で");
    // Counted beforehand to show that a commit which adds nothing to a full field reports no
    // Changed.
    const size_t changes = std::count(events.begin(), events.end(), FieldEvent::Changed);
    input().commit("x");
    EXPECT_EQ(std::count(events.begin(), events.end(), FieldEvent::Changed), static_cast<long>(changes));
    // Text set in code is cut to the same limit: six syllables become four.
    field->setString(u8"가나다라마바");
    EXPECT_EQ(field->getString(), u8"가나다라");
}

TEST_F(TextFieldTest, ControlCharactersAndBrokenUtf8AreCleanedUp)
{
    tap({400, 300});
    // The newline, the tab and the delete character (0x7f) are dropped, and the letters around
    // them stay.
    input().commit("a\nb\tc\x7f");
    EXPECT_EQ(field->getString(), "abc");
    // The byte 0xff can't occur in valid UTF-8; it is replaced by U+FFFD and not dropped.
    input().commit(std::string("\xff", 1));
    EXPECT_EQ(field->getString(), u8"abc\uFFFD");
}

TEST_F(TextFieldTest, PlaceholderShowsGreyWhileEmpty)
{
    EXPECT_EQ(field->getLabel()->getString(), "enter a name");
    EXPECT_EQ(field->getLabel()->getTextColor().rgb(), Color3B::gray());
    // The label draws the placeholder, but the field doesn't pass it off as its own text.
    EXPECT_EQ(field->getDisplayedText(), ""); // the placeholder is not the text
    field->setString("Ann");
    EXPECT_EQ(field->getLabel()->getString(), "Ann");
    EXPECT_EQ(field->getLabel()->getTextColor().rgb(), Color3B::white());
    field->setString("");
    EXPECT_EQ(field->getLabel()->getString(), "enter a name");
    EXPECT_TRUE(events.empty()); // setString does not report
}

TEST_F(TextFieldTest, ATapElsewhereOrEnterDetaches)
{
    tap({400, 300});
    input().compose(u8"하");
    tap({100, 100});
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(input().getAttachedField(), nullptr);
    EXPECT_EQ(field->getComposition(), ""); // an unfinished syllable goes with the keyboard
    // Arrives after the field has detached, so it goes nowhere.
    input().commit("late");
    EXPECT_EQ(field->getString(), "");

    tap({400, 300});
    tap({450, 310}); // on the field again: stays attached
    EXPECT_TRUE(field->isAttached());
    dispatcher().dispatchKey(KeyCode::Enter, true);
    EXPECT_FALSE(field->isAttached());
    // The composition, the late commit and the second tap on the attached field report nothing.
    EXPECT_EQ(events, (std::vector<FieldEvent>{FieldEvent::Attached, FieldEvent::Detached, FieldEvent::Attached,
                                               FieldEvent::Detached}));
}

TEST_F(TextFieldTest, OnlyOneFieldHasTheKeyboard)
{
    Ptr<TextField> other = TextField::create("other", "Arial", 20, Size(300, 40));
    // This field covers (362..662, 80..120), so the tap at (400, 100) hits it and misses the first
    // one.
    other->setPosition(512, 100);
    scene->addChild(other);
    frame();
    tap({400, 300});
    tap({400, 100});
    EXPECT_FALSE(field->isAttached());
    EXPECT_TRUE(other->isAttached());
    input().commit("x");
    EXPECT_EQ(other->getString(), "x");
    EXPECT_EQ(field->getString(), "");
    // The local Ptr still holds the field, so it is leaving the scene that detaches it, not its
    // destruction.
    other->removeFromParent(); // leaving the scene detaches
    EXPECT_EQ(input().getAttachedField(), nullptr);
}

TEST_F(TextFieldTest, DisabledFieldDoesNotAttach)
{
    field->setEnabled(false);
    tap({400, 300});
    EXPECT_FALSE(field->isAttached());
}

// SDL's own events, as the input method sends them, with no window bound.
TEST_F(TextFieldTest, SdlTextEventsReachTheAttachedField)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    tap({400, 300});
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    // The event is zeroed and the copy stops one byte short of the buffer, so the text stays
    // null-terminated.
    std::strncpy(editing.edit.text, u8"하", sizeof editing.edit.text - 1);
    // The check follows with no frame or polling in between, so the text has to reach the field
    // while the event is being pushed.
    SDL_PushEvent(&editing);
    EXPECT_EQ(field->getComposition(), u8"하");
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, u8"한", sizeof typed.text.text - 1);
    SDL_PushEvent(&typed);
    EXPECT_EQ(field->getString(), u8"한");
    // Pushing also leaves the events in SDL's queue; they are cleared so that nothing later reads
    // them.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Gives up the keyboard while SDL's event subsystem is still running.
    field->detach();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
