#pragma once
// Small markers laid over boards and buttons: hints, reach and move marks, the selection
// ring, the lock sign and the check mark.
#include "core/Canvas.h"

namespace assetgen {

Canvas DrawInform(int number); // 1..6, see README.md
Canvas DrawMovable();          // legal target on a square (chess, checkers)
Canvas DrawMovable2();         // legal target on a point (Korean chess)
Canvas DrawMovable3();         // white segmented ring: last move (tinted) and "may act"
Canvas DrawSelected();         // golden selection ring
Canvas DrawLocked();           // padlock
Canvas DrawMarkCheck();        // check mark for the chosen button

} // namespace assetgen
