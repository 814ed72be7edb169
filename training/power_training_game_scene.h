#pragma once

#include <string>

#include "actors/footy_player.h"
#include "engine/scene.h"
#include "training/catching_drill.h"

// The power drill: a kick at goal past the level's players. About half of
// them catch: a catcher waiting where the ball comes down takes it, and one
// it runs into holds it (a held ball rests: a fail). The others kick it on,
// a teammate between the goal posts, an opponent off the bottom edge.
class PowerTrainingGameScene : public CatchingDrill {
public:
    static constexpr const char* LevelName = "powertraining";
    static constexpr int TutorialIndex = 6;
    // Points from its target within which a player runs for the ball.
    static constexpr float ChaseReach = 5.0f;

    static PowerTrainingGameScene* create();
    // The engine scene holding the drill; the drill reads its own level file
    // whatever the name.
    static engine::Scene* createScene(const std::string& name);

    void runRecipe() override;
    // A post fails the attempt; a player the free ball touches takes or kicks it.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    void checkGameStatus() override;

protected:
    PowerTrainingGameScene() : CatchingDrill(3.0f) {}
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    // Every player runs for the ball.
    void runForBall(FootyPlayer* player) override;
    // Any of the waiting catchers, at random.
    FootyPlayer* chooseCatcher(const std::vector<FootyPlayer*>& candidates) override;
    // A catcher holds it; an opponent boots it off the bottom edge; a
    // teammate kicks it between the goal posts.
    void playWithBall(FootyPlayer* player) override;
    // Each player catches with even chance.
    void dealCatching() override;

private:
    // A point between the goal posts on the goal line.
    engine::Vec2 goalMouthTarget() const;
};
