#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

// A trail behind a moving point: move the streak node (setPosition) and it
// leaves a strip of quads, stroke-width wide, that fade out over the fade
// time. A new point is kept each frame the position has gone at least the
// minimum segment from the last one; the strip always reaches the current
// position. Points live in the parent's space, so place the streak before
// adding it. The texture spans the stroke's width from left to right (as seen
// looking along the motion) and its height runs from the head down to the tail.
class MotionStreak : public Node {
public:
    using Node::init;  // the init overloads of this class add to it
    // A missing picture or a null texture draws the plain colour.
    static MotionStreak* create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                const std::string& textureFile);
    static MotionStreak* create(float fadeTime, float minSegment, float strokeWidth, Color3B color, Texture* texture);

    float getFadeTime() const { return fadeTime_; }
    float getMinSegment() const { return minSegment_; }
    float getStrokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(float width) { strokeWidth_ = width; }
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }

    // Forgets the trail; the next frame starts a new one at the current position.
    void reset() { points_.clear(); }

    struct Point {
        Vec2 position;  // in the parent's space
        float age = 0.0f;
    };
    // Oldest first.
    const std::vector<Point>& getPoints() const { return points_; }

    void onEnter() override;
    // Ages the points, drops the faded ones and records the current position.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) override;

private:
    MotionStreak() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
    bool init(float fadeTime, float minSegment, float strokeWidth, Color3B color, Texture* texture);

    float fadeTime_ = 0.0f;
    float minSegment_ = 0.0f;
    float strokeWidth_ = 0.0f;
    RefPtr<Texture> texture_;
    std::vector<Point> points_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
