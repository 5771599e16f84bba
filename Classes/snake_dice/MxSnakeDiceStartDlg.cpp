/*
 * Describes the five seats of this game in a setup record and leaves building the dialog to
 * InitPlayerDlg.
 */
#include "snake_dice/MxSnakeDiceStartDlg.h"

eng::Ptr<MxSnakeDiceStartDlg> MxSnakeDiceStartDlg::create(bool dark, eng::Node* owner)
{
    eng::Ptr<MxSnakeDiceStartDlg> dialog(new MxSnakeDiceStartDlg());
    if (!dialog->Initialize(dark, owner))
        return nullptr;
    return dialog;
}

bool MxSnakeDiceStartDlg::Initialize(bool /*dark*/, eng::Node* owner)
{
    setName("MxSnakeDiceStartDlg");
    stSetup setup;
    setup.seatColors = {eng::Color3B(255, 255, 255), eng::Color3B(0, 0, 255), eng::Color3B(255, 0, 255),
                        eng::Color3B(0, 255, 255), eng::Color3B(0, 166, 81)};
    // Goes by seat like the colours: white starts as a person, blue as the computer, the other
    // three unused.
    setup.seatValues = {SEAT_PLAY, SEAT_CPU, SEAT_NONE, SEAT_NONE, SEAT_NONE};
    setup.leastTwo = false;
    return InitPlayerDlg(owner, setup);
}
