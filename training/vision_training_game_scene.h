#pragma once

#include <string>

#include "actors/footy_player.h"
#include "engine/scene.h"
#include "training/catching_drill.h"

// The vision drill: a pass to a teammate among opponents. A teammate who
// gets the ball is a success; an opponent who catches it is a fail, one who
// cannot knocks it off the bottom edge. The opponents run for the ball; on a
// retried attempt each may catch with even chance.
class VisionTrainingGameScene : public CatchingDrill {
public:
    static constexpr const char* LevelName = "visiontraining";
    static constexpr int TutorialIndex = 7;
    // Points from its target within which an opponent runs for the ball.
    static constexpr float ChaseReach = 90.0f;

    static VisionTrainingGameScene* create();
    // The engine scene holding the drill; the drill reads its own level file
    // whatever the name.
    static engine::Scene* createScene(const std::string& name);

    void runRecipe() override;
    // The free ball touched a player: handleBall.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // The resting-ball rule, the ball off the screen, then the catcher holding it.
    void checkGameStatus() override;

protected:
    VisionTrainingGameScene() : CatchingDrill(20.0f) {}
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    // The teammates wait; the opponents run for the ball.
    void runForBall(FootyPlayer* player) override;
    // The waiting catcher nearest the ball.
    FootyPlayer* chooseCatcher(const std::vector<FootyPlayer*>& candidates) override;
    // A teammate, or an opponent who can catch, takes it, deciding the
    // attempt; another opponent boots it off the bottom edge.
    void playWithBall(FootyPlayer* player) override;
    // The teammates catch; each opponent with even chance.
    void dealCatching() override;
};
