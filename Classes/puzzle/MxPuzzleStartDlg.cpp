/*
 * Builds the start dialog by filling a setup of seat colours, default seats and two option lists,
 * which the shared player dialog then lays out.
 */
#include "puzzle/MxPuzzleStartDlg.h"

#include "core/MxStringMgr.h"

eng::Ptr<MxPuzzleStartDlg> MxPuzzleStartDlg::create(bool dark, eng::Node* owner)
{
    eng::Ptr<MxPuzzleStartDlg> dialog(new MxPuzzleStartDlg());
    if (!dialog->Initialize(dark, owner))
        return nullptr;
    return dialog;
}

bool MxPuzzleStartDlg::Initialize(bool /*dark*/, eng::Node* owner)
{
    setName("MxPuzzleStartDlg");
    stSetup setup;
    setup.seatColors = {eng::Color3B(0, 255, 0), eng::Color3B(0, 0, 255), eng::Color3B(255, 0, 255),
                        eng::Color3B(0, 255, 255)};
    setup.seatValues = {SEAT_PLAY, SEAT_CPU, SEAT_NONE, SEAT_NONE};
    MxStringMgr* texts = MxStringMgr::GetInstance();
    std::vector<std::string> times = {texts->GetString("ID_UNLIMIT_TIME")};
    // Entry 0 is the unlimited choice, so entry n stands for 20 * n seconds: entry 3 reads 60, and
    // entry 6 ends the list at 120.
    for (int seconds = 20; seconds <= 120; seconds += 20)
        times.push_back(texts->GetFilled("ID_SECONDS", {seconds}));
    std::vector<std::string> maps;
    for (int map = 1; map <= 3; ++map)
        maps.push_back(texts->GetFilled("ID_MAP_NUMBER", {map}));
    setup.options = {{texts->GetString("ID_TURN_TIME"), times}, {texts->GetString("ID_MAP"), maps}};
    return InitPlayerDlg(owner, setup);
}
