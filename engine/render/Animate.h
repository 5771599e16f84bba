#pragma once

#include "engine/actions/Action.h"
#include "engine/render/Animation.h"

#include <vector>

namespace eng {

class Sprite;

// Shows the frames of an Animation on a Sprite over the animation's duration (all its loops).
// When the animation asks for it, the sprite gets back the frame it showed before (the
// animation's first frame if it showed none) when the action ends or is stopped.
class Animate : public ActionInterval
{
public:
    // Null for a missing animation or one without frames.
    static Ptr<Animate> create(Animation* animation);

    Ptr<Action> clone() const override;
    // The frames in reverse order.
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return m_animation.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return m_current; }

private:
    explicit Animate(Animation* animation);
    void show(int index);

    Ptr<Animation> m_animation;
    std::vector<float> m_splits; // start of each frame within one loop, 0..1
    Sprite* m_sprite = nullptr;  // the target, when it is a sprite
    Ptr<SpriteFrame> m_original;
    int m_current = -1;
};

} // namespace eng
