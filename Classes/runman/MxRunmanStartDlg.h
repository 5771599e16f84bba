#pragma once

#include "scene/MxPlayerStartDlg.h"

// Seats of the wall race: two to four people, no computer seats.
class MxRunmanStartDlg : public MxPlayerStartDlg
{
public:
    // The dialog over `owner`, not yet added; none if it cannot be built.
    static eng::Ptr<MxRunmanStartDlg> create(bool dark, eng::Node* owner);

    const char* typeName() const override { return "MxRunmanStartDlg"; }

    bool Initialize(bool dark, eng::Node* owner);

private:
    MxRunmanStartDlg() = default;
};
