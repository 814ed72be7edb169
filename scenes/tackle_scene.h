#pragma once

#include <string>
#include <vector>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "match/in_game_scene.h"
#include "match/steered_scene.h"

// The user defends: an opposing carrier stands by a loose ball, a second
// opponent (the receiver) runs for the user's end of the screen, and the
// user steers one tackler with a finger. The tackler reaching the ball, held
// or loose, is a tackle (TackleSuccess); the receiver bouncing the ball over
// the limit line near the bottom of the screen fails (FailToDefendAlt); the
// ball off the screen is a Turnover. Nothing moves before the first touch;
// the carrier passes to the receiver once the tackler comes near him.
class TackleScene : public SteeredScene<InGameScene> {
public:
    // Name of the limit line's sprite, for scripts.
    static constexpr const char* LimitLineName = "limitLine";
    // The carrier passes once the tackler is this near him, in screen points.
    static constexpr float PassDistance = 150.0f;

    // The level file's sections: the match's, then the tackler's start.
    static const LevelSections& levelSections();

    static TackleScene* create();
    // The engine scene holding the scene for the level file `name` ("" picks "tackle").
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    // The match's level file, then "player"; a level with fewer than two
    // opponents (a carrier and a receiver) is refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // The ball bounced by a running opponent stays low; otherwise the match's bounce.
    void handleCollisionWithGroundWithObj(GameObject* object) override;

    void initGame() override;
    // The ball off the screen, then the receiver bouncing it over the limit
    // line (which wins when both hold in one frame).
    void check();
    void controlPlayer();
    void movePlayers();
    // The carrier's pass to the receiver.
    void passBall();
    void addPassingBallSign(FootyPlayer* player);
    // The line the receiver must not carry the ball over, from `from` to `to`.
    void drawLimitLine(engine::Vec2 from, engine::Vec2 to);
    // The ball touched `player`: the tackler tackles; an opponent bounces
    // the ball on, or stops once the tackle is laid.
    void handleBall(FootyPlayer* player);
    // The tackle, while play runs: the opponents stop, the dust rises where
    // the ball is and the tackle is the result. (A touch of the ball after a
    // result changes nothing.)
    void handleTackle();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    // Not owned: opponents from `players`.
    FootyPlayer* receiver = nullptr;
    // Cleared once he has passed.
    FootyPlayer* carrier = nullptr;
    std::vector<FootyPlayer*> opponents;
    engine::ParticleSystem* dust = nullptr;
    engine::Sprite* limitLine = nullptr;
    // An opponent runs with the ball, bouncing it.
    bool bouncing = false;
    bool passed = false;
    // Screen points above the bottom of the screen: 100 to 149.
    float limitY = 0.0f;
    bool tackled = false;

    TackleScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    bool isOpponent(const FootyPlayer* player) const;
    static void hide(GameIsoObject* object);
};
