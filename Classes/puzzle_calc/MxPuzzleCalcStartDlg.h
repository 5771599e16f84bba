#pragma once

#include "scene/MxStartDlgBase.h"

// The options of a new calculation puzzle: numbers per row and rows (2 to 5), the signs and
// the share of zeros. Start posts "set_config: width,height,sign,zero", cancel "start_cancel".
class MxPuzzleCalcStartDlg : public MxStartDlgBase
{
public:
    enum : int
    {
        ROW_WIDTH = 0,
        ROW_HEIGHT = 1,
        ROW_SIGN = 2,
        ROW_ZERO = 3,
    };

    // The dialog over `owner`, not yet added; none if it cannot be built.
    static eng::Ptr<MxPuzzleCalcStartDlg> create(bool dark, eng::Node* owner);

    const char* typeName() const override { return "MxPuzzleCalcStartDlg"; }

    bool Initialize(bool dark, eng::Node* owner);
    // The rows here are options, not seats: the toggles' callback goes by this name.
    void DoPlayerToggle(eng::MenuItem* sender) override { DoConfigToggle(sender); }
    void DoConfigToggle(eng::MenuItem* sender) { StoreRowValue(sender); }

protected:
    std::string MakeStartCommand() override;

private:
    MxPuzzleCalcStartDlg() = default;
};
