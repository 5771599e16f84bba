/*
 * Fills the base player dialog with four seat colours and a first seat set to SEAT_PLAY, a second
 * to SEAT_CPU and two to SEAT_NONE; `create` returns null when that set-up fails.
 */
#include "bull/MxBullStartDlg.h"

eng::Ptr<MxBullStartDlg> MxBullStartDlg::create(bool dark, eng::Node* owner)
{
    eng::Ptr<MxBullStartDlg> dialog(new MxBullStartDlg());
    if (!dialog->Initialize(dark, owner))
        return nullptr;
    return dialog;
}

bool MxBullStartDlg::Initialize(bool /*dark*/, eng::Node* owner)
{
    setName("MxBullStartDlg");
    stSetup setup;
    setup.seatColors = {eng::Color3B(0, 255, 0), eng::Color3B(0, 0, 255), eng::Color3B(255, 0, 255),
                        eng::Color3B(0, 255, 255)};
    setup.seatValues = {SEAT_PLAY, SEAT_CPU, SEAT_NONE, SEAT_NONE};
    return InitPlayerDlg(owner, setup);
}
