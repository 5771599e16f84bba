/*
 * Shows a rule text on a backdrop that fills the visible area, with scrolling and a fade. Init
 * builds the children transparent and takes the scroll range from the height of the laid-out text;
 * after that drag, wheel and keys all go through SetScrollOffset, which clamps the offset and
 * moves text and bar together. The listeners exist from onEnter to onExit. Taps and closing keys
 * meet in RequestClose, while Toggle alone changes whether the panel is shown.
 */
#include "scene/MxRulePanel.h"

#include "core/MxOption.h"
#include "core/MxRuleStringMgr.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/LayerColor.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace {

const float kMargin = 40.0f;
const float kBarWidth = 6.0f;
const eng::Color3B kBackColor(18, 20, 28);
const eng::Color3B kTextColor(255, 236, 150);
const eng::Color3B kBarColor(150, 150, 160);

} // namespace

eng::Ptr<MxRulePanel> MxRulePanel::create(const std::string& ruleFile)
{
    eng::Ptr<MxRulePanel> panel(new MxRulePanel());
    panel->Init(ruleFile);
    return panel;
}

void MxRulePanel::Init(const std::string& ruleFile)
{
    setName("RulePanel");
    const eng::Director& director = eng::Director::instance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size visible = director.getVisibleSize();

    auto back = eng::LayerColor::create(eng::Color4B(kBackColor, 0), visible.width, visible.height);
    back->setName("RuleBack");
    back->setPosition(origin);
    addChild(back, 0);
    m_back = back.get();

    MxRuleStringMgr* rules = MxRuleStringMgr::GetInstance();
    const int language = MxOption::GetInstance()->GetLanguage();
    // A rule file that does not open gives an empty text; the panel can still be shown and closed.
    const std::string text = rules->FileOpenForLanguage(ruleFile, language) ? rules->GetString() : "";
    // Height 0 leaves the label as tall as its wrapped lines need, and that height decides below
    // how far it scrolls. The width keeps clear of both margins and of the bar.
    const eng::Size box(visible.width - 2.0f * kMargin - 2.0f * kBarWidth, 0.0f);
    auto label = eng::Label::createWithTTF(text, GetFontName(), kFontSize, box, eng::TextHAlignment::Left);
    label->setName("RuleText");
    label->setColor(kTextColor);
    // Anchored at its top left corner, so the label's y is the top edge of the text and adding the
    // offset pushes it up.
    label->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    label->setOpacity(0);
    addChild(label, 1);
    m_text = label.get();

    m_textTop = origin.y + visible.height - kMargin;
    m_viewHeight = visible.height - 2.0f * kMargin;
    // A text that fits gives 0, which holds the offset at 0 and keeps the bar hidden.
    m_maxOffset = std::max(0.0f, label->getContentSize().height - m_viewHeight);

    auto bar = eng::LayerColor::create(eng::Color4B(kBarColor, 0), kBarWidth, 0.0f);
    bar->setName("RuleScrollBar");
    addChild(bar, 2);
    m_scrollBar = bar.get();
    SetScrollOffset(0.0f);
}

void MxRulePanel::SetScrollOffset(float offset)
{
    m_offset = std::min(std::max(offset, 0.0f), m_maxOffset);
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    m_text->setPosition(origin.x + kMargin, m_textTop + m_offset);
    RenewScrollBar();
}

void MxRulePanel::RenewScrollBar()
{
    if (m_maxOffset <= 0.0f)
        return;
    // The bar is the shown share of the text, at the shown place.
    const float total = m_viewHeight + m_maxOffset;
    // With a view of 600 and a text of 900, total is 900 and the bar 600 * 600 / 900 = 400 long.
    // At the largest offset, 300, its top lies 200 lower, so its foot meets the foot of the view.
    const float length = m_viewHeight * m_viewHeight / total;
    const float top = m_textTop - m_viewHeight * m_offset / total;
    const eng::Director& director = eng::Director::instance();
    const float right = director.getVisibleOrigin().x + director.getVisibleSize().width - kMargin / 2.0f;
    m_scrollBar->changeWidthAndHeight(kBarWidth, length);
    m_scrollBar->setPosition(right - kBarWidth, top - length);
}

void MxRulePanel::onEnter()
{
    eng::Layer::onEnter();
    InitListeners();
}

void MxRulePanel::onExit()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    if (m_touchListener)
        dispatcher.removeListener(m_touchListener);
    if (m_wheelListener)
        dispatcher.removeListener(m_wheelListener);
    // InitListeners returns early while the touch listener is set, so without this reset a panel
    // entered again would hear nothing.
    m_touchListener.reset();
    m_wheelListener.reset();
    m_dragging = false;
    eng::Layer::onExit();
}

void MxRulePanel::InitListeners()
{
    if (m_touchListener)
        return;
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    // Bound to the panel, which is drawn over everything of the scene but its dialogs, so it
    // hears a touch first and, shown, keeps it from everything below.
    m_touchListener = eng::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](eng::Touch&) {
        m_dragging = false;
        // A hidden panel does not claim the touch, so it passes on to what lies below. This
        // already holds while the text fades out.
        return m_shown;
    };
    m_touchListener->onTouchMoved = [this](eng::Touch& touch) {
        // A touch counts as a tap until it is more than kDragThreshold away from its start; from
        // then on it stays a drag, even if the finger comes back.
        if (!m_dragging && touch.getLocation().distance(touch.getStartLocation()) > kDragThreshold)
            m_dragging = true;
        // The delta is added unscaled, so the text moves as far as the finger. Movement from
        // before the threshold is not made up for.
        if (m_dragging)
            SetScrollOffset(m_offset + touch.getDelta().y);
    };
    m_touchListener->onTouchEnded = [this](eng::Touch&) {
        if (!m_dragging)
            RequestClose();
        m_dragging = false;
    };
    m_touchListener->onTouchCancelled = [this](eng::Touch&) { m_dragging = false; };
    dispatcher.addListener(m_touchListener, this);

    m_wheelListener = eng::ScrollListener::create();
    m_wheelListener->onScroll = [this](const eng::Vec2&, float dy) {
        if (!m_shown)
            return false;
        // A positive dy leads back towards the top of the text, one unit being kWheelStep.
        SetScrollOffset(m_offset - dy * kWheelStep);
        return true;
    };
    dispatcher.addListener(m_wheelListener, this);
}

bool MxRulePanel::HandleKey(eng::KeyCode key)
{
    if (!m_shown)
        return false;
    switch (key)
    {
    case eng::KeyCode::Enter:
    case eng::KeyCode::Back:
        RequestClose();
        break;
    case eng::KeyCode::Up:
        SetScrollOffset(m_offset - kWheelStep);
        break;
    case eng::KeyCode::Down:
        SetScrollOffset(m_offset + kWheelStep);
        break;
    default:
        break;
    }
    // Every key stays with a shown panel, so nothing plays under it.
    return true;
}

void MxRulePanel::RequestClose()
{
    // A second tap or key during a fade is dropped here, so the hook is not called again for the
    // same closing.
    if (!m_shown || m_fading)
        return;
    // With a hook set the panel does not hide itself: it stays shown until Toggle is called from
    // elsewhere.
    if (m_closeRequest)
        m_closeRequest();
    else
        Toggle();
}

bool MxRulePanel::Toggle()
{
    if (m_fading)
        return false;
    // Switched at the start of the fade, so touches and keys follow the new state at once and not
    // a second later.
    m_shown = !m_shown;
    m_fading = true;
    m_dragging = false;
    // Each opening starts at the top of the text, wherever it was left.
    if (m_shown)
        SetScrollOffset(0.0f);
    // Backdrop and bar switch at once; only the text fades. The bar stays transparent when there
    // is nothing to scroll.
    m_back->setOpacity(m_shown ? kBackAlpha : 0);
    m_scrollBar->setOpacity(m_shown && m_maxOffset > 0.0f ? 255 : 0);
    eng::Ptr<eng::FiniteTimeAction> fade;
    if (m_shown)
        fade = eng::FadeIn::create(1.0f);
    else
        fade = eng::FadeOut::create(1.0f);
    // Only the end of the fade clears m_fading; until then Toggle returns false and RequestClose
    // does nothing.
    m_text->runAction(eng::Sequence::create(fade, eng::CallFunc::create([this] { m_fading = false; })));
    return true;
}
