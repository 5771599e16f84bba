#pragma once

#include "scene/MxPlayerStartDlg.h"

// Seats of snakes and ladders: five seats; one person may also play alone.
class MxSnakeDiceStartDlg : public MxPlayerStartDlg
{
public:
    // The dialog over `owner`, not yet added; none if it cannot be built.
    static eng::Ptr<MxSnakeDiceStartDlg> create(bool dark, eng::Node* owner);

    const char* typeName() const override { return "MxSnakeDiceStartDlg"; }

    bool Initialize(bool dark, eng::Node* owner);

private:
    MxSnakeDiceStartDlg() = default;
};
