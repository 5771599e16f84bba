/*
 * Formats printf-style messages into one line with an area prefix and hands it to SDL's
 * application log, then to an optional observer. The public functions differ only in level and
 * pass their arguments on to write. The verbose flag sets both SDL's threshold and the observer's
 * filter, so the two follow the same rule.
 */
#include "engine/platform/Log.h"

#include <SDL_log.h>

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {

bool g_verbose = false;
std::function<void(LogLevel, const std::string&)> g_observer;

SDL_LogPriority priorityOf(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug: return SDL_LOG_PRIORITY_DEBUG;
    case LogLevel::Info: return SDL_LOG_PRIORITY_INFO;
    case LogLevel::Warning: return SDL_LOG_PRIORITY_WARN;
    case LogLevel::Error: return SDL_LOG_PRIORITY_ERROR;
    }
    return SDL_LOG_PRIORITY_ERROR;
}

void applyPriority()
{
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, g_verbose ? SDL_LOG_PRIORITY_DEBUG : SDL_LOG_PRIORITY_WARN);
}

void write(LogLevel level, const char* area, const char* format, va_list args)
{
    char text[1024];
    // Text beyond 1023 characters is cut off; vsnprintf still terminates it.
    std::vsnprintf(text, sizeof text, format, args);
    const std::string line = std::string(area ? area : "log") + ": " + text;
    // A function static is initialised once, so the threshold is set before the first line even
    // when setVerbose was not called.
    static const bool prioritySet = (applyPriority(), true);
    (void)prioritySet;
    // The finished line goes through "%s", since a percent sign in it would otherwise be read as a
    // format.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priorityOf(level), "%s", line.c_str());
    // The comparison relies on LogLevel's order, from Debug up to Error.
    if (g_observer && (g_verbose || level >= LogLevel::Warning))
        g_observer(level, line);
}

} // namespace

void Log::setVerbose(bool verbose)
{
    g_verbose = verbose;
    applyPriority();
}

bool Log::isVerbose()
{
    return g_verbose;
}

void Log::setObserver(std::function<void(LogLevel, const std::string&)> observer)
{
    g_observer = std::move(observer);
}

#define MX_LOG_AT(level)                                                                                  \
    va_list args;                                                                                         \
    va_start(args, format);                                                                               \
    write(level, area, format, args);                                                                     \
    va_end(args)

void Log::debug(const char* area, const char* format, ...)
{
    MX_LOG_AT(LogLevel::Debug);
}

void Log::info(const char* area, const char* format, ...)
{
    MX_LOG_AT(LogLevel::Info);
}

void Log::warning(const char* area, const char* format, ...)
{
    MX_LOG_AT(LogLevel::Warning);
}

void Log::error(const char* area, const char* format, ...)
{
    MX_LOG_AT(LogLevel::Error);
}

#undef MX_LOG_AT

} // namespace eng
