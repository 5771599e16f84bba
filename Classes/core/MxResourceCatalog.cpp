/*
 * Builds one flat list of resource names, each entry a kind with a path or a frame name. GetAll
 * starts from a literal list grouped by scene, then appends names that follow a numbered pattern
 * and the tables of the unnamed namespace. The code only assembles names: it opens no file and
 * does not check that one exists. Nothing is cached between calls, so each caller gets a list of
 * its own. A new resource has to be entered here by hand, since nothing derives the list from the
 * scenes.
 */
#include "core/MxResourceCatalog.h"

#include <cstdio>
#include <iterator>

namespace {

using eng::ResourceKind;

// One DataFile entry is made from each path here. The loop in GetAll walks the whole array, so a
// new rule text needs one more string and no change to a count. The paths are passed on as they
// stand, so folder and extension must be included.
const char* const kRuleFiles[] = {
    "data/baduk_rule.txt",      "data/bull_rule.txt",       "data/checker_rule.txt",   "data/chess_rule.txt",
    "data/diamond_rule.txt",    "data/five_rule.txt",       "data/hit_stone_rule.txt", "data/jangy_rule.txt",
    "data/marble_land_rule.txt", "data/pirate_rule.txt",    "data/puzzle_calc_rule.txt", "data/puzzle_rule.txt",
    "data/reversi_rule.txt",    "data/roulette_rule.txt",   "data/runman_rule.txt",    "data/snake_dice_rule.txt",
};

// These are bare clip names, not paths. GetAll puts "3d/pirate_" before each and ".c3b" after it,
// so "idle1" becomes "3d/pirate_idle1.c3b"; a folder or an extension written here would end up
// doubled.
const char* const kPirateClips[] = {"idle1", "idle2", "idle3", "hit1", "hit2",
                                    "victory", "jump", "fall", "jumpland", "death"};

// The 3D models with their textures, and the frame animations with their sheets.
const MxResourceCatalog::Entry kModelsAndAnimations[] = {
    {ResourceKind::Model, "3d/dice.obj"},
    {ResourceKind::Picture, "3d/dice1.png"},
    {ResourceKind::Picture, "3d/dice2.png"},
    {ResourceKind::Picture, "3d/hole.png"},
    {ResourceKind::Model, "3d/stick.obj"},
    {ResourceKind::Picture, "3d/stick.png"},
    {ResourceKind::Picture, "3d/stick_b.png"},
    {ResourceKind::Model, "3d/pirate.c3b"},
    {ResourceKind::Picture, "3d/pirate_tex.png"},
    {ResourceKind::Model, "3d/barrel.c3t"},
    {ResourceKind::Picture, "3d/barrel.png"},
    {ResourceKind::Model, "3d/sword.c3b"},
    {ResourceKind::Picture, "3d/sword.png"},
    {ResourceKind::Model, "3d/bomber/bomb.c3b"},
    {ResourceKind::Picture, "3d/bomber/bomber.png"},
    {ResourceKind::Model, "marble_land/earth.c3b"},
    {ResourceKind::Picture, "marble_land/earth_d.png"},
    {ResourceKind::SpriteSheet, "animations/explode.plist"},
    {ResourceKind::SpriteSheet, "animations/stick.plist"},
    {ResourceKind::AnimationList, "animations/animations.plist"},
    {ResourceKind::ParticleList, "Particles/ExplodingRing.plist"},
};

} // namespace

// The result has a fixed order, from the literal list through the generated names and tables to
// the stick frames. Entries are appended without a search for equal ones, so the same path can
// come up twice: "3d/dice.obj" is listed as DataFile and again as Model, and
// "Particles/ExplodingRing.plist" as PropertyList and again as ParticleList. Code that keys
// entries by path alone would lose one of each pair; the kind belongs to the key.
std::vector<MxResourceCatalog::Entry> MxResourceCatalog::GetAll()
{
    // The scene groups exist in the comments only; the result is one plain sequence. Frame entries
    // carry a bare name with no folder, while a Picture may have a folder or not, as with
    // "dragon.png". Neither the folder nor the extension settles the kind: a .plist can be a
    // SpriteSheet or a PropertyList, so the kind must be chosen for each new line.
    std::vector<Entry> all = {
        // start-up
        {ResourceKind::SpriteSheet, "tile_pattern.plist"},
        {ResourceKind::Picture, "tile_pattern.png"},
        {ResourceKind::SpriteSheet, "stone.plist"},
        {ResourceKind::SpriteSheet, "common/common.plist"},
        {ResourceKind::Sound, "sound/nature.mp3"},
        {ResourceKind::DataFile, "data/string_table.txt"},
        // shared effects
        {ResourceKind::Sound, "sound/click.wav"},
        {ResourceKind::Sound, "sound/tock.wav"},
        {ResourceKind::Sound, "sound/lock.wav"},
        {ResourceKind::Sound, "sound/win.mp3"},
        // fonts
        {ResourceKind::TrueTypeFont, "fonts/arial.ttf"},
        {ResourceKind::BitmapFont, "fonts/boundsTestFont.fnt"},
        {ResourceKind::Picture, "fonts/number.png"},
        {ResourceKind::Picture, "fonts/number2.png"},
        {ResourceKind::Picture, "fonts/number3.png"},
        {ResourceKind::Picture, "fonts/labelatlas.png"},
        // dialogs and options
        {ResourceKind::Picture, "saveload.png"},
        {ResourceKind::Picture, "button/dialog_button.png"},
        {ResourceKind::Picture, "extensions/sliderTrack.png"},
        {ResourceKind::Picture, "extensions/sliderProgress.png"},
        {ResourceKind::Picture, "extensions/sliderThumb.png"},
        {ResourceKind::Picture, "option/option_back.png"},
        {ResourceKind::TrueTypeFont, "fonts/Schwarzwald Regular.ttf"},
        // main menu
        {ResourceKind::DataFile, "main_scene.csb"},
        {ResourceKind::Picture, "main/main_back.png"},
        {ResourceKind::Picture, "main/main_title.png"},
        {ResourceKind::Picture, "main/dice_tray.png"},
        {ResourceKind::Picture, "main/menu_board.png"},
        {ResourceKind::Picture, "main/menu_button.png"},
        {ResourceKind::Picture, "main/menu_button_press.png"},
        {ResourceKind::Picture, "main/dice_count_1.png"},
        {ResourceKind::Picture, "main/dice_count_2.png"},
        {ResourceKind::Picture, "main/dice_count_3.png"},
        {ResourceKind::Picture, "main/dice_count_4.png"},
        {ResourceKind::Picture, "main/dice_count_5.png"},
        {ResourceKind::Picture, "button/icon.png"},
        {ResourceKind::Picture, "button/icon_other1.png"},
        {ResourceKind::Picture, "button/icon_other2.png"},
        {ResourceKind::DataFile, "3d/dice.obj"},
        {ResourceKind::Picture, "3d/dice.png"},
        {ResourceKind::Frame, "mark_check.png"},
        {ResourceKind::Frame, "Progress.png"},
        {ResourceKind::Sound, "sound/dice_throw.mp3"},
        {ResourceKind::Sound, "sound/dice_end.mp3"},
        {ResourceKind::DataFile, "data/online_defaults.json"},
        // board scenes and Go
        {ResourceKind::Picture, "button/rule_normal.png"},
        {ResourceKind::Picture, "button/rule_press.png"},
        {ResourceKind::Picture, "button/to_main_normal.png"},
        {ResourceKind::Picture, "button/to_main_press.png"},
        {ResourceKind::Picture, "button/save_normal.png"},
        {ResourceKind::Picture, "button/save_press.png"},
        {ResourceKind::Picture, "button/load_normal.png"},
        {ResourceKind::Picture, "button/load_press.png"},
        {ResourceKind::Picture, "button/mute_normal.png"},
        {ResourceKind::Picture, "button/mute_press.png"},
        {ResourceKind::Picture, "button/turn_text_normal.png"},
        {ResourceKind::Picture, "button/turn_text_press.png"},
        {ResourceKind::PropertyList, "Particles/ExplodingRing.plist"},
        {ResourceKind::Picture, "Particles/ExplodingRing.png"},
        {ResourceKind::Picture, "board/baduk_board.png"},
        {ResourceKind::Picture, "board/five_board.png"},
        {ResourceKind::SpriteSheet, "board_tile.plist"},
        {ResourceKind::Frame, "board_tile02.png"},
        {ResourceKind::Frame, "board_tile03.png"},
        // Korean chess
        {ResourceKind::Picture, "board/jangy_board.png"},
        {ResourceKind::SpriteSheet, "jangy_piece.plist"},
        {ResourceKind::Frame, "_HAN_JJANG.png"},
        {ResourceKind::Frame, "_HAN_JOL05.png"},
        {ResourceKind::Frame, "_CHO_JJANG.png"},
        {ResourceKind::Frame, "_CHO_JOL05.png"},
        {ResourceKind::Picture, "dragon.png"},
        {ResourceKind::Picture, "jangun.png"},
        {ResourceKind::Picture, "picture01.png"},
        {ResourceKind::Picture, "han_text.png"},
        {ResourceKind::Picture, "cho_text.png"},
        {ResourceKind::Picture, "paper.png"},
        {ResourceKind::Picture, "button/btn_chage_normal.png"},
        {ResourceKind::Picture, "button/btn_chage_press.png"},
        {ResourceKind::Sound, "sound/alert.mp3"},
        {ResourceKind::Sound, "sound/punch.mp3"},
        {ResourceKind::Sound, "sound/victory.mp3"},
        // chess
        {ResourceKind::SpriteSheet, "chess_piece.plist"},
        {ResourceKind::Frame, "white_king.png"},
        {ResourceKind::Frame, "white_queen.png"},
        {ResourceKind::Frame, "white_rook01.png"},
        {ResourceKind::Frame, "white_rook02.png"},
        {ResourceKind::Frame, "white_bishop01.png"},
        {ResourceKind::Frame, "white_bishop02.png"},
        {ResourceKind::Frame, "white_knight01.png"},
        {ResourceKind::Frame, "white_knight02.png"},
        {ResourceKind::Frame, "white_pawn01.png"},
        {ResourceKind::Frame, "white_pawn02.png"},
        {ResourceKind::Frame, "white_pawn03.png"},
        {ResourceKind::Frame, "white_pawn04.png"},
        {ResourceKind::Frame, "white_pawn05.png"},
        {ResourceKind::Frame, "white_pawn06.png"},
        {ResourceKind::Frame, "white_pawn07.png"},
        {ResourceKind::Frame, "white_pawn08.png"},
        {ResourceKind::Frame, "black_king.png"},
        {ResourceKind::Frame, "black_queen.png"},
        {ResourceKind::Frame, "black_rook01.png"},
        {ResourceKind::Frame, "black_rook02.png"},
        {ResourceKind::Frame, "black_bishop01.png"},
        {ResourceKind::Frame, "black_bishop02.png"},
        {ResourceKind::Frame, "black_knight01.png"},
        {ResourceKind::Frame, "black_knight02.png"},
        {ResourceKind::Frame, "black_pawn01.png"},
        {ResourceKind::Frame, "black_pawn02.png"},
        {ResourceKind::Frame, "black_pawn03.png"},
        {ResourceKind::Frame, "black_pawn04.png"},
        {ResourceKind::Frame, "black_pawn05.png"},
        {ResourceKind::Frame, "black_pawn06.png"},
        {ResourceKind::Frame, "black_pawn07.png"},
        {ResourceKind::Frame, "black_pawn08.png"},
        {ResourceKind::Frame, "check.png"},
        {ResourceKind::Frame, "checkmate.png"},
        {ResourceKind::Frame, "chess_win.png"},
        {ResourceKind::Frame, "white_emblem.png"},
        {ResourceKind::Frame, "black_emblem.png"},
        {ResourceKind::Frame, "movable.png"},
        {ResourceKind::Frame, "selected.png"},
        {ResourceKind::Frame, "smoke.png"},
        {ResourceKind::Frame, "collision.png"},
        {ResourceKind::Picture, "common/TileStone01.png"},
        {ResourceKind::Picture, "common/TileStone02.png"},
        {ResourceKind::Picture, "common/TileStone03.png"},
        {ResourceKind::Picture, "common/TileStone04.png"},
        {ResourceKind::Picture, "common/TileStone05.png"},
        {ResourceKind::Picture, "common/TileStone06.png"},
        {ResourceKind::Picture, "common/TileStone07.png"},
        {ResourceKind::Picture, "button/btn_queen_normal.png"},
        {ResourceKind::Picture, "button/btn_queen_press.png"},
        {ResourceKind::Picture, "button/btn_bishop_normal.png"},
        {ResourceKind::Picture, "button/btn_bishop_press.png"},
        {ResourceKind::Picture, "button/btn_knight_normal.png"},
        {ResourceKind::Picture, "button/btn_knight_press.png"},
        {ResourceKind::Picture, "button/btn_rook_normal.png"},
        {ResourceKind::Picture, "button/btn_rook_press.png"},
        // checkers
        {ResourceKind::Frame, "board_tile07.png"},
        {ResourceKind::Frame, "board_tile08.png"},
        {ResourceKind::Picture, "king_mark.png"},
        // diamond game
        {ResourceKind::Picture, "board/diamond_board.png"},
        {ResourceKind::SpriteSheet, "diamond.plist"},
        {ResourceKind::Picture, "diamond.png"},
        {ResourceKind::Frame, "diamond_black.png"},
        {ResourceKind::Frame, "diamond_white.png"},
        {ResourceKind::Picture, "green_line.png"},
        {ResourceKind::Picture, "minimap_tile.png"},
        {ResourceKind::Picture, "minimap_circle.png"},
        {ResourceKind::Picture, "hanza_sa.png"},
        {ResourceKind::Frame, "black_stone.png"},
        {ResourceKind::Frame, "white_stone.png"},
        {ResourceKind::Frame, "movable3.png"},
        {ResourceKind::Frame, "star.jpg"},
        // pirate barrel
        {ResourceKind::DataFile, "pirate_scene.csb"},
        {ResourceKind::Picture, "pirate/btn_turn_left.png"},
        {ResourceKind::Picture, "pirate/btn_turn_left_press.png"},
        {ResourceKind::Picture, "pirate/btn_turn_right.png"},
        {ResourceKind::Picture, "pirate/btn_turn_right_press.png"},
        {ResourceKind::Picture, "pirate/btn_restart.png"},
        {ResourceKind::Picture, "pirate/btn_restart_press.png"},
        {ResourceKind::Sound, "sound/clap.mp3"},
        {ResourceKind::Sound, "sound/throw.mp3"},
        {ResourceKind::Sound, "sound/whick.mp3"},
        {ResourceKind::Sound, "sound/laugh.mp3"},
        {ResourceKind::Sound, "sound/seagull.mp3"},
        {ResourceKind::Sound, "sound/die.mp3"},
        // roulette
        {ResourceKind::DataFile, "roulette_scene.csb"},
        {ResourceKind::SpriteSheet, "roulette.plist"},
        {ResourceKind::Frame, "star.png"},
        {ResourceKind::Frame, "pearl.png"},
        {ResourceKind::Frame, "sign_arrow.png"},
        {ResourceKind::Frame, "thunder01.jpg"},
        {ResourceKind::Frame, "thunder02.jpg"},
        {ResourceKind::Frame, "thunder03.jpg"},
        {ResourceKind::Picture, "board/circle.png"},
        {ResourceKind::Picture, "board/paper.png"},
        {ResourceKind::Picture, "graphic/common/pattern1.png"},
        {ResourceKind::Picture, "button/item_normal.png"},
        {ResourceKind::Picture, "button/item_checked.png"},
        {ResourceKind::Picture, "button/roulette_tab_normal.png"},
        {ResourceKind::Picture, "button/roulette_tab_press.png"},
        {ResourceKind::Picture, "button/roulette_insert_normal.png"},
        {ResourceKind::Picture, "button/roulette_insert_press.png"},
        {ResourceKind::Picture, "button/roulette_delete_normal.png"},
        {ResourceKind::Picture, "button/roulette_delete_press.png"},
        {ResourceKind::Picture, "button/roulette_modify_normal.png"},
        {ResourceKind::Picture, "button/roulette_modify_press.png"},
        {ResourceKind::Picture, "button/roulette_roulette_normal.png"},
        {ResourceKind::Picture, "button/roulette_roulette_press.png"},
        {ResourceKind::Picture, "button/roulette_choose_normal.png"},
        {ResourceKind::Picture, "button/roulette_choose_press.png"},
        {ResourceKind::Picture, "button/roulette_restart_normal.png"},
        {ResourceKind::Picture, "button/roulette_restart_press.png"},
        {ResourceKind::Sound, "sound/question.mp3"},
        {ResourceKind::Sound, "sound/roulette.mp3"},
        {ResourceKind::Sound, "sound/bomb.mp3"},
        {ResourceKind::Sound, "sound/bomb_drop.mp3"},
        {ResourceKind::Sound, "sound/thunder.mp3"},
        {ResourceKind::Sound, "sound/roulette_spin.mp3"},
        {ResourceKind::Sound, "sound/roulette_stop.mp3"},
        // calculation puzzle
        {ResourceKind::DataFile, "puzzle_calc_scene.csb"},
        {ResourceKind::Picture, "graphic/common/TILE45.png"},
        {ResourceKind::Picture, "graphic/common/TILE45-Crash.png"},
        {ResourceKind::Picture, "newnew.png"},
        {ResourceKind::Picture, "button/calc_restart_normal.png"},
        {ResourceKind::Picture, "button/calc_restart_press.png"},
        {ResourceKind::Picture, "button/calc_view_normal.png"},
        {ResourceKind::Picture, "button/calc_view_press.png"},
        {ResourceKind::Frame, "horus.png"},
        {ResourceKind::Frame, "game_over.png"},
        // shared frames
        {ResourceKind::Frame, "locked.png"},
        {ResourceKind::Frame, "win.png"},
        {ResourceKind::Frame, "shield.png"},
        {ResourceKind::Frame, "white_emblem_east.png"},
        {ResourceKind::Frame, "black_emblem_east.png"},
    };
    // Adds 16 Frame entries, two for each number: tile01.png, tile_shadow01.png, tile02.png and so
    // on to tile_shadow08.png. Both names come from the same i, so raising the limit to 9 would
    // list a ninth tile and a ninth shadow together. If only one of the two gains a number, it
    // needs a loop of its own.
    for (int i = 1; i <= 8; ++i)
    {
        char name[32];
        // %02d pads to two digits; with %d the name would be tile1.png, a different entry. sizeof
        // name is the full 32 bytes because name is an array in this scope. The longest name made
        // here, tile_shadow08.png, takes 17 characters and the terminator, so nothing is cut.
        std::snprintf(name, sizeof name, "tile%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
        // Writes over the tile name in the same buffer. The entry above must already have been
        // added, and must hold its own copy of the text, or both entries would read as the
        // shadow's name.
        std::snprintf(name, sizeof name, "tile_shadow%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
    }
    // Covers inform01.png to inform06.png. Numbering starts at 1: a loop from 0 with < in place of
    // <= would list inform00.png and leave out inform06.png.
    for (int i = 1; i <= 6; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "inform%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
    }
    // Array order is kept, so the 16 texts run from baduk to snake_dice. They go in as DataFile,
    // the kind that also covers the .csb scenes and the JSON and XML files of this list.
    for (const char* rule : kRuleFiles)
        all.emplace_back(ResourceKind::DataFile, rule);
    // Added singly, as it is no rule text; its place here affects the order of the result and
    // nothing else.
    all.emplace_back(ResourceKind::DataFile, "data/roulette_motion.xml");
    // Copies the 21 entries of the table in their order and leaves the table unchanged for the
    // next call. Unlike the loops around it, this step takes the kind from each entry, because the
    // table mixes models, pictures, sheets and lists. std::begin and std::end take the length from
    // the array type, so a new row is included with no count to update.
    all.insert(all.end(), std::begin(kModelsAndAnimations), std::end(kModelsAndAnimations));
    // The std::string at the front is needed: clip is a plain pointer, and a literal and a pointer
    // cannot be joined with +. Ten ModelClip entries result. The model itself, "3d/pirate.c3b", is
    // not a clip and has already come in through the table above.
    for (const char* clip : kPirateClips)
        all.emplace_back(ResourceKind::ModelClip, std::string("3d/pirate_") + clip + ".c3b");
    // Nine frames, explode_01.png to explode_09.png. The underscore before the number is part of
    // the name, unlike in the tile and inform names. %02d sets a minimum width and not a limit, so
    // 100 would print as three digits.
    for (int i = 1; i <= 9; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "explode_%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
    }
    // Eight frames, stick_01.png to stick_08.png, one fewer than the explode set, so each set
    // keeps its own limit. Only frame names are added here; the sheet "animations/stick.plist" is
    // a separate entry from the table.
    for (int i = 1; i <= 8; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "stick_%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
    }
    // Handed over by value, so the caller owns the list and may sort or filter it without
    // affecting later calls. The vector is moved or built in place, so its entries are not copied
    // on return.
    return all;
}
