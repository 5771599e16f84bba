#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// The program's one log, over SDL's log (stderr on the desktop, logcat on Android). Warnings and
// errors are written by default, info and debug lines only when verbose. Each line names its
// area ("texture", "slot file", ...): "texture: cannot decode res/x.png".
class Log
{
public:
    static void setVerbose(bool verbose);
    static bool isVerbose();

    static void debug(const char* area, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void info(const char* area, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void warning(const char* area, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void error(const char* area, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Sees every line that is written (the test driver records them); empty to stop.
    static void setObserver(std::function<void(LogLevel, const std::string&)> observer);
};

} // namespace eng
