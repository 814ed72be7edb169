/*
 * Moves one player after a finger. The touch calls record where the finger is and whether it is
 * down, and follow, run each frame, turns that record into running or standing, while touchEnded
 * halts the player itself without waiting for a frame. place and remove own the change of player.
 * With no player placed, the touch calls still update target and the flags, and the rest does
 * nothing or gives a neutral answer.
 */
#include "match/steered_player.h"

#include "match/in_game_scene.h"

FootyPlayer* SteeredPlayer::place(InGameScene& scene, engine::Vec2 designPoint) {
    remove(scene);
    player = scene.addUserSidePlayer(designPoint);
    if (!player) return nullptr;
    if (player->sprite) {
        player->sprite->setName(NodeName);
        // Taken from the sprite, not from designPoint: target is in the coordinates moveTo uses,
        // not in design points.
        target = player->sprite->getPosition();
    }
    InGameScene::markUserPlayer(player);
    touching = false;
    started = false;
    player->animate();
    return player;
}

void SteeredPlayer::remove(InGameScene& scene) {
    if (!player) return;
    if (player->sprite) player->sprite->setName("");
    // Sprite and shadow are reached through the player, so they are detached before discard gives
    // it up.
    GameArea2D::detach(player->sprite);
    GameArea2D::detach(player->shadow);
    scene.discard(player);
    player = nullptr;
    touching = false;
}

void SteeredPlayer::touchBegan(engine::Vec2 point) {
    target = point;
    touching = true;
    started = true;
    if (player) player->animate();
}

void SteeredPlayer::touchMoved(engine::Vec2 point, bool startsPlay) {
    target = point;
    touching = true;
    // A move never clears started; with startsPlay false it leaves the flag as it was.
    if (startsPlay) started = true;
}

void SteeredPlayer::touchEnded() {
    touching = false;
    if (!player) return;
    player->setNewState(PlayerState::Stop);
    player->stopAnimation();
    player->animate();
    if (player->body) player->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void SteeredPlayer::follow(bool playing) {
    if (!player) return;
    if (touching) {
        if (playing) {
            player->moveTo(target, 0.0f);
        } else if (player->state != PlayerState::Stop) {
            player->stop();
        }
    }
    if (player->state == PlayerState::Stop) player->stopSliding();
}

bool SteeredPlayer::isWithin(float distance, engine::Vec2 point) const {
    // False when there is no player or sprite; a distance exactly equal to the limit is also
    // outside.
    return player && player->sprite && player->sprite->getPosition().distance(point) < distance;
}

engine::Vec2 SteeredPlayer::position() const {
    return player && player->sprite ? player->sprite->getPosition() : engine::Vec2();
}
