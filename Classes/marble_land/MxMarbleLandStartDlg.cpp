/*
 * Sets up the shared player dialog for this game: seat colours, first seat choices and start gold.
 * create() returns the dialog only when Initialize succeeds, so a caller must expect null.
 */
#include "marble_land/MxMarbleLandStartDlg.h"

#include "core/MxStringMgr.h"

eng::Ptr<MxMarbleLandStartDlg> MxMarbleLandStartDlg::create(bool dark, eng::Node* owner)
{
    eng::Ptr<MxMarbleLandStartDlg> dialog(new MxMarbleLandStartDlg());
    if (!dialog->Initialize(dark, owner))
        return nullptr;
    return dialog;
}

bool MxMarbleLandStartDlg::Initialize(bool /*dark*/, eng::Node* owner)
{
    setName("MxMarbleLandStartDlg");
    stSetup setup;
    setup.seatColors = {eng::Color3B(0, 255, 0), eng::Color3B(0, 0, 255), eng::Color3B(255, 0, 255),
                        eng::Color3B(0, 255, 255)};
    // Matched to seatColors by position; the last two seats start empty.
    setup.seatValues = {SEAT_PLAY, SEAT_CPU, SEAT_NONE, SEAT_NONE};
    setup.options = {{MxStringMgr::GetInstance()->GetString("ID_START_GOLD"), {"500", "600", "700", "800", "900", "1000"}}};
    return InitPlayerDlg(owner, setup);
}
