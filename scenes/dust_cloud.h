#pragma once

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle_system.h"

// The cloud of dust over a tackle or a scuffle: slow smoke puffs of
// "smokeParticle.png" that swell and settle and turn slowly, forever, over
// everything else on the field.
namespace dust_cloud {

// Name of the cloud's node, for scripts.
inline constexpr const char* NodeName = "dust";
// The puffs' picture, prepared by the scene that raises a cloud when it is built.
inline constexpr const char* PictureName = "smokeParticle.png";

// Adds the cloud to `parent` at `position`, drawn `scale` times its design
// size (the scene's scaleDiagonal). A missing picture is logged by the
// texture cache and the puffs are drawn as soft dots.
engine::ParticleSystem* start(engine::Node* parent, engine::Vec2 position, float scale);

// How far from its centre the puffs of a cloud drawn at `scale` are sent,
// at their farthest, before it grows into a bigger fight.
float reach(float scale);

// The cloud grows into a bigger fight: it swells and shrinks faster, larger.
void growIntoBiggerFight(engine::ParticleSystem* cloud, float scale);

}  // namespace dust_cloud
