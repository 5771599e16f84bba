/*
 * Turns a seat set-up into rows for the base dialog, and on start turns the rows' values back into
 * one command string. InitPlayerDlg puts the seats first and the options after them, and
 * MakeStartCommand relies on that order: rows below m_seatCount are checked as seats, the rest are
 * only copied out. A choice that cannot be played shows an alert and returns an empty string.
 */
#include "scene/MxPlayerStartDlg.h"

#include "core/MxStringMgr.h"

#include "engine/platform/Device.h"

namespace {

const float kButtonDrop = 210.0f;
// Dark ink on the light wooden panel.
const eng::Color3B kChoiceInk(40, 22, 8);

void ShowSetupError(const char* messageId)
{
    MxStringMgr* texts = MxStringMgr::GetInstance();
    eng::Device::showAlert(texts->GetString("ID_ERROR_SETTTING"), texts->GetString(messageId));
}

} // namespace

bool MxPlayerStartDlg::InitPlayerDlg(eng::Node* owner, const stSetup& setup)
{
    m_seatCount = static_cast<int>(setup.seatColors.size());
    m_leastTwo = setup.leastTwo;
    MxStringMgr* texts = MxStringMgr::GetInstance();
    // In the order of SEAT_NONE, SEAT_PLAY and SEAT_CPU, because the index of the chosen entry is
    // read back as the seat's state.
    std::vector<std::string> seatEntries = {texts->GetString("ID_SEAT_NONE"), texts->GetString("ID_SEAT_PLAY")};
    if (setup.computer)
        seatEntries.push_back(texts->GetString("ID_SEAT_CPU"));
    std::vector<stRow> rows;
    for (int seat = 0; seat < m_seatCount; ++seat)
    {
        stRow row;
        row.caption = texts->GetFilled("ID_SEAT_ROW", {seat + 1});
        row.color = setup.seatColors[static_cast<size_t>(seat)];
        row.entries = seatEntries;
        row.toggleColor = kChoiceInk;
        const size_t at = static_cast<size_t>(seat);
        row.value = at < setup.seatValues.size() ? setup.seatValues[at] : SEAT_NONE;
        // SEAT_CPU (2) falls back to SEAT_NONE here when the computer may not play, since there
        // are then only two entries.
        if (row.value < 0 || row.value >= static_cast<int>(seatEntries.size()))
            row.value = SEAT_NONE;
        rows.push_back(row);
    }
    for (const stOption& option : setup.options)
        rows.push_back({option.caption, eng::Color3B::black(), option.entries, 0, kChoiceInk});
    return InitStartDlg(owner, std::move(rows), kButtonDrop);
}

std::string MxPlayerStartDlg::MakeStartCommand()
{
    // Persons are counted apart from active seats, so computers alone are refused. One person and
    // one computer give players 1 and active 2 and pass; a single person passes only without
    // m_leastTwo.
    int players = 0;
    int active = 0;
    for (int seat = 0; seat < m_seatCount; ++seat)
    {
        const int state = GetRowValue(seat);
        players += state == SEAT_PLAY ? 1 : 0;
        active += state > SEAT_NONE ? 1 : 0;
    }
    if (players == 0)
    {
        ShowSetupError("ID_NOT_EXISR_PAYER");
        return std::string();
    }
    if (m_leastTwo && active < 2)
    {
        ShowSetupError("ID_LEAST_TWO_PLAYER");
        return std::string();
    }
    std::string command = "set_player: ";
    // Options go out too: seats 1, 2, 0, 0 and an option on its entry 3 give "set_player:
    // 1,2,0,0,3".
    for (int row = 0; row < GetRowCount(); ++row)
    {
        if (row > 0)
            command += ",";
        command += std::to_string(GetRowValue(row));
    }
    return command;
}
