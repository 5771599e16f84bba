#pragma once

#include "scene/MxPlayerStartDlg.h"

// Seats of a yut game: four seats, persons or the computer.
class MxBullStartDlg : public MxPlayerStartDlg
{
public:
    // The dialog over `owner`, not yet added; none if it cannot be built.
    static eng::Ptr<MxBullStartDlg> create(bool dark, eng::Node* owner);

    const char* typeName() const override { return "MxBullStartDlg"; }

    bool Initialize(bool dark, eng::Node* owner);

private:
    MxBullStartDlg() = default;
};
