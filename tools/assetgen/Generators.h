#pragma once
// Every family of resources assetgen makes; each returns false if a file could not be made.
#include "core/OutputDir.h"

namespace assetgen {

// "graphic/tile_pattern.plist", "graphic/stone.plist", "graphic/common/common.plist".
bool MakeStartupSheets(const OutputDir& out);
// "fonts/arial.ttf", "fonts/boundsTestFont.fnt" and the character-map fonts.
bool MakeSharedFonts(const OutputDir& out);
// "sound/nature.mp3".
bool MakeBackgroundMusic(const OutputDir& out);
// "sound/click.wav", "sound/tock.wav", "sound/lock.wav", "sound/win.mp3".
bool MakeSharedEffects(const OutputDir& out);

} // namespace assetgen
