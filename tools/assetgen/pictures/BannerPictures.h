#pragma once
// Announcements: the win banner, the chess-style win wreath and the game-over plaque.
#include "core/Canvas.h"

namespace assetgen {

Canvas DrawWinBanner();    // "win.png"
Canvas DrawChessWin();     // "chess_win.png"
Canvas DrawGameOver();     // "game_over.png"

} // namespace assetgen
