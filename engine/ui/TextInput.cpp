/*
 * Routes SDL text events to the one attached field and keeps commits and compositions in the order
 * they were typed. With a window bound, commits arrive through its hook, while the event watch
 * sees an event earlier, as SDL queues it. m_pending bridges that gap: a marker stands for a
 * commit still on its way, and compositions behind a marker wait for it. attach and detach turn
 * SDL text input and the watch on and off.
 */
#include "engine/ui/TextInput.h"

#include "engine/base/Director.h"
#include "engine/platform/Window.h"
#include "engine/ui/TextField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

TextInput& TextInput::instance()
{
    static TextInput s_instance;
    return s_instance;
}

void TextInput::bindWindow(Window* window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->setTextInputHook(nullptr);
    m_window = window;
    // The markers wait for commits from the old window's hook, so they go with it.
    m_pending.clear();
    if (m_window)
        m_window->setTextInputHook([this](const std::string& text) { commit(text); });
}

int TextInput::eventWatch(void* self, SDL_Event* event)
{
    auto* input = static_cast<TextInput*>(self);
    if (event->type == SDL_TEXTEDITING)
        input->compose(event->edit.text);
    else if (event->type == SDL_TEXTINPUT)
    {
        // Only a marker is queued, because the hook will bring the text itself; without a window
        // the text is applied at once.
        if (input->m_window)
            input->m_pending.push_back(Pending{true, std::string()});
        else
            input->commit(event->text.text);
    }
    return 1;
}

// Takes its own marker, applies the text, then releases waiting compositions. With commit A,
// composition B and commit C queued, the list is marker, B, marker; commit A inserts A, shows B
// and stops at the second marker.
void TextInput::commit(const std::string& text)
{
    if (!m_pending.empty() && m_pending.front().commitMarker)
        m_pending.pop_front();
    applyCommit(text);
    // Compositions SDL queued after this commit come next, up to the next commit.
    while (!m_pending.empty() && !m_pending.front().commitMarker)
    {
        const std::string composition = std::move(m_pending.front().composition);
        m_pending.pop_front();
        applyComposition(composition);
    }
}

void TextInput::compose(const std::string& text)
{
    const bool commitAhead =
        std::any_of(m_pending.begin(), m_pending.end(), [](const Pending& p) { return p.commitMarker; });
    if (commitAhead)
        m_pending.push_back(Pending{false, text});
    else
        applyComposition(text);
}

void TextInput::applyCommit(const std::string& text)
{
    if (!m_field)
        return;
    // The composition usually turns into the committed text; an input method that does not
    // clear it itself would otherwise show it twice.
    if (m_field->getComposition() == text)
        m_field->setComposition(std::string());
    m_field->insertText(text);
}

void TextInput::applyComposition(const std::string& text)
{
    if (m_field)
        m_field->setComposition(text);
}

void TextInput::attach(TextField* field)
{
    if (!field || m_field == field)
        return;
    TextField* previous = m_field;
    m_field = field;
    m_pending.clear();
    if (previous)
        previous->detach(); // no longer attached here, so text input stays on
    startSdlInput();
    placeCandidateWindow();
}

void TextInput::detach(TextField* field)
{
    if (!field || m_field != field)
        return;
    m_field = nullptr;
    // Stopping text input drops the events SDL still holds: forget the markers for them.
    m_pending.clear();
    stopSdlInput();
}

void TextInput::startSdlInput()
{
    // Switching fields comes here while the watch is already on; the flag keeps it from being
    // added again, which would handle events twice.
    if (SDL_WasInit(SDL_INIT_EVENTS) && !m_watching)
    {
        SDL_AddEventWatch(&TextInput::eventWatch, this);
        m_watching = true;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StartTextInput();
}

void TextInput::stopSdlInput()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput();
    if (m_watching)
    {
        SDL_DelEventWatch(&TextInput::eventWatch, this);
        m_watching = false;
    }
}

void TextInput::placeCandidateWindow()
{
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
    if (!window || !m_field)
        return;
    // Window coordinates are points; the director speaks drawable pixels.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A 1600 pixel wide drawable in an 800 point window gives 0.5, so a frame x of 300 becomes
    // 150.
    const float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
    const float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1.0f;
    const Rect world = m_field->getWorldRect();
    const Director& director = Director::instance();
    // Two opposite corners are enough; min and fabs below make the result independent of which way
    // the frame's y axis runs.
    const Vec2 a = director.convertDesignToFrame(Vec2(world.minX(), world.maxY()));
    const Vec2 b = director.convertDesignToFrame(Vec2(world.maxX(), world.minY()));
    SDL_Rect rect;
    rect.x = static_cast<int>(std::lround(std::min(a.x, b.x) * sx));
    rect.y = static_cast<int>(std::lround(std::min(a.y, b.y) * sy));
    rect.w = static_cast<int>(std::lround(std::fabs(b.x - a.x) * sx));
    rect.h = static_cast<int>(std::lround(std::fabs(b.y - a.y) * sy));
    SDL_SetTextInputRect(&rect);
}

} // namespace eng
