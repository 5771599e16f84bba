#pragma once

#include "marble_land/MxMarbleLandRule.h"

#include "engine/base/Node.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class Label;
class Sprite;
}

// The nation card with its buttons and the question card, flown in over the board. What it
// shows is kept in its own fields; the game's state is passed in.
class MxMarbleLandCardView : public eng::Node
{
public:
    enum class Mode
    {
        None,
        Inspect, // a touched tile's card: closing changes nothing
        Buy,
        Build,
    };

    struct stButtons
    {
        std::function<void()> close, purchase, village, city, cancel;
    };

    static eng::Ptr<MxMarbleLandCardView> create(stButtons buttons);
    const char* typeName() const override { return "MxMarbleLandCardView"; }

    // The nation's card; from a tile it flies in (fromTile < 0: straight at the centre).
    void ShowNation(const MxMarbleLandRule::stNationCard& card, Mode mode, bool buildSeason, const std::string& extra,
                    int fromTile);
    // A touched tile's card grows in.
    void PopNation(const MxMarbleLandRule::stNationCard& card, const std::string& extra);
    void RenewNationText(const MxMarbleLandRule::stNationCard& card, const std::string& extra, int pendingVillages,
                         int pendingCities);
    void ShowQuestion(const MxMarbleLandRule::stCard& card, int fromTile);
    // The question card fades out and hides.
    void FadeQuestion();
    void HideAll();

    Mode GetMode() const { return m_mode; }
    bool IsOffer() const { return m_mode == Mode::Buy || m_mode == Mode::Build; }
    bool IsShown() const { return m_mode != Mode::None || m_questionShown; }

private:
    MxMarbleLandCardView() = default;
    void Init(stButtons buttons);
    eng::Button* AddButton(const std::string& name, const std::string& picture, const eng::Vec2& at,
                           std::function<void()> handler);
    void RunFlyIn(eng::Node* card, int fromTile);

    Mode m_mode = Mode::None;
    bool m_questionShown = false;
    // Nodes of the tree, owned by it.
    eng::Node* m_nationCard = nullptr;
    eng::Sprite* m_nationPicture = nullptr;
    eng::Label* m_nationTitle = nullptr;
    eng::Label* m_nationBody = nullptr;
    eng::Button* m_btnClose = nullptr;
    eng::Button* m_btnPurchase = nullptr;
    eng::Button* m_btnVillage = nullptr;
    eng::Button* m_btnCity = nullptr;
    eng::Button* m_btnCancel = nullptr;
    eng::Node* m_questionCard = nullptr;
    eng::Sprite* m_questionPicture = nullptr;
};
