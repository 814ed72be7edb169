#pragma once

#include <string>
#include <vector>

#include "engine/action_interval.h"
#include "engine/ref.h"
#include "engine/sprite_frame.h"

namespace engine {

class Sprite;

// Sprite frames shown one after another, each for the same delay, a number
// of loops (1 by default; 0 shows nothing).
class Animation : public Ref {
public:
    static Animation* create();
    // Null frames are left out (logged).
    static Animation* create(std::vector<SpriteFrame*> frames, float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame showing a whole picture (through TextureCache); a picture that
    // cannot be read is left out (logged by the cache).
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether an Animate puts back the sprite's frame from before it started
    // when it stops (ended or stopped early).
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // Frames × delay × loops, in seconds.
    float getDuration() const;

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Plays an animation on a sprite through Sprite::setSpriteFrame. Its length is
// the animation's length when the Animate is made; it ends on the last frame
// (or the restored one). A target that is not a sprite is left alone (logged).
class Animate : public ActionInterval {
public:
    // Null for a null animation (logged).
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    RefPtr<SpriteFrame> originalFrame_;
    long shownUnit_ = -1;       // frames shown since the start, less one
};

}  // namespace engine
