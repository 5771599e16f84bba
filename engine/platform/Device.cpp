/*
 * Each request looks first at its hook in one shared Hooks object and falls back to SDL when that
 * hook is empty. The language takes a longer path: locale names from the hook, SDL or the
 * environment all pass through languageFromLocaleName, which reduces them to a bare code or
 * rejects them.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace eng {

namespace {

struct Hooks
{
    std::function<std::string()> language;
    std::function<void(const std::string&, const std::string&)> alert;
    std::function<void(const std::string&)> openURL;
    std::function<void(bool)> keepScreen;
};

// Built on the first call, so a hook can be set even while other static objects are still being
// initialised.
Hooks& hooks()
{
    static Hooks g_hooks;
    return g_hooks;
}

std::string languageFromSDL()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return std::string();
    std::string language;
    if (locales[0].language)
        language = locales[0].language;
    // SDL returns the list as one block, so this single free also releases the strings; the
    // language has to be copied out before it.
    SDL_free(locales);
    return language;
}

std::string languageFromEnvironment()
{
    // A value that yields no code falls through to the next variable: LC_ALL=C with
    // LANG=it_IT.UTF-8, the others unset, gives "it".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        std::string language = Device::languageFromLocaleName(value);
        if (!language.empty())
            return language;
    }
    return std::string();
}

} // namespace

// Takes the leading letters only: "pt_BR.UTF-8" stops at '_' and gives "pt", while "POSIX"
// collects five letters and is rejected.
std::string Device::languageFromLocaleName(const std::string& locale)
{
    std::string language;
    for (char ch : locale)
    {
        if (!std::isalpha(static_cast<unsigned char>(ch)))
            break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // "C" and "POSIX" name no language; a language code has two or three letters.
    if (language.size() < 2 || language.size() > 3)
        return std::string();
    return language;
}

std::string Device::getLanguageCode()
{
    std::string language;
    // A hook replaces both other sources: if its answer does not parse, the result is "en" and SDL
    // is not asked.
    if (hooks().language)
        language = languageFromLocaleName(hooks().language());
    else
    {
        language = languageFromLocaleName(languageFromSDL());
        if (language.empty())
            language = languageFromEnvironment();
    }
    return language.empty() ? std::string("en") : language;
}

void Device::setLanguageHook(std::function<std::string()> hook)
{
    hooks().language = std::move(hook);
}

void Device::showAlert(const std::string& title, const std::string& message)
{
    if (hooks().alert)
    {
        hooks().alert(title, message);
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), SDL_GL_GetCurrentWindow());
}

void Device::setAlertHook(std::function<void(const std::string&, const std::string&)> hook)
{
    hooks().alert = std::move(hook);
}

bool Device::openURL(const std::string& url)
{
    // Tested before the hook, so a hook is not called with an empty URL.
    if (url.empty())
        return false;
    if (hooks().openURL)
    {
        hooks().openURL(url);
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void Device::setOpenURLHook(std::function<void(const std::string&)> hook)
{
    hooks().openURL = std::move(hook);
}

void Device::setKeepScreenOn(bool on)
{
    if (hooks().keepScreen)
    {
        hooks().keepScreen(on);
        return;
    }
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Device::setKeepScreenHook(std::function<void(bool)> hook)
{
    hooks().keepScreen = std::move(hook);
}

void Device::resetHooks()
{
    hooks() = Hooks();
}

} // namespace eng
