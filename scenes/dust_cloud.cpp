/*
 * Builds a looping smoke effect from the engine's smoke preset, tells callers how far its puffs
 * spread, and can swap its gentle pulse for a stronger one.
 */
#include "scenes/dust_cloud.h"

#include <algorithm>

#include "engine/action_interval.h"
#include "engine/particle_presets.h"

namespace dust_cloud {

namespace {

constexpr int ZOrder = 1000;
// The cloud swells to this much of its size and back, for ever.
constexpr float Swell = 1.2f;

}  // namespace

engine::ParticleSystem* start(engine::Node* parent, engine::Vec2 position, float scale) {
    if (!parent) return nullptr;
    engine::ParticleConfig config = engine::particle_presets::Smoke;
    config.life = 1.0f;
    config.duration = engine::ParticleConfig::DurationForever;
    config.emissionRate = 3.0f;
    config.mode = engine::EmitterMode::Radius;
    config.rotatePerSecond = 20.0f;
    config.endColor = engine::Color4F(1.0f, 1.0f, 1.0f, 0.5f);
    engine::ParticleSystem* cloud = engine::ParticleSystem::create(config);
    if (!cloud) return nullptr;
    cloud->setTexture(PictureName);
    cloud->setName(NodeName);
    cloud->setPosition(position);
    cloud->setScale(scale);
    parent->addChild(cloud, ZOrder);
    // One pulse lasts two seconds, 1.2 s up and 0.8 s down, and it runs alongside the turn of 3
    // degrees every 0.1 s.
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.2f, scale * Swell), engine::ScaleTo::create(0.8f, scale))));
    cloud->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 3.0f)));
    return cloud;
}

float reach(float scale) {
    // start() leaves the preset's radii alone, so reading them here matches the running cloud;
    // radii changed there must be changed here too.
    const engine::ParticleConfig& c = engine::particle_presets::Smoke;
    return std::max(c.startRadius + c.startRadiusVariance, c.endRadius + c.endRadiusVariance) * scale * Swell;
}

void growIntoBiggerFight(engine::ParticleSystem* cloud, float scale) {
    if (!cloud) return;
    // The old pulse has to stop first, or two loops would both set the scale; the slow turn stops
    // with it.
    cloud->stopAllActions();
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.4f, scale * 1.3f), engine::ScaleTo::create(0.4f, scale * 1.1f))));
}

}  // namespace dust_cloud
