#pragma once

namespace eng {

// Which face of Noto Sans CJK draws Han characters (the shapes differ by language).
enum class CjkStyle { Japanese, Korean, SimplifiedChinese, TraditionalChinese };

// The style Han-only text is drawn in; the player's language decides. Kept apart from the font
// cache so the settings can set it without pulling in the fonts.
void setPreferredCjkStyle(CjkStyle style);
CjkStyle getPreferredCjkStyle();

} // namespace eng
