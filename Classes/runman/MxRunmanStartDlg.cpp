/*
 * Builds the seat dialog with four coloured seats, the first two preset to play and the last two
 * to none, and hands back null when the base dialog cannot be set up.
 */
#include "runman/MxRunmanStartDlg.h"

eng::Ptr<MxRunmanStartDlg> MxRunmanStartDlg::create(bool dark, eng::Node* owner)
{
    eng::Ptr<MxRunmanStartDlg> dialog(new MxRunmanStartDlg());
    if (!dialog->Initialize(dark, owner))
        return nullptr;
    return dialog;
}

bool MxRunmanStartDlg::Initialize(bool /*dark*/, eng::Node* owner)
{
    setName("MxRunmanStartDlg");
    stSetup setup;
    setup.seatColors = {eng::Color3B(0, 255, 0), eng::Color3B(0, 0, 255), eng::Color3B(255, 0, 255),
                        eng::Color3B(0, 255, 255)};
    setup.seatValues = {SEAT_PLAY, SEAT_PLAY, SEAT_NONE, SEAT_NONE};
    setup.computer = false;
    return InitPlayerDlg(owner, setup);
}
