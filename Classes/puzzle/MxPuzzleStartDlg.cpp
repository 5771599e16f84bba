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
    setup.options = {{"[ Turn Time ]",
                      {MxStringMgr::GetInstance()->GetString("ID_UNLIMIT_TIME"), "20s", "40s", "60s", "80s", "100s", "120s"}},
                     {"[ Map ]", {"Map 1", "Map 2", "Map 3"}}};
    return InitPlayerDlg(owner, setup);
}
