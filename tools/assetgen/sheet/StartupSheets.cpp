// The three sheets loaded at start-up; their frames are shared by every scene.
#include "Generators.h"
#include "pictures/BannerPictures.h"
#include "pictures/EffectPictures.h"
#include "pictures/EmblemPictures.h"
#include "pictures/MarkPictures.h"
#include "pictures/StonePictures.h"
#include "pictures/TilePictures.h"
#include "sheet/SpriteSheet.h"

#include <cstdio>

namespace assetgen {

namespace {

// Pads the number to two digits, so ("tile", 3) gives "tile03.png"; snprintf cuts the result at 63
// characters.
std::string Numbered(const char* prefix, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%02d.png", prefix, n);
    return buf;
}

// Tiles and shadows share one texture, as tile01 to tile08 and tile_shadow01 to tile_shadow08.
bool TilePatternSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    for (int i = 1; i <= 8; ++i)
        sheet.Add(Numbered("tile", i), DrawWoodTile(i));
    for (int i = 1; i <= 8; ++i)
        sheet.Add(Numbered("tile_shadow", i), DrawTileShadow(i));
    // The texture name is resolved against the plist's folder, so the PNG lands in "graphic/" too.
    return sheet.Write(out, "graphic/tile_pattern.plist", "tile_pattern.png");
}

bool StoneSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    sheet.Add("black_stone.png", DrawBlackStone());
    sheet.Add("white_stone.png", DrawWhiteStone());
    return sheet.Write(out, "graphic/stone.plist", "stone.png");
}

bool CommonSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    for (int i = 1; i <= 6; ++i)
        sheet.Add(Numbered("inform", i), DrawInform(i));
    // The flag must agree with the name beside it: true goes with the white emblem, false with the
    // black one.
    sheet.Add("white_emblem_east.png", DrawStoneEmblem(true));
    sheet.Add("black_emblem_east.png", DrawStoneEmblem(false));
    sheet.Add("white_emblem.png", DrawCrownEmblem(true));
    sheet.Add("black_emblem.png", DrawCrownEmblem(false));
    sheet.Add("shield.png", DrawShield());
    sheet.Add("win.png", DrawWinBanner());
    sheet.Add("chess_win.png", DrawChessWin());
    sheet.Add("game_over.png", DrawGameOver());
    sheet.Add("locked.png", DrawLocked());
    sheet.Add("movable.png", DrawMovable());
    sheet.Add("movable2.png", DrawMovable2());
    sheet.Add("movable3.png", DrawMovable3());
    sheet.Add("selected.png", DrawSelected());
    sheet.Add("mark_check.png", DrawMarkCheck());
    sheet.Add("smoke.png", DrawSmoke());
    sheet.Add("collision.png", DrawCollision());
    // A frame name is only a label in the plist; whatever its extension, the pixels end up in
    // common.png.
    sheet.Add("star.jpg", DrawStar());
    sheet.Add("Progress.png", DrawProgress());
    sheet.Add("horus.png", DrawHorus());
    return sheet.Write(out, "graphic/common/common.plist", "common.png");
}

} // namespace

// Each sheet call stands to the left of && so that it runs even after an earlier failure; with the
// operands swapped, one failed sheet would skip the rest. The result is true only if all of them
// were written.
bool MakeStartupSheets(const OutputDir& out)
{
    bool ok = TilePatternSheet(out);
    ok = StoneSheet(out) && ok;
    ok = CommonSheet(out) && ok;
    return ok;
}

} // namespace assetgen
