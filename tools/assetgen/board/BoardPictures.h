#pragma once
// Pictures of the board scenes.
#include "core/Canvas.h"

#include <string>

namespace assetgen {

// A 64 x 64 round button with the icon of `kind` ("rule", "to_main", "save", "load", "mute",
// "turn_text"); `pressed` is the darker, sunken look.
Canvas DrawBoardButton(const std::string& kind, bool pressed);
// One spark of the fireworks: a soft white star, tinted by the particle colours.
Canvas DrawFireworkSpark();

// The upper left quarter of the Go board, 300 x 300: wood, frame, lines and star points cut
// at the centre lines so that its mirror images complete the board.
Canvas DrawBadukBoardQuarter();
// 570 x 4 glowing green guide line.
Canvas DrawGreenLine();
// 20 x 20 magnifier cell: wood with the grid lines on its edges.
Canvas DrawMiniMapTile();
// 18 x 18 white disc, tinted white or black for the stones in the magnifier.
Canvas DrawMiniMapCircle();
// 30 x 30 brush sign for "dead", beside the lost-stone counters.
Canvas DrawDeadSign();

} // namespace assetgen
