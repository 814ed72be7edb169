#pragma once

#include <functional>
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

// Plays animations one after another on a sprite, each as an Animate would
// play it: when one has shown its last frame, `next` gives the following one,
// which starts in the next frame, as an Animate run from a callback at the
// end of the one before would, but with no new actions each round. Null from
// `next` ends the action. A target that is not a sprite is left alone (logged).
class AnimateCycles : public Action {
public:
    using Next = std::function<Animation*()>;
    // Null for a null first animation (logged).
    static AnimateCycles* create(Animation* first, Next next);
    // The round playing now.
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    AnimateCycles(Animation* first, Next next);
    // The last frame is shown: asks for the next round, or ends.
    void finishRound();

    RefPtr<Animation> first_;
    RefPtr<Animation> animation_;
    Next next_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    RefPtr<SpriteFrame> originalFrame_;
    double elapsed_ = 0.0;      // in this round
    long shownUnit_ = -1;
    bool roundStarted_ = false;  // stepped since the round began
    bool done_ = false;
};

}  // namespace engine
