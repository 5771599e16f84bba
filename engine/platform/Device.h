#pragma once

#include <functional>
#include <string>

namespace eng {

// What the system asks of the device: its language, the native alert box, opening a URL and
// keeping the screen on. Each call that reaches outside the program can be replaced by a hook
// (the test driver records them instead of showing or opening anything).
class Device
{
public:
    // ISO 639 code of the preferred language ("ko", "en", "it" ...), lower case; "en" when
    // the device names none.
    static std::string getLanguageCode();
    // The language part of a locale name such as "pt_BR.UTF-8", "zh-Hant" or "it:en".
    static std::string languageFromLocaleName(const std::string& locale);
    static void setLanguageHook(std::function<std::string()> hook);

    static void showAlert(const std::string& title, const std::string& message);
    static void setAlertHook(std::function<void(const std::string& title, const std::string& message)> hook);

    // True when the URL was handed to the system (or to the hook).
    static bool openURL(const std::string& url);
    static void setOpenURLHook(std::function<void(const std::string& url)> hook);

    // On the desktop this holds the screen saver off; the Android activity does its own.
    static void setKeepScreenOn(bool on);
    static void setKeepScreenHook(std::function<void(bool on)> hook);

    // Removes every hook.
    static void resetHooks();
};

} // namespace eng
