/*
 * Builds four rows of choices as data, leaves showing them to InitStartDlg of the base class, and
 * later packs the picked values into one text command for a new puzzle.
 */
#include "puzzle_calc/MxPuzzleCalcStartDlg.h"

#include "core/MxStringMgr.h"

#include <cstdio>

namespace {

const float kButtonDrop = 120.0f;

} // namespace

eng::Ptr<MxPuzzleCalcStartDlg> MxPuzzleCalcStartDlg::create(bool dark, eng::Node* owner)
{
    eng::Ptr<MxPuzzleCalcStartDlg> dialog(new MxPuzzleCalcStartDlg());
    if (!dialog->Initialize(dark, owner))
        return nullptr;
    return dialog;
}

bool MxPuzzleCalcStartDlg::Initialize(bool /*dark*/, eng::Node* owner)
{
    setName("MxPuzzleCalcStartDlg");
    MxStringMgr* texts = MxStringMgr::GetInstance();
    const std::vector<std::string> sizes = {texts->GetString("ID_TWO_EA"), texts->GetString("ID_THREE_EA"),
                                            texts->GetString("ID_FOUR_EA"), texts->GetString("ID_FIVE_EA")};
    // Dark ink on the light wooden panel.
    const eng::Color3B caption(130, 30, 0);
    const eng::Color3B choice(40, 22, 8);
    // Keep this order in step with ROW_WIDTH to ROW_ZERO, since MakeStartCommand reads the rows
    // back by those indices.
    std::vector<stRow> rows = {
        {texts->GetString("ID_WIDTH"), caption, sizes, 1, choice},
        {texts->GetString("ID_HEIGHT"), caption, sizes, 1, choice},
        {texts->GetString("ID_STR_SIGN"), caption, {"+,-", "+", "-"}, 1, choice},
        {texts->GetString("ID_STR_ZERO_COUNT"), caption, {"0%", "25%", "50%"}, 0, choice},
    };
    return InitStartDlg(owner, std::move(rows), kButtonDrop);
}

std::string MxPuzzleCalcStartDlg::MakeStartCommand()
{
    // Four 32-bit ints of up to 11 characters, the 12-character prefix, three commas and the
    // terminator take 60 bytes at most.
    char command[64];
    // Sizes start at two, so index 2 is sent as 4; sign and zero go out as bare indices, "25%" as
    // 1.
    std::snprintf(command, sizeof command, "set_config: %d,%d,%d,%d", GetRowValue(ROW_WIDTH) + 2,
                  GetRowValue(ROW_HEIGHT) + 2, GetRowValue(ROW_SIGN), GetRowValue(ROW_ZERO));
    return command;
}
