#include "engine/text/CjkStyle.h"

#include <atomic>

namespace eng {

namespace {
// Read while text is drawn, which may happen off the main thread.
std::atomic<CjkStyle> g_preferredCjk{CjkStyle::SimplifiedChinese};
}

void setPreferredCjkStyle(CjkStyle style)
{
    g_preferredCjk = style;
}

CjkStyle getPreferredCjkStyle()
{
    return g_preferredCjk;
}

} // namespace eng
