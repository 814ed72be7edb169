/*
 * Projects positions in metres onto the screen and back, halving the y axis for the tilted view.
 * The drawing depth uses the same halved y, so the order of sprites agrees with where their ground
 * points appear.
 */
#include "framework/isometric_view.h"

#include "engine/bounded_number.h"
#include "framework/game_area_2d.h"

namespace isometric {

namespace {

constexpr float PointsPerMetre = GameArea2D::PointsPerMetre;
// The ground plane's depth shown on screen, and a height unit's lift in points.
constexpr float Foreshortening = 0.5f;
constexpr float LiftPerHeight = 0.8f;

}  // namespace

engine::Vec2 groundPoint(b2Vec2 position) {
    return {position.x * PointsPerMetre, position.y * PointsPerMetre * Foreshortening};
}

b2Vec2 toPlane(engine::Vec2 screen) {
    return {screen.x / PointsPerMetre, screen.y / PointsPerMetre / Foreshortening};
}

engine::Vec2 spritePoint(b2Vec2 position, float zPosition, float screenYOffset) {
    const engine::Vec2 ground = groundPoint(position);
    // A height of 10 lifts the sprite by 10 * 0.8 * 0.5 = 4 points.
    return {ground.x, ground.y + screenYOffset + zPosition * LiftPerHeight * Foreshortening};
}

std::optional<int> drawingDepth(b2Vec2 position, float nearest, float offset) {
    return engine::checkedCast<int>(nearest - position.y * PointsPerMetre * Foreshortening + offset);
}

}  // namespace isometric
