#pragma once
// Pictures of the dialogs and the options screen: the save/load frame, the button plate,
// the slider parts and the options background.
#include "core/Canvas.h"

namespace assetgen {

// 512 x 220: the upper-left quarter of the 1024 x 440 save/load panel; the dialog mirrors it
// into the other three quarters, so its right and bottom edges continue seamlessly.
Canvas DrawSaveLoadQuarter();
// 128 x 48: a raised blue plate with a gold rim behind a white caption; scaled to fit it.
Canvas DrawDialogButton();
// 256 x 20: the slider's groove, its lit fill (scaled from the left) and 36 x 36 its knob.
Canvas DrawSliderTrack();
Canvas DrawSliderProgress();
Canvas DrawSliderThumb();
// 1024 x 600: night-blue backdrop with the language panel on the left and the settings panel
// on the right, divided where the volume, resolution and toggle rows meet.
Canvas DrawOptionBackground();

} // namespace assetgen
