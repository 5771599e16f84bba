/*
 * Finds layout nodes, formats the clock, groups digits and passes on diagnostics. The helpers keep
 * no state of their own apart from two replaceable functions, the time source and the diagnostic
 * hook. Both start empty: the clock then falls back to the device time and diagnostics are
 * dropped.
 */
#include "core/MxMisc.h"

#include "engine/base/Node.h"
#include "engine/platform/FileUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// A function-local static is constructed on first use, so the source can be set or read even
// during another file's static initialisation.
std::function<std::time_t()>& TimeSource()
{
    static std::function<std::time_t()> g_timeSource;
    return g_timeSource;
}

std::function<void(const std::string&)>& DiagnosticHook()
{
    static std::function<void(const std::string&)> g_diagnosticHook;
    return g_diagnosticHook;
}

void Diagnose(const char* format, va_list arguments)
{
    // The test comes before the formatting, so a silent build pays almost nothing for a log call.
    if (!DiagnosticHook() || !format)
        return;
    char message[1024];
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(message, sizeof(message), format, arguments);
    DiagnosticHook()(message);
}

} // namespace

eng::Node* MxMisc::FindChildNodeFromPath(eng::Node* root, const char* path)
{
    if (!root || !path)
        return nullptr;
    eng::Node* node = root;
    bool foundAny = false;
    const char* cursor = path;
    while (*cursor)
    {
        const char* slash = std::strchr(cursor, '/');
        const size_t length = slash ? static_cast<size_t>(slash - cursor) : std::strlen(cursor);
        // Empty parts are skipped, so "/Panel//Button/" finds the same node as "Panel/Button". A
        // path of slashes alone finds nothing, because foundAny stays false and the root itself is
        // not returned.
        if (length > 0)
        {
            node = node->getChildByName(std::string(cursor, length));
            if (!node)
                return nullptr;
            foundAny = true;
        }
        cursor += length;
        if (*cursor == '/')
            ++cursor;
    }
    return foundAny ? node : nullptr;
}

bool MxMisc::GetSystemTime(char* buffer, size_t size, bool lineBreak)
{
    if (!buffer || size == 0)
        return false;
    const std::time_t now = TimeSource() ? TimeSource()() : std::time(nullptr);
    std::tm local;
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return false;
    const int written = std::snprintf(buffer, size, lineBreak ? "%04d-%02d-%02d\n%02d:%02d:%02d" : "%04d-%02d-%02d %02d:%02d:%02d",
                                      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec);
    // snprintf returns the length it wanted to write, so a value of size or more means the text
    // was cut. Both layouts take 19 characters and need a buffer of at least 20.
    return written > 0 && static_cast<size_t>(written) < size;
}

void MxMisc::SetTimeSource(std::function<std::time_t()> source)
{
    TimeSource() = std::move(source);
}

bool MxMisc::IsFileExist(const char* name)
{
    if (!name || !*name)
        return false;
    eng::FileUtils& files = eng::FileUtils::instance();
    return files.isFileExist(files.getWritablePath() + name);
}

std::string MxMisc::GetCommaString(const std::string& digits)
{
    // A leading sign stays in front of the first group.
    const size_t start = (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
    std::string result;
    const size_t count = digits.size() - start;
    result.reserve(digits.size() + count / 3);
    result.append(digits, 0, start);
    for (size_t i = 0; i < count; ++i)
    {
        // A comma goes in wherever the digits left are a multiple of three. "-1234567" has count
        // 7, so commas precede i = 1 and i = 4, giving "-1,234,567". The characters are not
        // checked, so the input has to be plain digits without separators.
        if (i > 0 && (count - i) % 3 == 0)
            result += ',';
        result += digits[start + i];
    }
    return result;
}

bool MxMisc::InsertCommaString(char* text, size_t size)
{
    if (!text || size == 0)
        return false;
    const size_t length = strnlen(text, size);
    if (length == size)
        return false; // not terminated inside the buffer
    const std::string result = GetCommaString(std::string(text, length));
    // The extra one is the terminator: "1234" needs 6 bytes to become "1,234". The grouped text is
    // built apart, so a refusal leaves the buffer untouched.
    if (result.size() + 1 > size)
        return false;
    std::memcpy(text, result.c_str(), result.size() + 1);
    return true;
}

void MxMisc::Assert(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Diagnose(format, arguments);
    va_end(arguments);
}

void MxMisc::Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Diagnose(format, arguments);
    va_end(arguments);
}

void MxMisc::SetDiagnosticHook(std::function<void(const std::string&)> hook)
{
    DiagnosticHook() = std::move(hook);
}
