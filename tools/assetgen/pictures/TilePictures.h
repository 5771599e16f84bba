#pragma once
// The 32 x 32 wooden tiles that dialog panels are laid from, and the shadows put over
// their border ring.
#include "core/Canvas.h"

namespace assetgen {

constexpr int kTileSize = 32;

// Variant 1..8: wooden blocks of slightly different tone and grain direction.
Canvas DrawWoodTile(int variant);
// Variant 1..4: a shadow falling in from the left, top, right or bottom edge.
// Variant 5..8: darkening with worn texture for the outer ring of a panel.
Canvas DrawTileShadow(int variant);

} // namespace assetgen
