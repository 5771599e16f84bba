#pragma once

#include "scene/MxModalLayer.h"

#include "engine/base/Types.h"

#include <string>

namespace eng {
class MenuItem;
}

// One message box: what it says, how big it is, which buttons it has, whom it pauses and
// what it posts on "notification" for "Ok" and "No".
struct stMsgConfig
{
    std::string title;
    std::string text;            // may hold line breaks
    eng::Size size;              // design units, multiples of 32
    int buttons = 1;             // bit set of MxMessageBox::BUTTON_OK, BUTTON_NO, BUTTON_CANCEL
    eng::Node* parent = nullptr; // paused while the box is open; the screen behind is darkened
    std::string okCommand;       // empty: "Ok" posts nothing
    std::string noCommand;       // empty: "No" posts nothing
    // Captions in place of "Ok" and "No" (the buttons keep those names); empty: the usual ones.
    std::string okText;
    std::string noText;
};

// A modal box of wooden tiles with a title, a text and up to three buttons. It never calls
// its opener back: "Ok" and "No" post their commands on "notification".
class MxMessageBox : public MxModalLayer
{
public:
    enum : int
    {
        BUTTON_OK = 1,
        BUTTON_NO = 2,
        BUTTON_CANCEL = 4,
    };
    enum : int
    {
        TILE_SIZE = 32,
        Z_ORDER = 10000, // where callers add the box
    };

    // The box, not yet added; none when the size holds no tile.
    static eng::Ptr<MxMessageBox> create(stMsgConfig config);

    // The to-main question over `scene`: "Ok" posts "goto_main_ok", "No" posts "goto_main_no"
    // when `reportNo`. False when no box could be made.
    static bool AskToMain(eng::Node* scene, bool reportNo);
    // The same box, not yet added.
    static eng::Ptr<MxMessageBox> CreateToMain(eng::Node* scene, bool reportNo);

    const char* typeName() const override { return "MxMessageBox"; }

    void DoOk();
    void DoNo();
    void DoCancel();
    // The button that closed the box (BUTTON_OK, BUTTON_NO or BUTTON_CANCEL); 0 while open.
    // Set before the close hook runs, so an opener inside a dialog can tell the answers apart.
    int GetAnswer() const { return m_answer; }

protected:
    // Enter is "Ok" (or the only button); Escape is "No", else "Cancel", else "Ok".
    void OnConfirmKey() override;
    void OnCancelKey() override;

private:
    MxMessageBox() = default;
    bool Init(const stMsgConfig& config);
    void InitFrame(const eng::Size& size);
    void InitLabels(const stMsgConfig& config);
    void InitButtons(const stMsgConfig& config);

    std::string m_okCommand;
    std::string m_noCommand;
    int m_answer = 0;
    int m_buttons = 0;
};
