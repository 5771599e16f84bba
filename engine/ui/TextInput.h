#pragma once

#include <deque>
#include <string>

union SDL_Event;

namespace eng {

class TextField;
class Window;

// Routes typed text to the one text field that is attached (has the keyboard), and turns SDL's
// text input on while a field is attached.
//
// While a field is attached an SDL event watch sees the input method's events as SDL queues
// them: SDL_TEXTEDITING (the text being composed: a Hangul syllable being built, kana before
// conversion) and SDL_TEXTINPUT (committed text). Once bindWindow() has been called, committed
// text comes through the window's text-input hook instead, and a composition that SDL queued
// after a commit is held back until the hook has delivered that commit, so the field always sees
// SDL's order. Whoever binds a window unbinds it (bindWindow(nullptr)) before closing it.
//
// commit() and compose() may also be called directly (tests, other platforms).
class TextInput
{
public:
    static TextInput& instance();

    // Points the window's text-input hook at commit(). Null unbinds.
    void bindWindow(Window* window);
    Window* getBoundWindow() const { return m_window; }

    // Text the input method has committed (UTF-8).
    void commit(const std::string& text);
    // The text being composed; empty when the composition ends.
    void compose(const std::string& text);

    TextField* getAttachedField() const { return m_field; }
    bool isActive() const { return m_field != nullptr; }
    // Moves the input method's candidate list next to the attached field.
    void placeCandidateWindow();

private:
    friend class TextField;
    TextInput() = default;
    void attach(TextField* field);
    void detach(TextField* field);
    void applyCommit(const std::string& text);
    void applyComposition(const std::string& text);
    void startSdlInput();
    void stopSdlInput();
    static int eventWatch(void* self, SDL_Event* event);

    struct Pending
    {
        bool commitMarker = false; // a commit SDL holds that the hook has not delivered yet
        std::string composition;
    };

    Window* m_window = nullptr;
    TextField* m_field = nullptr;
    std::deque<Pending> m_pending;
    bool m_watching = false;
};

} // namespace eng
