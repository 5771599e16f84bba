#pragma once

#include "scene/MxPlayerStartDlg.h"

// Seats of Marble Land and the start gold (500 + 100 x index).
class MxMarbleLandStartDlg : public MxPlayerStartDlg
{
public:
    // The dialog over `owner`, not yet added; none if it cannot be built.
    static eng::Ptr<MxMarbleLandStartDlg> create(bool dark, eng::Node* owner);

    const char* typeName() const override { return "MxMarbleLandStartDlg"; }

    bool Initialize(bool dark, eng::Node* owner);

private:
    MxMarbleLandStartDlg() = default;
};
