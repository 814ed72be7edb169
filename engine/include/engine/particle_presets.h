#pragma once

#include "engine/particle_system.h"

// The stock emitters the scenes start from and then adjust. The values were
// picked by looking at the drawn result on a 320 × 480 window.
namespace engine::particle_presets {

// Streaks falling slightly slanted, spread across a window's width.
inline constexpr ParticleConfig Rain = [] {
    ParticleConfig c;
    c.totalParticles = 600;
    c.emissionRate = 20.0f;
    c.life = 4.5f;
    c.lifeVariance = 0.0f;
    c.angle = -90.0f;
    c.angleVariance = 5.0f;
    c.speed = 130.0f;
    c.speedVariance = 30.0f;
    c.gravity = Vec2(10.0f, -10.0f);
    c.positionVariance = Vec2(160.0f, 0.0f);
    c.startSize = 4.0f;
    c.startSizeVariance = 2.0f;
    c.endSize = ParticleConfig::SizeSameAsStart;
    c.startColor = Color4F(0.7f, 0.8f, 1.0f, 1.0f);
    c.endColor = Color4F(0.7f, 0.8f, 1.0f, 0.5f);
    return c;
}();

// A blue swirl drawn in towards its centre.
inline constexpr ParticleConfig Galaxy = [] {
    ParticleConfig c;
    c.totalParticles = 200;
    c.emissionRate = 50.0f;
    c.life = 4.0f;
    c.lifeVariance = 1.0f;
    c.angle = 90.0f;
    c.angleVariance = 360.0f;
    c.speed = 60.0f;
    c.speedVariance = 10.0f;
    c.radialAcceleration = -80.0f;
    c.tangentialAcceleration = 80.0f;
    c.startSize = 37.0f;
    c.startSizeVariance = 10.0f;
    c.endSize = ParticleConfig::SizeSameAsStart;
    c.startColor = Color4F(0.12f, 0.25f, 0.76f, 1.0f);
    c.startColorVariance = Color4F(0.0f, 0.0f, 0.2f, 0.1f);
    c.endColor = Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    return c;
}();

// Grey puffs rising, growing and fading; in radius mode they circle 30 to 45 points out.
inline constexpr ParticleConfig Smoke = [] {
    ParticleConfig c;
    c.totalParticles = 200;
    c.emissionRate = 40.0f;
    c.life = 4.0f;
    c.lifeVariance = 1.0f;
    c.angle = 90.0f;
    c.angleVariance = 15.0f;
    c.speed = 25.0f;
    c.speedVariance = 10.0f;
    c.positionVariance = Vec2(20.0f, 0.0f);
    c.startSize = 60.0f;
    c.startSizeVariance = 10.0f;
    c.endSize = 90.0f;
    c.endSizeVariance = 10.0f;
    c.startColor = Color4F(0.8f, 0.8f, 0.8f, 1.0f);
    c.startColorVariance = Color4F(0.02f, 0.02f, 0.02f, 0.0f);
    c.endColor = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    c.startRadius = 30.0f;
    c.startRadiusVariance = 10.0f;
    c.endRadius = 45.0f;
    c.endRadiusVariance = 10.0f;
    return c;
}();

}  // namespace engine::particle_presets
