/*
 * Draws a sprite cut down to the part that a percentage leaves visible. getVisibleRect turns the
 * percentage, midpoint and change rate into a rectangle in node space. draw lets the sprite draw
 * into a CapturingRenderer instead of the real one, cuts the captured triangles to that rectangle,
 * and only then moves them to world space and passes them on. ProgressFromTo animates the result
 * by setting the percentage on each update.
 */
#include "engine/progress_timer.h"

#include <algorithm>
#include <vector>

#include "action_support.h"
#include "engine/renderer.h"

namespace engine {

namespace {

// Collects what a node draws, in the space it is given.
class CapturingRenderer final : public Renderer {
public:
    void beginFrame(Color4B) override {}
    // Appends, so a sprite may draw in several calls, but a single texture is kept: the one from
    // the last call.
    void drawTriangles(const Texture* drawn, const Vertex* vertices, std::size_t count) override {
        texture = drawn;
        triangles.insert(triangles.end(), vertices, vertices + count);
    }
    void endFrame() override {}

    const Texture* texture = nullptr;
    std::vector<Vertex> triangles;
};

// Position, colour and texture coordinate all move by the same t, so a cut edge shows what the
// whole picture had at that point. Adding 0.5 before the cast rounds to nearest: 10 to 20 at t =
// 0.25 gives 12.5, stored as 13.
Vertex between(const Vertex& a, const Vertex& b, float t) {
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return Vertex{a.position + (b.position - a.position) * t,
                  Color4B(mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                          mix(a.color.a, b.color.a)),
                  a.texCoord + (b.texCoord - a.texCoord) * t};
}

// Cuts a convex polygon to the side of an axis-aligned line where
// `inside(position)` holds; `crossing(a, b)` gives where the edge a-b meets the line.
template <class Inside, class Crossing>
std::vector<Vertex> clipPolygon(const std::vector<Vertex>& polygon, Inside inside, Crossing crossing) {
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& current = polygon[i];
        const Vertex& next = polygon[(i + 1) % polygon.size()];
        const bool currentIn = inside(current.position);
        const bool nextIn = inside(next.position);
        if (currentIn) out.push_back(current);
        // The crossing is computed only when the two ends lie on opposite sides, so they differ on
        // that axis and the division in `crossing` is never by zero. The new vertex follows
        // `current`, which keeps the outline in order.
        if (currentIn != nextIn) out.push_back(between(current, next, crossing(current.position, next.position)));
    }
    return out;
}

// The part of each triangle inside the rectangle, as a fan of triangles.
std::vector<Vertex> clipTriangles(const std::vector<Vertex>& triangles, const Rect& rect) {
    std::vector<Vertex> out;
    const float minX = rect.getMinX(), maxX = rect.getMaxX(), minY = rect.getMinY(), maxY = rect.getMaxY();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::vector<Vertex> polygon(triangles.begin() + static_cast<std::ptrdiff_t>(i),
                                    triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
        polygon = clipPolygon(polygon, [&](Vec2 p) { return p.x >= minX; },
                              [&](Vec2 a, Vec2 b) { return (minX - a.x) / (b.x - a.x); });
        polygon = clipPolygon(polygon, [&](Vec2 p) { return p.x <= maxX; },
                              [&](Vec2 a, Vec2 b) { return (maxX - a.x) / (b.x - a.x); });
        polygon = clipPolygon(polygon, [&](Vec2 p) { return p.y >= minY; },
                              [&](Vec2 a, Vec2 b) { return (minY - a.y) / (b.y - a.y); });
        polygon = clipPolygon(polygon, [&](Vec2 p) { return p.y <= maxY; },
                              [&](Vec2 a, Vec2 b) { return (maxY - a.y) / (b.y - a.y); });
        // A triangle cut by four lines is still convex, so a fan from its first vertex covers it.
        // Five vertices give three triangles: 0-1-2, 0-2-3 and 0-3-4. Fewer than three vertices
        // add nothing.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            out.insert(out.end(), {polygon[0], polygon[k], polygon[k + 1]});
        }
    }
    return out;
}

// Scales one channel by another with 255 as one, rounding to nearest: 200 and 128 give 25727 / 255
// = 100, and 255 leaves the other value unchanged.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return engine::create<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    // Refusing a null sprite here lets draw use sprite_ without a check.
    if (!sprite || !Node::init()) return false;
    sprite_ = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

Rect ProgressTimer::getVisibleRect() const {
    const float shown = percentage_ / 100.0f;
    const Size content = getContentSize();
    // A rate of 0 keeps the full extent on that axis, and a rate of 1 shrinks it in step with the
    // percentage. The midpoint shares out the hidden part before and after the bar. At 25 percent,
    // with rate 1, midpoint 0.5 and extent 200, fraction is 0.25, length 50 and start 0.5 * 0.75 *
    // 200 = 75.
    const auto axis = [shown](float rate, float midpoint, float extent, float* start, float* length) {
        const float fraction = 1.0f - std::clamp(rate, 0.0f, 1.0f) * (1.0f - shown);
        *length = fraction * extent;
        *start = std::clamp(midpoint, 0.0f, 1.0f) * (1.0f - fraction) * extent;
    };
    Rect rect;
    axis(barChangeRate_.x, midpoint_.x, content.width, &rect.origin.x, &rect.size.width);
    axis(barChangeRate_.y, midpoint_.y, content.height, &rect.origin.y, &rect.size.height);
    return rect;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    const Rect visible = getVisibleRect();
    if (visible.size.width <= 0.0f || visible.size.height <= 0.0f) return;
    const Color3B spriteColor = sprite_->getColor();
    const Color4B color(multiply(displayedColor.r, spriteColor.r), multiply(displayedColor.g, spriteColor.g),
                        multiply(displayedColor.b, spriteColor.b), multiply(displayedColor.a, sprite_->getOpacity()));
    // The sprite's own triangles in node space, cut to the visible part.
    CapturingRenderer capture;
    // The identity transform keeps the vertices in node space, where the visible rectangle is
    // axis-aligned; after a rotation in toWorld these cuts would no longer fit.
    sprite_->draw(capture, AffineTransform::identity(), color);
    std::vector<Vertex> clipped = clipTriangles(capture.triangles, visible);
    if (clipped.empty()) return;
    for (Vertex& vertex : clipped) vertex.position = toWorld.apply(vertex.position);
    renderer.drawTriangles(capture.texture, clipped.data(), clipped.size());
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return action_support::autoreleased(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a target of another type, which makes update do nothing.
    timer_ = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    // From 20 to 80 at t = 0.5 sets 50; setPercentage clamps results outside 0 to 100.
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
