#pragma once

#include "engine/ui/MenuItem.h"

#include <string>

// The text buttons of the dialogs and the options: a caption on a raised plate that fits it.
// The item is named after its caption and reads as that text.
class MxButtonItem
{
public:
    static const char* PlatePicture() { return "button/dialog_button.png"; }
    // Room left and right of the caption, inside the plate.
    static constexpr float kSideMargin = 18.0f;

    static eng::Ptr<eng::MenuItemLabel> Create(const std::string& caption, const std::string& font, float size,
                                               eng::MenuItem::Callback callback);
};
