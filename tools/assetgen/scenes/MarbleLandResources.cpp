/*
 * Builds the picture and sound files of the board and writes them through the given OutputDir.
 * Board pictures and cards are gathered in one sprite sheet and flags in a second, while the
 * background and buttons become separate PNG files; the sounds come last. The tables in the
 * unnamed namespace drive the card loops, and a card's name also decides which drawing function it
 * gets. The result flag collects failures without stopping the work, so one failed write still
 * leaves the other files made.
 */
#include "scenes/MarbleLandResources.h"

#include "scenes/MarbleLandPictures.h"
#include "scenes/MarbleLandSounds.h"
#include "sheet/SpriteSheet.h"

#include <string>

namespace assetgen {

namespace {

// One row per card. The name is the key in the sheet and also steers the drawing:
// "ml_airplane.png" and names beginning with "ml_train_" are drawn as tiles under that name and
// get their card face under a "card_" name.
struct stCardPicture
{
    const char* name;
    const char* title;
    const char* symbol;
    uint32_t colour;
};

// Question cards, in the game's card order.
const stCardPicture g_Cards[] = {
    {"ml_accident.png", "Accident", "+", 0xE03030},     {"ml_lottery.png", "Lottery", "777", 0xE0A020},
    {"ml_escape.png", "Escape", "->", 0x30A0E0},        {"ml_drift.png", "Drift", "~", 0x2080C0},
    {"ml_travel.png", "Travel", "GO", 0x30B060},        {"ml_penalty.png", "Penalty", "-50", 0xC03030},
    {"ml_move_two.png", "Move 2", "+2", 0x40A040},      {"ml_move_three.png", "Move 3", "+3", 0x40A040},
    {"ml_back_two.png", "Back 2", "-2", 0xA06030},      {"ml_back_three.png", "Back 3", "-3", 0xA06030},
    {"ml_free_1.png", "Free Pass", "F", 0x8040C0},      {"ml_tax.png", "Tax", "TAX", 0x806040},
    {"ml_nobel_prize.png", "Nobel Prize", "N", 0xD0A000}, {"ml_take_fund.png", "Take Fund", "$", 0x30A050},
    {"ml_airplane_free.png", "Free Flight", "AIR", 0x4060D0}, {"ml_earthquake.png", "Earthquake", "!!", 0x905020},
    {"ml_typhoon.png", "Typhoon", "@", 0x4080A0},       {"ml_airplane.png", "Airport", "AIR", 0x3050C0},
    {"ml_train_1.png", "Train 1", "T1", 0x7A5230},      {"ml_train_2.png", "Train 2", "T2", 0x7A5230},
    {"ml_train_3.png", "Train 3", "T3", 0x7A5230},      {"ml_train_4.png", "Train 4", "T4", 0x7A5230},
    {"ml_free_2.png", "Free Pass", "F", 0x8040C0},      {"ml_contribution.png", "Contribution", "$", 0xC07030},
    {"ml_half_sale.png", "Half Sale", "1/2", 0xC04080}, {"ml_harvest.png", "Harvest", "H", 0x60A030},
};

// The colours repeat those of the matching rows in g_Cards, so a small card is recognised as its
// large one; change both together. The two free passes look alike but need separate names.
const struct
{
    const char* name;
    const char* symbol;
    uint32_t colour;
} g_MiniCards[] = {
    {"ml_mini_escape.png", ">", 0x30A0E0},  {"ml_mini_free_1.png", "F", 0x8040C0}, {"ml_mini_free_2.png", "F", 0x8040C0},
    {"ml_mini_airplane.png", "A", 0x3050C0}, {"ml_mini_train_1.png", "1", 0x7A5230}, {"ml_mini_train_2.png", "2", 0x7A5230},
    {"ml_mini_train_3.png", "3", 0x7A5230}, {"ml_mini_train_4.png", "4", 0x7A5230},
};

} // namespace

bool MakeMarbleLandResources(const OutputDir& out)
{
    // The tiles of special places share their names with the question cards of the same place
    // ("ml_airplane.png", "ml_train_1.png" ...): the board sheet holds the tile pictures, the
    // card view shows them on its own background.
    SpriteSheet sheet;
    sheet.Add("ml_tile02.png", DrawMlTileBase());
    sheet.Add("ml_owner_sign.png", DrawMlOwnerSign());
    sheet.Add("ml_start.png", DrawMlSpecialTile("start", 0));
    sheet.Add("ml_island.png", DrawMlSpecialTile("island", 0));
    sheet.Add("ml_fund.png", DrawMlSpecialTile("fund", 0));
    sheet.Add("ml_question.png", DrawMlSpecialTile("question", 0));
    // The names follow three patterns: "ml_icon_city.png" and "ml_icon_village.png", then
    // "ml_event_sign.png", and "ml_cpu.png" and so on for the rest. The kinds are wrapped in
    // std::string because comparing two char pointers would compare addresses, not text.
    for (const char* kind : {"city", "village", "event", "cpu", "sleep", "injury", "balloon"})
        sheet.Add(std::string(kind) == "city" || std::string(kind) == "village" ? std::string("ml_icon_") + kind + ".png"
                  : std::string(kind) == "event"                                 ? std::string("ml_event_sign.png")
                                                                                 : std::string("ml_") + kind + ".png",
                  DrawMlIcon(kind));
    // Seats count from 0 when drawing but from 1 in the names, so seat 0 becomes "ml_player1.png".
    for (int seat = 0; seat < 4; ++seat)
        sheet.Add("ml_player" + std::to_string(seat + 1) + ".png", DrawMlFigure(seat));
    sheet.Add("ml_player_board.png", DrawMlPlayerBoard());
    sheet.Add("ml_event_insolvency.png", DrawMlStamp("BANKRUPT", 0xE02020, 130, 50));
    sheet.Add("ml_event_earthquake.png", DrawMlStamp("QUAKE", 0xC06010, 90, 40));
    sheet.Add("ml_event_typhoon.png", DrawMlStamp("STORM", 0x2070C0, 90, 40));
    sheet.Add("ml_event_halfsale.png", DrawMlStamp("1/2 SALE", 0xC04080, 90, 40));
    sheet.Add("ml_nation_card_bg.png", DrawMlNationCardBg());
    sheet.Add("ml_card_bg.png", DrawMlCardBg());
    sheet.Add("ml_design01.png", DrawMlDesign());
    for (const stCardPicture& card : g_Cards) {
        const std::string name = card.name;
        // The whole name is compared here, so "ml_airplane_free.png" does not match and gets an
        // ordinary question card.
        if (name == "ml_airplane.png")
            sheet.Add(name, DrawMlSpecialTile("airplane", 0));
        else if (name.compare(0, 9, "ml_train_") == 0)
            sheet.Add(name, DrawMlSpecialTile("train", name[9] - '0'));
        else
            sheet.Add(name, DrawMlQuestionCard(card.title, card.symbol, card.colour));
    }
    // Card faces of the airport and stations, shown in the card view.
    for (const stCardPicture& card : g_Cards) {
        // The same five rows that became tiles above are added again as cards, for example
        // "card_ml_train_1.png". The prefix keeps them from colliding with the tile pictures in
        // the one sheet.
        const std::string name = card.name;
        if (name == "ml_airplane.png" || name.compare(0, 9, "ml_train_") == 0)
            sheet.Add("card_" + name, DrawMlQuestionCard(card.title, card.symbol, card.colour));
    }
    for (const auto& mini : g_MiniCards)
        sheet.Add(mini.name, DrawMlMiniCard(mini.symbol, mini.colour));
    // Pictures for this sheet have to be added before this call.
    bool ok = sheet.Write(out, "marble_land/marble_land.plist", "marble_land.png");

    // Flags are stored under the id from the text table, unchanged. If no names could be read, the
    // loop adds nothing and the sheet is written without flags.
    SpriteSheet flags;
    for (const auto& nation : ReadMlNationNames())
        flags.Add(nation.first, DrawMlNationFlag(nation.first, nation.second));
    // The write stands to the left of &&, here and below, so it runs even when ok is already
    // false. Swapping the operands would skip the remaining output after the first failure.
    ok = flags.Write(out, "marble_land/marble_land_flag.plist", "marble_land_flag.png") && ok;

    ok = DrawMlSpace().WritePng(out.Prepare("marble_land/earth_space.png")) && ok;
    // The kind goes into the file name and the text onto the button, and they can differ: "cancel"
    // is lettered "SELL". The text "X" also gives the close button its round shape.
    const struct
    {
        const char* kind;
        const char* text;
        uint32_t colour;
    } buttons[] = {{"close", "X", 0xC03030},        {"purchase", "BUY", 0x30A050}, {"village_purchase", "VILLAGE", 0xB07030},
                   {"city_purchase", "CITY", 0x3060C0}, {"cancel", "SELL", 0x808080}};
    for (const auto& button : buttons) {
        // Each row yields two files, such as "btn_card_close_normal.png" and
        // "btn_card_close_press.png".
        const std::string base = std::string("marble_land/btn_card_") + button.kind;
        ok = DrawMlCardButton(button.text, button.colour, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawMlCardButton(button.text, button.colour, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    ok = DrawMlRestartButton(false).WritePng(out.Prepare("graphic/button/restart_normal.png")) && ok;
    ok = DrawMlRestartButton(true).WritePng(out.Prepare("graphic/button/restart_press.png")) && ok;
    ok = MakeMarbleLandSounds(out) && ok;
    return ok;
}

} // namespace assetgen
