#pragma once
// The menus' resources: dialog frame and buttons, slider parts, the options background and
// the options' decorative font.
#include "core/OutputDir.h"

namespace assetgen {

// The blackletter face copied as the options' toggle font (package fonts-blankenburg).
extern const char* const kDecorativeFont;

// "graphic/saveload.png", "graphic/button/dialog_button.png", "graphic/extensions/slider*.png",
// "graphic/option/option_back.png" and "fonts/Schwarzwald Regular.ttf".
bool MakeMenuResources(const OutputDir& out);

} // namespace assetgen
