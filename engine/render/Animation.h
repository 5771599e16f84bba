#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// A frame animation: sprite frames, each shown for its delay units times the delay per unit,
// played `loops` times. With restoreOriginalFrame the sprite shows again, at the end, the frame
// it showed before the animation started.
class Animation : public Ref
{
public:
    struct Frame
    {
        Ptr<SpriteFrame> spriteFrame;
        float delayUnits = 1.0f;
    };

    static Ptr<Animation> create();
    static Ptr<Animation> create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    // A picture file as one frame; false when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& file, float delayUnits = 1.0f);
    // A frame of a loaded sprite sheet (or, failing that, a picture file); false when neither exists.
    bool addSpriteFrameWithName(const std::string& name, float delayUnits = 1.0f);

    const std::vector<Frame>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds > 0.0f ? seconds : 0.0f; }
    // At least 1; repeat an Animate for an endless animation.
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops > 0 ? loops : 1; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const;
    // Seconds of one loop.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }
    Ptr<Animation> clone() const;

private:
    Animation() = default;
    std::vector<Frame> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

// Animations by name, loaded from property lists:
//   animations   -> { name -> { frames: [frame names], delayPerUnit: real, loops: integer,
//                               restoreOriginalFrame: bool } }
//   spritesheets -> [ sprite-sheet lists loaded first ]   (optional)
// A frame entry may also be a dictionary { spriteframe: name, delayUnits: real }. A file with no
// "animations" but a "frames" dictionary is a sprite sheet, and is loaded as one.
class AnimationCache
{
public:
    static AnimationCache& instance();

    // False (with the reason in `error`) when the file cannot be read, or when a sheet or frame
    // it names is missing. Missing frames are left out; an animation left with no frame is not added.
    bool addAnimationsWithFile(const std::string& plist, std::string* error = nullptr);
    bool addAnimationsWithDictionary(const ValueMap& map, const std::string& folder, std::string* error = nullptr);

    void addAnimation(Animation* animation, const std::string& name);
    // Null when no animation has the name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations() { m_animations.clear(); }
    size_t getAnimationCount() const { return m_animations.size(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, Ptr<Animation>> m_animations;
};

} // namespace eng
