#pragma once

#include "scene/MxPlayerStartDlg.h"

// Seats of the shape puzzle, the time per turn and the map.
class MxPuzzleStartDlg : public MxPlayerStartDlg
{
public:
    // The dialog over `owner`, not yet added; none if it cannot be built.
    static eng::Ptr<MxPuzzleStartDlg> create(bool dark, eng::Node* owner);

    const char* typeName() const override { return "MxPuzzleStartDlg"; }

    bool Initialize(bool dark, eng::Node* owner);

private:
    MxPuzzleStartDlg() = default;
};
