/*
 * Drives ParticleSystem in steps of 1/60 s and checks how many particles live, which values they
 * get, how they move and what is drawn. A test fills a ParticleConfig, seeds the engine's random
 * source, creates the system and usually calls update itself, so no running scene is needed; one
 * test lets a scene's frames do the stepping instead. The random source is shared, so it is seeded
 * anew before a system emits. A rate of 1000 with a cap of 1 gives a single particle on the first
 * update, which makes exact positions predictable. Drawing is checked on recorded batches and on
 * rendered pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing_fixture.h"
#include "engine/particle_presets.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

// The expected counts build on this step: at 10 particles a second, one is due every six frames.
constexpr float Frame = 1.0f / 60.0f;

// Sets just what decides the count: particles per second, seconds each one lives, and the cap.
// Callers change further fields afterwards and rely on the defaults for the rest, such as gravity
// mode and a duration that does not run out during these tests.
ParticleConfig steadyConfig(float rate, float life, int total) {
    ParticleConfig config;
    config.emissionRate = rate;
    config.life = life;
    config.totalParticles = total;
    return config;
}

// Rounds to the nearest frame, because a plain cast would lose one whenever the division lands
// just below a whole number: 0.9 s has to give 54 updates, not 53.
void step(ParticleSystem& system, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / Frame));
    for (int i = 0; i < frames; ++i) system.update(Frame);
}

// Drains the pool afterwards: created nodes are autoreleased.
class ParticleSystemTest : public SceneGraphTest {};

class ParticlePresetsTest : public SceneGraphTest {};

// Both bounds are inclusive. They differ where float sums decide on which frame an emission or a
// death falls: at 10/s the fifth particle is due right at 0.5 s, so 4 and 5 both pass.
struct CountCase {
    const char* name;
    float rate;
    float life;
    int total;
    float seconds;
    std::size_t least;
    std::size_t most;
};

TEST_F(ParticleSystemTest, CountsFollowRateLifeAndCap) {
    const std::vector<CountCase> cases = {
        {"half a second at 10/s", 10.0f, 1.0f, 100, 0.5f, 4, 5},
        {"steady state: rate × life, one more at the turn", 10.0f, 1.0f, 100, 3.0f, 9, 11},
        {"long lives pile up", 10.0f, 100.0f, 100, 3.0f, 29, 30},
        {"capped by the total", 100.0f, 10.0f, 20, 1.0f, 20, 20},
        {"no emission rate, nothing", 0.0f, 1.0f, 100, 1.0f, 0, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding inside the loop keeps a case from depending on how many random numbers the
        // earlier ones used up.
        seedRandom(7);
        RefPtr<ParticleSystem> system = ParticleSystem::create(steadyConfig(c.rate, c.life, c.total));
        step(*system, c.seconds);
        EXPECT_GE(system->getParticleCount(), c.least);
        EXPECT_LE(system->getParticleCount(), c.most);
    }
}

TEST_F(ParticleSystemTest, AFullSystemDoesNotBurstWhenRoomFreesUp) {
    seedRandom(1);
    RefPtr<ParticleSystem> system = ParticleSystem::create(steadyConfig(10.0f, 2.0f, 5));
    step(*system, 1.0f);  // full after half a second
    EXPECT_EQ(system->getParticleCount(), 5u);
    step(*system, 1.5f);  // the first five die at 2.5 s
    // Only what the rate allows since then, not the emissions a full system missed.
    EXPECT_LE(system->getParticleCount(), 5u);
    // With the cap lifted, one frame may add one particle at most, as 10/s over 1/60 s is a sixth
    // of one. Had the system saved up its missed emissions while full, from 0.5 s to about 2.1 s,
    // some 16 would appear here.
    system->setTotalParticles(100);
    system->update(Frame);
    EXPECT_LE(system->getParticleCount(), 6u);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndLivesRunOut) {
    seedRandom(3);
    ParticleConfig config = steadyConfig(20.0f, 0.5f, 100);
    config.duration = 1.0f;
    RefPtr<Node> parent = Node::create();
    ParticleSystem* system = ParticleSystem::create(config);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // The system later removes itself from the parent; this reference keeps it alive for the
    // checks and the reset that follow.
    RefPtr<ParticleSystem> held(system);

    step(*system, 0.9f);
    EXPECT_TRUE(system->isActive());
    // Now at 1.1 s, past the duration of 1 s. Particles born after about 0.6 s are still alive, so
    // emission has ended while the node has to stay in its parent.
    step(*system, 0.2f);
    EXPECT_FALSE(system->isActive());
    const std::size_t atEnd = system->getParticleCount();
    EXPECT_GT(atEnd, 0u);
    system->update(Frame);
    EXPECT_LE(system->getParticleCount(), atEnd);  // nothing new
    EXPECT_EQ(system->getParent(), parent.get());
    // Longer than one life of 0.5 s, so even the last particle born has died.
    step(*system, 0.6f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);  // removed once empty

    // A finished system can start over, with a fresh duration, although it no longer has a parent.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(*system, 0.5f);
    EXPECT_GT(system->getParticleCount(), 0u);
    system->stopSystem();
    const std::size_t stopped = system->getParticleCount();
    system->update(Frame);
    EXPECT_LE(system->getParticleCount(), stopped);

    // A system that emits nothing still ends when its duration is up.
    ParticleConfig silent = steadyConfig(0.0f, 1.0f, 10);
    // With no particle to wait for, removal has to follow from the duration alone; a check tied to
    // a particle's death would never run here.
    silent.duration = 0.5f;
    ParticleSystem* quiet = ParticleSystem::create(silent);
    quiet->setAutoRemoveOnFinish(true);
    parent->addChild(quiet);
    step(*quiet, 0.6f);
    EXPECT_FALSE(quiet->isActive());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, VariedValuesStayInTheirRanges) {
    seedRandom(11);
    ParticleConfig config = steadyConfig(1000.0f, 2.0f, 500);
    config.lifeVariance = 0.5f;
    config.angle = -90.0f;
    config.angleVariance = 10.0f;
    config.speed = 100.0f;
    config.speedVariance = 20.0f;
    config.startSize = 4.0f;
    config.startSizeVariance = 2.0f;
    config.positionVariance = Vec2(30.0f, 0.0f);
    config.startColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    config.startColorVariance = Color4F(0.2f, 0.0f, 0.0f, 0.0f);
    RefPtr<ParticleSystem> system = ParticleSystem::create(config);
    // 1000/s for 0.5 s is exactly the cap of 500. Particles must not age in the update that emits
    // them, or the shortest life would read about 1.0 instead of at least 1.5.
    system->update(0.5f);  // emits at once, nothing has moved yet
    ASSERT_EQ(system->getParticleCount(), 500u);
    // Both starting values lie outside 1.5..2.5, so the first particle replaces them.
    float lowestLife = 10.0f, highestLife = 0.0f;
    for (const Particle& p : system->getParticles()) {
        lowestLife = std::min(lowestLife, p.timeToLive);
        highestLife = std::max(highestLife, p.timeToLive);
        EXPECT_LE(std::abs(p.position.x), 30.0f);
        EXPECT_EQ(p.position.y, 0.0f);
        const float speed = p.direction.length();
        EXPECT_GE(speed, 80.0f - 1e-3f);
        EXPECT_LE(speed, 120.0f + 1e-3f);
        // atan2 jumps at ±180 degrees, far from the range -100..-80 expected here, so the angles
        // compare directly. The 1e-3 margins absorb rounding in the length and the trigonometry.
        const float degrees = std::atan2(p.direction.y, p.direction.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(degrees, -90.0f, 10.0f + 1e-3f);
        EXPECT_GE(p.size, 2.0f);
        EXPECT_LE(p.size, 6.0f);
        EXPECT_NEAR(p.color.r, 0.5f, 0.2f + 1e-5f);
    }
    EXPECT_GE(lowestLife, 1.5f);
    EXPECT_LE(highestLife, 2.5f);
    // The variance is used, not just allowed.
    EXPECT_GT(highestLife - lowestLife, 0.5f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Copies the positions out, since the system is released when the lambda returns.
    const auto positions = [] {
        seedRandom(42);
        RefPtr<ParticleSystem> system = ParticleSystem::create(particle_presets::Galaxy);
        step(*system, 1.0f);
        std::vector<Vec2> out;
        for (const Particle& p : system->getParticles()) out.push_back(p.position);
        return out;
    };
    const std::vector<Vec2> first = positions();
    // Two empty lists would also be equal, so the comparison below proves nothing without this.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, positions());
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveParticles) {
    seedRandom(5);
    ParticleConfig falling = steadyConfig(1000.0f, 10.0f, 1);
    falling.speed = 0.0f;
    falling.gravity = Vec2(0.0f, -100.0f);
    RefPtr<ParticleSystem> gravity = ParticleSystem::create(falling);
    gravity->update(Frame);
    step(*gravity, 1.0f);
    const Particle& drop = gravity->getParticles().front();
    // After one second the speed is g·t = -100 and the height ½·g·t² = -50. Adding up 60 frames
    // instead can give about -50.8, which the margin of 2 allows.
    EXPECT_NEAR(drop.direction.y, -100.0f, 0.5f);
    EXPECT_NEAR(drop.position.y, -50.0f, 2.0f);
    EXPECT_NEAR(drop.position.x, 0.0f, 1e-4f);

    ParticleConfig circling = steadyConfig(1000.0f, 10.0f, 1);
    circling.mode = EmitterMode::Radius;
    circling.angle = 0.0f;
    // Equal radii keep the distance at 10, so only the angle changes: 90 degrees in one second
    // carry the particle counter-clockwise from (10, 0) to (0, 10).
    circling.startRadius = 10.0f;
    circling.endRadius = 10.0f;
    circling.rotatePerSecond = 90.0f;
    RefPtr<ParticleSystem> radius = ParticleSystem::create(circling);
    radius->update(Frame);
    EXPECT_NEAR(radius->getParticles().front().position.x, 10.0f, 1e-3f);
    step(*radius, 1.0f);
    const Particle& orbit = radius->getParticles().front();
    EXPECT_NEAR(orbit.position.x, 0.0f, 0.05f);
    EXPECT_NEAR(orbit.position.y, 10.0f, 0.05f);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitterRelativeOnesFollow) {
    for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Relative}) {
        seedRandom(9);
        ParticleConfig config = steadyConfig(1000.0f, 10.0f, 1);
        config.speed = 0.0f;
        config.startSize = 2.0f;
        config.positionType = type;
        RefPtr<ParticleSystem> system = ParticleSystem::create(config);
        system->setPosition(10.0f, 20.0f);
        system->update(Frame);
        EXPECT_EQ(system->getParticlesBoundingBox(), Rect(9.0f, 19.0f, 2.0f, 2.0f));
        // No update runs between the move and the measurement, so the box itself has to take the
        // emitter's position into account: the free particle still starts at 9, the relative one
        // at 50 - 1 = 49.
        system->setPosition(50.0f, 20.0f);
        const Rect moved = system->getParticlesBoundingBox();
        EXPECT_FLOAT_EQ(moved.origin.x, type == ParticlePositionType::Free ? 9.0f : 49.0f);
    }
    // Without particles the box shrinks to a point at the emitter, not at the origin.
    RefPtr<ParticleSystem> empty = ParticleSystem::create(ParticleConfig{});
    empty->setPosition(3.0f, 4.0f);
    EXPECT_EQ(empty->getParticlesBoundingBox(), Rect(3.0f, 4.0f, 0.0f, 0.0f));
}

TEST_F(ParticlePresetsTest, EachPresetEmitsForeverWithinItsCap) {
    for (const ParticleConfig* preset : {&particle_presets::Rain, &particle_presets::Galaxy, &particle_presets::Smoke}) {
        seedRandom(2);
        RefPtr<ParticleSystem> system = ParticleSystem::create(*preset);
        step(*system, 10.0f);
        EXPECT_TRUE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_LE(system->getParticleCount(), static_cast<std::size_t>(preset->totalParticles));
    }
}

TEST_F(ParticleSystemTest, SpinTurnsEachParticleClockwiseAndTheTextureIsUsed) {
    seedRandom(8);
    ParticleConfig config = steadyConfig(1000.0f, 10.0f, 1);
    config.speed = 0.0f;
    config.startSize = 10.0f;
    // Equal start and end spin hold the angle at 90 degrees whatever the particle's age.
    config.startSpin = 90.0f;
    config.endSpin = 90.0f;
    RefPtr<ParticleSystem> system = ParticleSystem::create(config);
    system->update(Frame);
    RecordingRenderer untextured;
    system->draw(untextured, AffineTransform::identity(), Color4B(255, 255, 255, 255));
    ASSERT_EQ(untextured.batches.size(), 1u);
    EXPECT_NE(untextured.batches.front().texture, nullptr);  // the soft dot
    // The picture's bottom-left corner, (-5, -5) unturned, a quarter turn clockwise.
    const Vertex& bottomLeft = untextured.batches.front().vertices.front();
    EXPECT_NEAR(bottomLeft.position.x, -5.0f, 1e-4f);
    EXPECT_NEAR(bottomLeft.position.y, 5.0f, 1e-4f);
    // The texture coordinate stays with its corner while the position turns; that is what makes
    // the picture itself rotate.
    EXPECT_EQ(bottomLeft.texCoord, Vec2(0.0f, 1.0f));

    RefPtr<Texture> picture = Texture::createWithPixels(1, 1, {255, 255, 255, 255});
    system->setTexture(picture.get());
    RecordingRenderer textured;
    system->draw(textured, AffineTransform::identity(), Color4B(255, 255, 255, 128));
    EXPECT_EQ(textured.batches.front().texture, picture.get());
    EXPECT_EQ(textured.batches.front().vertices.front().color.a, 128);  // the node's opacity
}

TEST_F(ParticleSystemTest, ParticlesStepWithTheFramesOnlyWhileInTheRunningScene) {
    seedRandom(4);
    Scene* scene = startScene();
    RefPtr<ParticleSystem> system = ParticleSystem::create(steadyConfig(10.0f, 5.0f, 100));
    runFrames(30, Frame);
    EXPECT_EQ(system->getParticleCount(), 0u);  // not in the scene yet
    scene->addChild(system);
    runFrames(60, Frame);
    EXPECT_GE(system->getParticleCount(), 9u);
    EXPECT_LE(system->getParticleCount(), 10u);
    const std::size_t before = system->getParticleCount();
    system->removeFromParent();
    runFrames(60, Frame);
    EXPECT_EQ(system->getParticleCount(), before);
    // Lives of 5 s outlast the two seconds stepped in the scene, so the earlier particles still
    // count and a higher number proves that updates resumed.
    scene->addChild(system);  // re-entering after a cleanup steps again
    runFrames(60, Frame);
    EXPECT_GT(system->getParticleCount(), before);
}

class ParticleDrawingTest : public drawing_test::DrawingTest {};

TEST_F(ParticleDrawingTest, UntexturedParticlesDrawASoftDotInTheirColour) {
    seedRandom(6);
    ParticleConfig config = steadyConfig(1000.0f, 10.0f, 1);
    config.speed = 0.0f;
    config.startSize = 20.0f;
    config.startColor = Color4F(1.0f, 0.0f, 0.0f, 1.0f);
    // The same colour at both ends keeps the particle's age from shifting the pixels checked
    // below.
    config.endColor = config.startColor;
    ParticleSystem* system = ParticleSystem::create(config);
    system->setPosition(32.0f, 32.0f);
    scene()->addChild(system);
    // Emits the one particle so there is something to draw. Its square spans 22..42 on both axes:
    // x 40.5 is close to the rim, 45 outside.
    system->update(Frame);
    drawFrame();
    EXPECT_TRUE(drawing_test::colourNear(pixelAtWorld(Vec2(32.0f, 32.0f)), drawing_test::Red, 12));
    // Soft: the rim is darker than the centre, and outside the square nothing.
    EXPECT_LT(pixelAtWorld(Vec2(40.5f, 32.0f)).r, 200);
    EXPECT_EQ(pixelAtWorld(Vec2(45.0f, 32.0f)), drawing_test::Black);
}

}  // namespace
}  // namespace engine
