/*
 * Draws a fading ribbon behind a moving node. Each update ages the kept points, drops the expired
 * ones and adds a point once the node has moved far enough; draw() then widens the points into a
 * strip that ends at the node's current position. Points are stored in the parent's space, so they
 * stay behind when the node moves but follow when the parent does.
 */
#include "engine/motion_streak.h"

#include <algorithm>

#include "engine/texture_cache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                   const std::string& textureFile) {
    return create(fadeTime, minSegment, strokeWidth, color, TextureCache::shared().addImage(textureFile));
}

MotionStreak* MotionStreak::create(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                                   Texture* texture) {
    return engine::create<MotionStreak>(fadeTime, minSegment, strokeWidth, color, texture);
}

bool MotionStreak::init(float fadeTime, float minSegment, float strokeWidth, Color3B color, Texture* texture) {
    if (!Node::init()) return false;
    fadeTime_ = std::max(fadeTime, 0.0f);
    minSegment_ = std::max(minSegment, 0.0f);
    strokeWidth_ = strokeWidth;
    texture_ = texture;
    setColor(color);
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    for (Point& point : points_) point.age += dt;
    std::erase_if(points_, [this](const Point& point) { return point.age >= fadeTime_; });
    const Vec2 here = getPosition();
    // With a minimum segment of 0 a point is added at each update, even while the node stands
    // still.
    if (points_.empty() || points_.back().position.distance(here) >= minSegment_) points_.push_back(Point{here, 0.0f});
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    // The strip's points: the kept ones, then the current position as the head.
    std::vector<Point> strip = points_;
    if (strip.empty() || strip.back().position != getPosition()) strip.push_back(Point{getPosition(), 0.0f});
    if (strip.size() < 2 || fadeTime_ <= 0.0f) return;

    // The points are not in node space, so the node's own transform is taken back out of toWorld.
    const AffineTransform parentToWorld = toWorld.after(nodeToParentTransform().inverted());
    const float half = strokeWidth_ * 0.5f;
    const std::size_t last = strip.size() - 1;
    // Two edge vertices per point, across the direction of travel there.
    std::vector<Vertex> edges;
    edges.reserve(strip.size() * 2);
    for (std::size_t i = 0; i < strip.size(); ++i) {
        // The direction comes from the neighbours on both sides, and at the ends from the one
        // there is. For (0,0), (10,0), (10,10) the middle point heads along the diagonal, which
        // mitres the corner.
        const Vec2 along = (strip[std::min(i + 1, last)].position - strip[i == 0 ? 0 : i - 1].position).normalized();
        const Vec2 across(-along.y, along.x);
        // With a fade time of 2, a point aged 0.5 has 0.75 of its life left, so an alpha of 200
        // becomes 150.
        const float life = std::clamp(1.0f - strip[i].age / fadeTime_, 0.0f, 1.0f);
        const Color4B color(displayedColor.r, displayedColor.g, displayedColor.b,
                            static_cast<std::uint8_t>(static_cast<float>(displayedColor.a) * life + 0.5f));
        // Runs from 1 at the oldest point to 0 at the head; the early return above keeps last at 1
        // or more.
        const float v = 1.0f - static_cast<float>(i) / static_cast<float>(last);
        edges.push_back(Vertex{parentToWorld.apply(strip[i].position + across * half), color, Vec2(0.0f, v)});
        edges.push_back(Vertex{parentToWorld.apply(strip[i].position - across * half), color, Vec2(1.0f, v)});
    }
    vertices_.clear();
    for (std::size_t i = 0; i < last; ++i) {
        const Vertex& leftA = edges[i * 2];
        const Vertex& rightA = edges[i * 2 + 1];
        const Vertex& leftB = edges[i * 2 + 2];
        const Vertex& rightB = edges[i * 2 + 3];
        // Two triangles join each pair of neighbouring points, so three points give 12 vertices.
        vertices_.insert(vertices_.end(), {leftA, rightA, rightB, leftA, rightB, leftB});
    }
    renderer.drawTriangles(texture_.get(), vertices_.data(), vertices_.size());
}

}  // namespace engine
