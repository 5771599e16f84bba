#pragma once

#include "engine/base/Types.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

namespace eng {
class Node;
}

// Small helpers every scene uses: children of a loaded layout by path, the local date and
// time, thousands separators, the design centre, and the diagnostic hooks.
class MxMisc
{
public:
    // "Panel/Button": each part is a child (by name) of the node found before it; none as soon
    // as a part is missing, or for an empty path.
    static eng::Node* FindChildNodeFromPath(eng::Node* root, const char* path);

    static eng::Vec2 GetDesignCenter() { return eng::Vec2(512.0f, 300.0f); }

    // "2024-01-02\n03:04:05" with the line break, "2024-01-02 03:04:05" without (zero-padded, so
    // clocks keep their width); false when the local time cannot be had or the buffer is too small.
    static bool GetSystemTime(char* buffer, size_t size, bool lineBreak);
    template <size_t N>
    static bool GetSystemTime(char (&buffer)[N], bool lineBreak)
    {
        return GetSystemTime(buffer, N, lineBreak);
    }
    // Tests fix the clock; an empty function restores the device's.
    static void SetTimeSource(std::function<std::time_t()> source);

    // Whether the file of that name exists in the writable folder.
    static bool IsFileExist(const char* name);

    // "1234567" becomes "1,234,567" in place; `size` is the buffer's size. False, leaving the
    // text unchanged, when the result would not fit.
    static bool InsertCommaString(char* text, size_t size);
    template <size_t N>
    static bool InsertCommaString(char (&text)[N])
    {
        return InsertCommaString(text, N);
    }
    // The same, returning a new text.
    static std::string GetCommaString(const std::string& digits);

    // Diagnostics: silent unless a hook is installed (tests).
    static void Assert(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void SetDiagnosticHook(std::function<void(const std::string& message)> hook);
};
