/*
 * Holds file and frame names as compile-time character arrays in one namespace, for code that
 * would otherwise repeat the same literals. The arrays are inline, so every source that includes
 * the header shares one definition, and being constexpr they need no start-up order. The prefix
 * tells the kind of resource, and the folder, where there is one, is part of the string. The
 * kFrame names carry no folder. Near the end, printf-style formats are paired with counts, and a
 * caller combines the two to build a numbered name.
 */
#pragma once

// The resource names shared by the menus, the scene machinery and several games, exactly as
// they are loaded. Plain constants with no engine include: the scenes, the resource catalogue
// and assetgen share them. A name one game alone loads lives in that game's own header.

namespace MxRes {

// loaded at start-up
inline constexpr char kSheetTilePattern[] = "tile_pattern.plist";
// Same base name as the sheet above with another extension. The two are independent constants, so
// renaming the pair means changing both lines.
inline constexpr char kPictureTilePattern[] = "tile_pattern.png";
inline constexpr char kSheetStone[] = "stone.plist";
// Unlike the two sheets above, this name includes a folder, which has to stay in the string for
// the path to be complete.
inline constexpr char kSheetCommon[] = "common/common.plist";
inline constexpr char kSoundNature[] = "sound/nature.mp3";
inline constexpr char kDataStringTable[] = "data/string_table.txt";

// sound effects several scenes play
inline constexpr char kSoundClick[] = "sound/click.wav";
inline constexpr char kSoundTock[] = "sound/tock.wav";
inline constexpr char kSoundLock[] = "sound/lock.wav";
// From here on the effects in this group are .mp3, while the three above are .wav. The extension
// is part of the name, so converting a sound to the other format means changing its constant too.
inline constexpr char kSoundWin[] = "sound/win.mp3";
inline constexpr char kSoundDiceThrow[] = "sound/dice_throw.mp3";
inline constexpr char kSoundDiceEnd[] = "sound/dice_end.mp3";
inline constexpr char kSoundAlert[] = "sound/alert.mp3";
inline constexpr char kSoundPunch[] = "sound/punch.mp3";
inline constexpr char kSoundVictory[] = "sound/victory.mp3";
inline constexpr char kSoundThrow[] = "sound/throw.mp3";
inline constexpr char kSoundSeagull[] = "sound/seagull.mp3";
inline constexpr char kSoundQuestion[] = "sound/question.mp3";
inline constexpr char kSoundRoulette[] = "sound/roulette.mp3";
inline constexpr char kSoundBomb[] = "sound/bomb.mp3";
inline constexpr char kSoundJump[] = "sound/jump.mp3";
inline constexpr char kSoundIya[] = "sound/iya.mp3";
inline constexpr char kSoundAmbulance[] = "sound/ambulance.mp3";
inline constexpr char kSoundLeveldown[] = "sound/leveldown.mp3";
inline constexpr char kSoundLevelup[] = "sound/levelup.mp3";
inline constexpr char kSoundQuestionMove[] = "sound/question_move.mp3";
inline constexpr char kSoundBombFail[] = "sound/bomb_fail.mp3";
inline constexpr char kSoundShield[] = "sound/shield.mp3";

// fonts
inline constexpr char kFontArial[] = "fonts/arial.ttf";
// A .fnt file names its glyph pictures inside itself, so renaming one of those pictures needs an
// edit there and not here.
inline constexpr char kBitmapFontBoundsTestFont[] = "fonts/boundsTestFont.fnt";
// A picture although it lies in the fonts folder: the prefix follows the kind of file, not its
// place.
inline constexpr char kPictureNumber3[] = "fonts/number3.png";

// dialogs and options
inline constexpr char kPictureSaveload[] = "saveload.png";
inline constexpr char kPictureDialogButton[] = "button/dialog_button.png";
inline constexpr char kPictureSliderTrack[] = "extensions/sliderTrack.png";
inline constexpr char kPictureSliderProgress[] = "extensions/sliderProgress.png";
inline constexpr char kPictureSliderThumb[] = "extensions/sliderThumb.png";
inline constexpr char kPictureOptionBack[] = "option/option_back.png";
// The space belongs to the file name. Code that puts this name into a command line or a
// blank-separated list has to quote it.
inline constexpr char kFontSchwarzwaldRegular[] = "fonts/Schwarzwald Regular.ttf";

// main menu
inline constexpr char kLayoutMainScene[] = "main_scene.csb";
inline constexpr char kPictureMainBack[] = "main/main_back.png";
inline constexpr char kPictureMainTitle[] = "main/main_title.png";
inline constexpr char kPictureDiceTray[] = "main/dice_tray.png";
inline constexpr char kPictureMenuBoard[] = "main/menu_board.png";
inline constexpr char kPictureMenuButton[] = "main/menu_button.png";
inline constexpr char kPictureMenuButtonPress[] = "main/menu_button_press.png";
// The five dice counts are separate constants, not a format with a number, so code that picks one
// by count needs its own table or switch, and a sixth picture needs a new line here.
inline constexpr char kPictureDiceCount1[] = "main/dice_count_1.png";
inline constexpr char kPictureDiceCount2[] = "main/dice_count_2.png";
inline constexpr char kPictureDiceCount3[] = "main/dice_count_3.png";
inline constexpr char kPictureDiceCount4[] = "main/dice_count_4.png";
inline constexpr char kPictureDiceCount5[] = "main/dice_count_5.png";
inline constexpr char kPictureIcon[] = "button/icon.png";
inline constexpr char kPictureIconOther1[] = "button/icon_other1.png";
inline constexpr char kPictureIconOther2[] = "button/icon_other2.png";
inline constexpr char kModelDice[] = "3d/dice.obj";
// An .obj model holds geometry and no pixels, so this picture is a resource of its own and has to
// be shipped along with the model.
inline constexpr char kPictureDice[] = "3d/dice.png";
inline constexpr char kFrameMarkCheck[] = "mark_check.png";
// The capital P matters wherever names are compared exactly, as on a case-sensitive file system;
// "progress.png" would be a different name.
inline constexpr char kFrameProgress[] = "Progress.png";
inline constexpr char kDataOnlineDefaults[] = "data/online_defaults.json";

// buttons and the particle effect of the game scenes
inline constexpr char kPictureRuleNormal[] = "button/rule_normal.png";
// The buttons in this group come in pairs whose names differ only in the ending, _normal or
// _press. A new button needs both constants and both files.
inline constexpr char kPictureRulePress[] = "button/rule_press.png";
inline constexpr char kPictureToMainNormal[] = "button/to_main_normal.png";
inline constexpr char kPictureToMainPress[] = "button/to_main_press.png";
inline constexpr char kPictureSaveNormal[] = "button/save_normal.png";
inline constexpr char kPictureSavePress[] = "button/save_press.png";
inline constexpr char kPictureLoadNormal[] = "button/load_normal.png";
inline constexpr char kPictureLoadPress[] = "button/load_press.png";
inline constexpr char kPictureMuteNormal[] = "button/mute_normal.png";
inline constexpr char kPictureMutePress[] = "button/mute_press.png";
inline constexpr char kPictureTurnTextNormal[] = "button/turn_text_normal.png";
inline constexpr char kPictureTurnTextPress[] = "button/turn_text_press.png";
inline constexpr char kParticleExplodingRing[] = "Particles/ExplodingRing.plist";
inline constexpr char kPictureExplodingRing[] = "Particles/ExplodingRing.png";

// sprite sheets several games load
inline constexpr char kSheetBoardTile[] = "board_tile.plist";
inline constexpr char kAnimationList[] = "animations/animations.plist";
inline constexpr char kSheetExplode[] = "animations/explode.plist";
inline constexpr char kSheetStick[] = "animations/stick.plist";

// frames several games show
inline constexpr char kFrameChessWin[] = "chess_win.png";
inline constexpr char kFrameWhiteEmblem[] = "white_emblem.png";
inline constexpr char kFrameBlackEmblem[] = "black_emblem.png";
inline constexpr char kFrameMovable[] = "movable.png";
inline constexpr char kFrameSelected[] = "selected.png";
inline constexpr char kFrameSmoke[] = "smoke.png";
inline constexpr char kFrameCollision[] = "collision.png";
inline constexpr char kFrameBlackStone[] = "black_stone.png";
inline constexpr char kFrameWhiteStone[] = "white_stone.png";
// A name of its own beside kFrameMovable; the 3 is fixed text, not a number filled in through one
// of the formats below.
inline constexpr char kFrameMovable3[] = "movable3.png";
// The one .jpg among these names, which is why the constant spells out its extension.
inline constexpr char kFrameStarJpg[] = "star.jpg";
inline constexpr char kFrameHorus[] = "horus.png";
inline constexpr char kFrameGameOver[] = "game_over.png";
// The four inform constants repeat names that kFrameInformFormat also produces: 1 gives
// "inform01.png" and 6 gives "inform06.png". Renaming these frames means changing both places.
// Numbers 3 and 4 are reachable through the format alone.
inline constexpr char kFrameInform01[] = "inform01.png";
inline constexpr char kFrameInform02[] = "inform02.png";
inline constexpr char kFrameInform05[] = "inform05.png";
inline constexpr char kFrameInform06[] = "inform06.png";
inline constexpr char kFrameLocked[] = "locked.png";
inline constexpr char kFrameWin[] = "win.png";
inline constexpr char kFrameShield[] = "shield.png";
inline constexpr char kFrameWhiteEmblemEast[] = "white_emblem_east.png";
inline constexpr char kFrameBlackEmblemEast[] = "black_emblem_east.png";

// pictures several games show
inline constexpr char kPictureGreenLine[] = "green_line.png";
inline constexpr char kPictureMinimapTile[] = "minimap_tile.png";
inline constexpr char kPictureMinimapCircle[] = "minimap_circle.png";
inline constexpr char kPictureCircle[] = "board/circle.png";
inline constexpr char kPicturePattern1[] = "graphic/common/pattern1.png";
inline constexpr char kPictureUnitGreen[] = "graphic/common/unit_green.png";
inline constexpr char kPictureUnitBlue[] = "graphic/common/unit_blue.png";
inline constexpr char kPictureUnitPurple[] = "graphic/common/unit_purple.png";
inline constexpr char kPictureUnitSky[] = "graphic/common/unit_sky.png";
inline constexpr char kPictureUnitCpu[] = "graphic/common/unit_cpu.png";
inline constexpr char kPictureUnitActive[] = "graphic/common/unit_active.png";
// Green, blue, purple and sky match the unit pictures above one for one, so a colour added to one
// set should be added to the other to keep them parallel.
inline constexpr char kPictureFlagGreen[] = "graphic/common/flag_green.png";
inline constexpr char kPictureFlagBlue[] = "graphic/common/flag_blue.png";
inline constexpr char kPictureFlagPurple[] = "graphic/common/flag_purple.png";
inline constexpr char kPictureFlagSky[] = "graphic/common/flag_sky.png";
inline constexpr char kPictureFlagBoard[] = "graphic/common/flag_board.png";

// Numbered frames: the format takes the number, 1 to the count.
inline constexpr char kFrameTileFormat[] = "tile%02d.png";
// The count is also the highest number, so a loop has to run from 1 to 8 inclusive. Counting from
// 0 to 7 would ask for "tile00.png" and miss "tile08.png".
inline constexpr int kTileFrameCount = 8;
// %02d pads to two digits: 3 gives "tile_shadow03.png". Names in the valid range are 17 characters
// long, so a buffer needs at least 18 bytes with the terminating null.
inline constexpr char kFrameTileShadowFormat[] = "tile_shadow%02d.png";
// Equal to kTileFrameCount but not derived from it. Adding a ninth tile together with its shadow
// means raising both.
inline constexpr int kTileShadowFrameCount = 8;
inline constexpr char kFrameInformFormat[] = "inform%02d.png";
inline constexpr int kInformFrameCount = 6;
inline constexpr char kFrameExplodeFormat[] = "explode_%02d.png";
// Raising this to 10 would still fit the format, which then gives "explode_10.png"; the frame
// itself has to exist as well.
inline constexpr int kExplodeFrameCount = 9;
inline constexpr char kFrameStickFormat[] = "stick_%02d.png";
inline constexpr int kStickFrameCount = 8;
// The same strings as kFrameStickFormat gives for 1 and 2, kept as constants for code that needs
// one fixed frame without formatting. A change to the format has to be repeated here.
inline constexpr char kFrameStick01[] = "stick_01.png";
inline constexpr char kFrameStick02[] = "stick_02.png";

} // namespace MxRes
