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

// How particles move once emitted.
enum class EmitterMode {
    Gravity,  // a start speed and direction, then gravity, radial and tangential acceleration
    Radius,   // circling the emitter while the radius goes from start to end
};

// Where emitted particles live.
enum class ParticlePositionType {
    Free,      // stay where they were emitted when the emitter moves
    Relative,  // move with the emitter
};

// Everything that shapes an emitter's particles. Each "...Variance" widens its
// value to value ± variance, drawn afresh for every particle. Angles are in
// degrees, counter-clockwise from the x axis for directions and clockwise for
// a particle's own spin, like node rotation.
struct ParticleConfig {
    static constexpr float DurationForever = -1.0f;
    static constexpr float SizeSameAsStart = -1.0f;

    int totalParticles = 100;        // most alive at once
    float duration = DurationForever;  // seconds of emission
    float emissionRate = 10.0f;      // particles a second
    float life = 1.0f, lifeVariance = 0.0f;
    float angle = 90.0f, angleVariance = 0.0f;
    Vec2 positionVariance;
    float startSize = 8.0f, startSizeVariance = 0.0f;
    float endSize = SizeSameAsStart, endSizeVariance = 0.0f;
    float startSpin = 0.0f, startSpinVariance = 0.0f;
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    Color4F startColor{1.0f, 1.0f, 1.0f, 1.0f}, startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor{1.0f, 1.0f, 1.0f, 0.0f}, endColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    ParticlePositionType positionType = ParticlePositionType::Free;

    EmitterMode mode = EmitterMode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 50.0f, speedVariance = 0.0f;
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;
    // Radius mode.
    float startRadius = 0.0f, startRadiusVariance = 0.0f;
    float endRadius = 0.0f, endRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;  // degrees, counter-clockwise
};

// One live particle, in the emitter's node space.
struct Particle {
    Vec2 position;         // node space, from the emitter point
    Vec2 offset;           // radius mode: the circle's centre, from the emitter point
    Vec2 emitterPosition;  // Free: the emitter's position in its parent at emission
    Vec2 direction;        // gravity mode: velocity
    float radialAcceleration = 0.0f;
    float tangentialAcceleration = 0.0f;
    float angle = 0.0f;  // radius mode: radians
    float radius = 0.0f;
    float radiusDelta = 0.0f;
    float degreesPerSecond = 0.0f;
    Color4F color;
    Color4F colorDelta;
    float size = 0.0f;
    float sizeDelta = 0.0f;
    float spin = 0.0f;
    float spinDelta = 0.0f;
    float timeToLive = 0.0f;
};

// Emits, moves and draws particles from its node-space origin. It steps in
// update(dt), which runs every frame while the node is in the running scene.
// Random values come from the engine's generator (engine/random.h).
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const ParticleConfig& config);
    using Node::init;
    bool init(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return config_; }
    // Changes take effect for particles emitted from now on.
    ParticleConfig& config() { return config_; }
    // Shortcuts for what scenes adjust most often.
    void setLife(float life) { config_.life = life; }
    void setDuration(float duration) { config_.duration = duration; }
    void setEmissionRate(float rate) { config_.emissionRate = rate; }
    void setSpeed(float speed) { config_.speed = speed; }
    void setSpeedVariance(float variance) { config_.speedVariance = variance; }
    void setGravity(Vec2 gravity) { config_.gravity = gravity; }
    void setAngle(float degrees) { config_.angle = degrees; }
    void setAngleVariance(float degrees) { config_.angleVariance = degrees; }
    void setStartSize(float size) { config_.startSize = size; }
    void setStartSizeVariance(float variance) { config_.startSizeVariance = variance; }
    void setEndSize(float size) { config_.endSize = size; }
    void setEndSizeVariance(float variance) { config_.endSizeVariance = variance; }
    void setStartColor(Color4F color) { config_.startColor = color; }
    void setEndColor(Color4F color) { config_.endColor = color; }
    void setEmitterMode(EmitterMode mode) { config_.mode = mode; }
    void setRotatePerSecond(float degrees) { config_.rotatePerSecond = degrees; }
    void setPositionVariance(Vec2 variance) { config_.positionVariance = variance; }
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    // Raises or lowers the cap; particles beyond a lowered cap go at once.
    void setTotalParticles(int total);

    // Null draws a soft round dot.
    void setTexture(Texture* texture) { texture_ = texture; }
    // By name through the texture cache; a missing picture leaves the dot.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }

    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Empties the system and starts emitting again from time zero.
    void resetSystem();
    // Emitting: started and not past its duration.
    bool isActive() const { return active_; }
    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // The live particles' extent (each a square of its size) in the parent's
    // space; a zero rectangle at the node's position when there are none.
    Rect getParticlesBoundingBox() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) override;

protected:
    ParticleSystem() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    void emitParticle();
    void advance(Particle& particle, float dt) const;
    // Places particles in the node's space as the node stands now.
    class Placement;
    Vec2 emitterPoint() const;

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
