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
#include "core/MxSharedResources.h"
#include "kor/MxKorResources.h"

namespace assetgen {

namespace {

// Builds a frame name with at least two digits: "tile" and 3 give "tile03.png". snprintf cuts a
// result longer than 63 characters instead of overrunning the buffer, so prefixes have to stay
// short.
std::string Numbered(const char* prefix, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%02d.png", prefix, n);
    return buf;
}

// Tiles and shadows are both numbered from 1 to 8, and the number chooses the drawing as well as
// the name, so a tile and its shadow belong together by number.
bool TilePatternSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    for (int i = 1; i <= 8; ++i)
        sheet.Add(Numbered("tile", i), DrawWoodTile(i));
    for (int i = 1; i <= 8; ++i)
        sheet.Add(Numbered("tile_shadow", i), DrawTileShadow(i));
    return sheet.Write(out, std::string("graphic/") + MxRes::kSheetTilePattern, MxRes::kPictureTilePattern);
}

bool StoneSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    sheet.Add(MxRes::kFrameBlackStone, DrawBlackStone());
    sheet.Add(MxRes::kFrameWhiteStone, DrawWhiteStone());
    // The texture name is relative to the folder of the plist, so stone.png ends up beside it.
    return sheet.Write(out, std::string("graphic/") + MxRes::kSheetStone, "stone.png");
}

bool CommonSheet(const OutputDir& out)
{
    SpriteSheet sheet;
    for (int i = 1; i <= 6; ++i)
        sheet.Add(Numbered("inform", i), DrawInform(i));
    // In both emblem pairs true asks for the white version and false for the black one; swapping
    // them would file each picture under the other's name.
    sheet.Add(MxRes::kFrameWhiteEmblemEast, DrawStoneEmblem(true));
    sheet.Add(MxRes::kFrameBlackEmblemEast, DrawStoneEmblem(false));
    sheet.Add(MxRes::kFrameWhiteEmblem, DrawCrownEmblem(true));
    sheet.Add(MxRes::kFrameBlackEmblem, DrawCrownEmblem(false));
    sheet.Add(MxRes::kFrameShield, DrawShield());
    sheet.Add(MxRes::kFrameWin, DrawWinBanner());
    sheet.Add(MxRes::kFrameChessWin, DrawChessWin());
    sheet.Add(MxRes::kFrameGameOver, DrawGameOver());
    sheet.Add(MxRes::kFrameLocked, DrawLocked());
    sheet.Add(MxRes::kFrameMovable, DrawMovable());
    // This name comes from MxKorRes, yet the frame sits in the common sheet with the rest.
    sheet.Add(MxKorRes::kFrameMovable2, DrawMovable2());
    sheet.Add(MxRes::kFrameMovable3, DrawMovable3());
    sheet.Add(MxRes::kFrameSelected, DrawSelected());
    sheet.Add(MxRes::kFrameMarkCheck, DrawMarkCheck());
    sheet.Add(MxRes::kFrameSmoke, DrawSmoke());
    sheet.Add(MxRes::kFrameCollision, DrawCollision());
    sheet.Add(MxRes::kFrameStarJpg, DrawStar());
    sheet.Add(MxRes::kFrameProgress, DrawProgress());
    sheet.Add(MxRes::kFrameHorus, DrawHorus());
    return sheet.Write(out, std::string("graphic/") + MxRes::kSheetCommon, "common.png");
}

} // namespace

bool MakeStartupSheets(const OutputDir& out)
{
    bool ok = TilePatternSheet(out);
    // Calling the sheet function before testing ok builds every sheet even after a failure, and a
    // single false still reaches the caller.
    ok = StoneSheet(out) && ok;
    ok = CommonSheet(out) && ok;
    return ok;
}

} // namespace assetgen
