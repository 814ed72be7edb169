/*
 * Emits, moves and draws many small squares from one configuration. Each update first advances the
 * living particles, then removes the dead, then emits new ones up to the cap, and may take the
 * node out of the tree once all is over. Positions are kept relative to the emitter, in node
 * space; Placement turns them into centres for both drawing and bounds, so that Free particles
 * stay where they were emitted when the node moves. Gravity mode integrates a velocity, and the
 * other mode places particles on a turning circle.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// The draw scales the variance to either side of the value: with value 10 and variance 4, a draw
// of -0.5 gives 8.
float vary(float value, float variance) { return value + variance * randomMinus1To1(); }

Color4F varyColor(const Color4F& value, const Color4F& variance) {
    const auto channel = [](float v, float var) { return std::clamp(vary(v, var), 0.0f, 1.0f); };
    return Color4F(channel(value.r, variance.r), channel(value.g, variance.g), channel(value.b, variance.b),
                   channel(value.a, variance.a));
}

// White, fully opaque in the middle and fading to nothing at the rim.
Texture* softDot() {
    // Built on the first call and shared by the systems that have no texture of their own.
    static Texture* dot = [] {
        constexpr int Side = 32;
        std::vector<std::uint8_t> pixels(Side * Side * 4);
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                // Maps pixel centres to -1..1 across the image: x = 0 gives -0.96875 and x = 31
                // gives 0.96875, so the dot is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / (Side * 0.5f) - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / (Side * 0.5f) - 1.0f;
                const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = &pixels[static_cast<std::size_t>((y * Side + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                // A smooth curve that is flat at both ends, so neither the middle nor the rim
                // shows an edge. A falloff of 0.5 gives 0.5, stored as 127.
                p[3] = static_cast<std::uint8_t>(falloff * falloff * (3.0f - 2.0f * falloff) * 255.0f);
            }
        }
        Texture* texture = Texture::createWithPixels(Side, Side, std::move(pixels), "particle dot");
        texture->retain();  // kept for the life of the process
        return texture;
    }();
    return dot;
}

std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ParticleSystem* ParticleSystem::create(const ParticleConfig& config) {
    return engine::create<ParticleSystem>(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
    if (!Node::init()) return false;
    config_ = config;
    // Goes through the setter so that a negative count in the configuration becomes 0.
    setTotalParticles(config.totalParticles);
    return true;
}

void ParticleSystem::setTotalParticles(int total) {
    config_.totalParticles = std::max(0, total);
    if (particles_.size() > static_cast<std::size_t>(config_.totalParticles)) {
        // New particles are added at the end, so shrinking drops the youngest ones.
        particles_.resize(static_cast<std::size_t>(config_.totalParticles));
    }
}

void ParticleSystem::setTexture(const std::string& file) {
    // If the file gives no texture, the present one stays in use.
    if (Texture* texture = TextureCache::shared().addImage(file)) texture_ = texture;
}

// Ends emission only. Particles already alive go on moving and fading in update() until their time
// is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The point that particle positions are measured from: the anchor in node space, (50, 20) for a
// 100x40 node anchored at its middle.
Vec2 ParticleSystem::emitterPoint() const {
    const Size size = getContentSize();
    return Vec2(getAnchorPoint().x * size.width, getAnchorPoint().y * size.height);
}

void ParticleSystem::emitParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
    // One draw at a time, y first: as two arguments their order would be the compiler's.
    const float offsetY = c.positionVariance.y * randomMinus1To1();
    const float offsetX = c.positionVariance.x * randomMinus1To1();
    p.position = Vec2(offsetX, offsetY);
    // Remembers where the node was at birth, which Placement needs to cancel later movement.
    p.emitterPosition = getPosition();
    // Changes spread over the life; a particle with no life dies at its first step.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.color = varyColor(c.startColor, c.startColorVariance);
    const Color4F end = varyColor(c.endColor, c.endColorVariance);
    // Changes are stored per second: alpha going from 1 to 0 over a life of 2 gives -0.5.
    p.colorDelta = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // The marker value means the size is not to change, so it must not be varied like a real end
    // size.
    if (c.endSize != ParticleConfig::SizeSameAsStart) {
        p.sizeDelta = (std::max(0.0f, vary(c.endSize, c.endSizeVariance)) - p.size) / life;
    }
    p.spin = vary(c.startSpin, c.startSpinVariance);
    p.spinDelta = (vary(c.endSpin, c.endSpinVariance) - p.spin) / life;

    const float angle = vary(c.angle, c.angleVariance) * DegreesToRadians;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = vary(c.speed, c.speedVariance);
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    } else {
        p.angle = angle;
        p.radius = vary(c.startRadius, c.startRadiusVariance);
        p.radiusDelta = (vary(c.endRadius, c.endRadiusVariance) - p.radius) / life;
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance);
        // The varied start point becomes the centre of the circle. advance() works out the
        // position afresh from it, so it has to be kept apart from the position.
        p.offset = p.position;
        p.position += Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    if (config_.mode == EmitterMode::Gravity) {
        // Radial points away from the emitter, and tangential is the same direction turned a
        // quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 radial = p.position.normalized();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
        // Velocity changes before position, so a step already uses the new speed. From rest, with
        // gravity -100 and a step of 0.1, the speed becomes -10 and the particle moves by -1.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * DegreesToRadians * dt;
        p.radius += p.radiusDelta * dt;
        p.position = p.offset + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                      p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
    // A shrinking particle stops at size 0 instead of turning inside out.
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.spin += p.spinDelta * dt;
}

// New particles are emitted after the others have moved, so they are first drawn at their starting
// point and age from the next update on.
void ParticleSystem::update(float dt) {
    for (Particle& particle : particles_) advance(particle, dt);
    std::erase_if(particles_, [](const Particle& particle) { return particle.timeToLive <= 0.0f; });

    if (active_) {
        const auto cap = static_cast<std::size_t>(config_.totalParticles);
        if (config_.emissionRate > 0.0f) {
            const float interval = 1.0f / config_.emissionRate;
            // A full system does not bank emissions for later.
            if (particles_.size() < cap) emitCounter_ += dt;
            // The remainder carries over, which keeps the rate right at any frame length. At 10
            // per second, a step of 0.25 emits two particles and leaves 0.05 in the counter.
            while (particles_.size() < cap && emitCounter_ >= interval) {
                emitParticle();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Checked after emitting, so the step in which the time runs out still emits its share.
        if (config_.duration != ParticleConfig::DurationForever && elapsed_ >= config_.duration) stopSystem();
    }

    // Waits for the last particle to die, so a stopped effect fades out before its node goes.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        RefPtr<ParticleSystem> keepAlive(this);  // the parent may hold the last reference
        unscheduleUpdate();
        removeFromParent();
    }
}

// Works out once per pass what is the same for all particles. It copies the node's values, so it
// is made anew for each draw or bounds call.
class ParticleSystem::Placement {
public:
    explicit Placement(const ParticleSystem& system)
        : emitter_(system.emitterPoint()),
          free_(system.config_.positionType == ParticlePositionType::Free),
          position_(system.getPosition()) {
        const AffineTransform toParent = system.nodeToParentTransform();
        // The translation is dropped because it converts a distance moved, not a point. With scale
        // 2 and the node moved 10 to the right, the shift is -10 in the parent and -5 in node
        // space, which the node's scale turns back into -10.
        parentToNodeLinear_ = AffineTransform{toParent.a, toParent.b, toParent.c, toParent.d, 0.0f, 0.0f}.inverted();
    }

    // A particle's centre in node space. Free particles undo the emitter's
    // movement since their emission, measured in the parent.
    Vec2 centre(const Particle& particle) const {
        const Vec2 centre = emitter_ + particle.position;
        return free_ ? centre + parentToNodeLinear_.apply(particle.emitterPosition - position_) : centre;
    }

private:
    Vec2 emitter_;
    bool free_;
    Vec2 position_;
    AffineTransform parentToNodeLinear_;
};

// The result is in the parent's space, like getBoundingBox(). Spin is left out, so the corners of
// a turned square may stick out.
Rect ParticleSystem::getParticlesBoundingBox() const {
    if (particles_.empty()) return Rect(getPosition(), Size());
    const AffineTransform toParent = nodeToParentTransform();
    const Placement placement(*this);
    Rect bounds;
    // The first square replaces the default rectangle; joining with it could stretch the bounds
    // towards the origin.
    bool first = true;
    for (const Particle& particle : particles_) {
        const Vec2 centre = placement.centre(particle);
        const float half = particle.size * 0.5f;
        const Rect square = toParent.apply(Rect(centre.x - half, centre.y - half, particle.size, particle.size));
        bounds = first ? square : bounds.unionWith(square);
        first = false;
    }
    return bounds;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    if (particles_.empty()) return;
    const Texture* texture = texture_ ? texture_.get() : softDot();
    const Color4F tint(displayedColor);
    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    const Placement placement(*this);
    for (const Particle& particle : particles_) {
        const Vec2 centre = placement.centre(particle);
        const float half = particle.size * 0.5f;
        // Spin is clockwise, like node rotation.
        const float radians = -particle.spin * DegreesToRadians;
        // Half-length axes of the turned square. Size 10 without spin gives right (5, 0) and up
        // (0, 5), so the corners lie 5 from the centre each way.
        const Vec2 right = Vec2(std::cos(radians), std::sin(radians)) * half;
        const Vec2 up(-right.y, right.x);
        const Color4B color(toByte(particle.color.r * tint.r), toByte(particle.color.g * tint.g),
                            toByte(particle.color.b * tint.b), toByte(particle.color.a * tint.a));
        const Vertex bottomLeft{toWorld.apply(centre - right - up), color, Vec2(0, 1)};
        const Vertex bottomRight{toWorld.apply(centre + right - up), color, Vec2(1, 1)};
        const Vertex topRight{toWorld.apply(centre + right + up), color, Vec2(1, 0)};
        const Vertex topLeft{toWorld.apply(centre - right + up), color, Vec2(0, 0)};
        // Two triangles per particle, which is why six vertices each are reserved above. The
        // buffer is a member, so its memory can be reused from one draw to the next.
        vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
    }
    renderer.drawTriangles(texture, vertices_.data(), vertices_.size());
}

}  // namespace engine
