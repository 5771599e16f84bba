/*
 * Draws the Marble Land pictures through the Draw functions of MarbleLandPictures.h, writes them
 * out and then has the sounds made. Small pictures are gathered by frame name into two sprite
 * sheets, one for the board and cards and one for the nation flags, while the space picture and
 * the buttons become PNG files of their own. One flag collects the result of each write, so a
 * failure does not stop the later files but makes the whole call return false.
 */
#include "scenes/MarbleLandResources.h"

#include "scenes/MarbleLandPictures.h"
#include "scenes/MarbleLandSounds.h"
#include "sheet/SpriteSheet.h"

#include <string>
#include "marble_land/MxMarbleLandResources.h"

namespace assetgen {

namespace {

// A row can feed two pictures: the first pass over g_Cards draws a question card or, for the
// airport and the stations, a tile, and the second pass draws the card face of those places. Their
// symbol and colour are used only in the second pass.
struct stCardPicture
{
    const char* name;
    const char* symbol;
    uint32_t colour;
};

// Question cards, in the game's card order.
const stCardPicture g_Cards[] = {
    {MxMarbleLandRes::kFrameMlAccident, "+", 0xE03030},     {MxMarbleLandRes::kFrameMlLottery, "777", 0xE0A020},
    {MxMarbleLandRes::kFrameMlEscape, "->", 0x30A0E0},        {MxMarbleLandRes::kFrameMlDrift, "~", 0x2080C0},
    {MxMarbleLandRes::kFrameMlTravel, "GO", 0x30B060},        {MxMarbleLandRes::kFrameMlPenalty, "-50", 0xC03030},
    {MxMarbleLandRes::kFrameMlMoveTwo, "+2", 0x40A040},      {MxMarbleLandRes::kFrameMlMoveThree, "+3", 0x40A040},
    {MxMarbleLandRes::kFrameMlBackTwo, "-2", 0xA06030},      {MxMarbleLandRes::kFrameMlBackThree, "-3", 0xA06030},
    {MxMarbleLandRes::kFrameMlFree1, "F", 0x8040C0},      {MxMarbleLandRes::kFrameMlTax, "TAX", 0x806040},
    {MxMarbleLandRes::kFrameMlNobelPrize, "N", 0xD0A000}, {MxMarbleLandRes::kFrameMlTakeFund, "$", 0x30A050},
    {MxMarbleLandRes::kFrameMlAirplaneFree, "AIR", 0x4060D0}, {MxMarbleLandRes::kFrameMlEarthquake, "!!", 0x905020},
    {MxMarbleLandRes::kFrameMlTyphoon, "@", 0x4080A0},       {MxMarbleLandRes::kFrameMlAirplane, "AIR", 0x3050C0},
    {MxMarbleLandRes::kFrameMlTrain1, "T1", 0x7A5230},      {MxMarbleLandRes::kFrameMlTrain2, "T2", 0x7A5230},
    {MxMarbleLandRes::kFrameMlTrain3, "T3", 0x7A5230},      {MxMarbleLandRes::kFrameMlTrain4, "T4", 0x7A5230},
    {MxMarbleLandRes::kFrameMlFree2, "F", 0x8040C0},      {MxMarbleLandRes::kFrameMlContribution, "$", 0xC07030},
    {MxMarbleLandRes::kFrameMlHalfSale, "1/2", 0xC04080}, {MxMarbleLandRes::kFrameMlHarvest, "H", 0x60A030},
};

const struct
{
    const char* name;
    const char* symbol;
    uint32_t colour;
} g_MiniCards[] = {
    {MxMarbleLandRes::kFrameMlMiniEscape, ">", 0x30A0E0},  {MxMarbleLandRes::kFrameMlMiniFree1, "F", 0x8040C0}, {MxMarbleLandRes::kFrameMlMiniFree2, "F", 0x8040C0},
    {MxMarbleLandRes::kFrameMlMiniAirplane, "A", 0x3050C0}, {MxMarbleLandRes::kFrameMlMiniTrain1, "1", 0x7A5230}, {MxMarbleLandRes::kFrameMlMiniTrain2, "2", 0x7A5230},
    {MxMarbleLandRes::kFrameMlMiniTrain3, "3", 0x7A5230}, {MxMarbleLandRes::kFrameMlMiniTrain4, "4", 0x7A5230},
};

} // namespace

bool MakeMarbleLandResources(const OutputDir& out)
{
    // The tiles of special places share their names with the question cards of the same place
    // ("ml_airplane.png", "ml_train_1.png" ...): the board sheet holds the tile pictures, the
    // card view shows them on its own background.
    SpriteSheet sheet;
    sheet.Add(MxMarbleLandRes::kFrameMlTile02, DrawMlTileBase());
    sheet.Add(MxMarbleLandRes::kFrameMlOwnerSign, DrawMlOwnerSign());
    sheet.Add(MxMarbleLandRes::kFrameMlStart, DrawMlSpecialTile("start", 0));
    sheet.Add(MxMarbleLandRes::kFrameMlIsland, DrawMlSpecialTile("island", 0));
    sheet.Add(MxMarbleLandRes::kFrameMlFund, DrawMlSpecialTile("fund", 0));
    sheet.Add(MxMarbleLandRes::kFrameMlQuestion, DrawMlSpecialTile("question", 0));
    // Three naming rules meet here: city gives ml_icon_city.png, event takes kFrameMlEventSign,
    // and cpu gives ml_cpu.png like the rest. The kinds are wrapped in std::string because == on
    // two char pointers would compare addresses, not letters.
    for (const char* kind : {"city", "village", "event", "cpu", "sleep", "injury", "balloon"})
        sheet.Add(std::string(kind) == "city" || std::string(kind) == "village" ? std::string("ml_icon_") + kind + ".png"
                  : std::string(kind) == "event"                                 ? std::string(MxMarbleLandRes::kFrameMlEventSign)
                                                                                 : std::string("ml_") + kind + ".png",
                  DrawMlIcon(kind));
    // Seats count from 0 but frame names from 1, so seat 3 is ml_player4.png.
    for (int seat = 0; seat < 4; ++seat)
        sheet.Add("ml_player" + std::to_string(seat + 1) + ".png", DrawMlFigure(seat));
    sheet.Add(MxMarbleLandRes::kFrameMlPlayerBoard, DrawMlPlayerBoard());
    // The program writes each stamp's word inside its frame in the player's language.
    sheet.Add(MxMarbleLandRes::kFrameMlEventInsolvency, DrawMlStamp(0xE02020, 130, 50));
    sheet.Add(MxMarbleLandRes::kFrameMlEventEarthquake, DrawMlStamp(0xC06010, 110, 40));
    sheet.Add(MxMarbleLandRes::kFrameMlEventTyphoon, DrawMlStamp(0x2070C0, 110, 40));
    sheet.Add(MxMarbleLandRes::kFrameMlEventHalfsale, DrawMlStamp(0xC04080, 110, 40));
    sheet.Add(MxMarbleLandRes::kFrameMlNationCardBg, DrawMlNationCardBg());
    sheet.Add(MxMarbleLandRes::kFrameMlCardBg, DrawMlCardBg());
    sheet.Add(MxMarbleLandRes::kFrameMlDesign01, DrawMlDesign());
    for (const stCardPicture& card : g_Cards) {
        const std::string name = card.name;
        // Only the exact airport name gets a tile here; kFrameMlAirplaneFree is another row and
        // becomes a question card. For ml_train_1.png the nine-character prefix matches, name[9]
        // is the character 1 and the tile number is 1, so the station number must stay a single
        // digit right behind the prefix.
        if (name == MxMarbleLandRes::kFrameMlAirplane)
            sheet.Add(name, DrawMlSpecialTile("airplane", 0));
        else if (name.compare(0, 9, "ml_train_") == 0)
            sheet.Add(name, DrawMlSpecialTile("train", name[9] - '0'));
        else
            sheet.Add(name, DrawMlQuestionCard(card.symbol, card.colour));
    }
    // Card faces of the airport and stations, shown in the card view.
    for (const stCardPicture& card : g_Cards) {
        const std::string name = card.name;
        // The same test as in the first pass picks the rows that got a tile there. The card_
        // prefix keeps both pictures in one sheet, as ml_train_1.png and card_ml_train_1.png.
        if (name == MxMarbleLandRes::kFrameMlAirplane || name.compare(0, 9, "ml_train_") == 0)
            sheet.Add("card_" + name, DrawMlQuestionCard(card.symbol, card.colour));
    }
    for (const auto& mini : g_MiniCards)
        sheet.Add(mini.name, DrawMlMiniCard(mini.symbol, mini.colour));
    bool ok = sheet.Write(out, MxMarbleLandRes::kSheetMarbleLand, "marble_land.png");

    SpriteSheet flags;
    for (const auto& nation : ReadMlNationNames())
        flags.Add(nation.first, DrawMlNationFlag(nation.first, nation.second));
    // The write stands left of && so that it runs even when ok is already false; the other way
    // round, one failure would skip the remaining files. Keep this order in the lines below.
    ok = flags.Write(out, MxMarbleLandRes::kSheetMarbleLandFlag, "marble_land_flag.png") && ok;

    ok = DrawMlSpace().WritePng(out.Prepare(MxMarbleLandRes::kPictureEarthSpace)) && ok;
    const struct
    {
        const char* kind;
        const char* text;
        uint32_t colour;
    } buttons[] = {{"close", "X", 0xC03030},        {"purchase", "BUY", 0x30A050}, {"village_purchase", "VILLAGE", 0xB07030},
                   {"city_purchase", "CITY", 0x3060C0}, {"cancel", "SELL", 0x808080}};
    for (const auto& button : buttons) {
        // The kind makes the file name and the text only the face, so "close" gives
        // btn_card_close_normal.png and btn_card_close_press.png, both showing X.
        const std::string base = std::string("marble_land/btn_card_") + button.kind;
        ok = DrawMlCardButton(button.text, button.colour, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawMlCardButton(button.text, button.colour, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    ok = DrawMlRestartButton(false).WritePng(out.Prepare(std::string("graphic/") + MxMarbleLandRes::kPictureRestartNormal)) && ok;
    ok = DrawMlRestartButton(true).WritePng(out.Prepare(std::string("graphic/") + MxMarbleLandRes::kPictureRestartPress)) && ok;
    ok = MakeMarbleLandSounds(out) && ok;
    return ok;
}

} // namespace assetgen
