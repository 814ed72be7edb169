#pragma once

#include <string>

#include "actors/footy_player.h"
#include "engine/scene.h"
#include "training/training_game_scene.h"

// The vision drill: a pass to a teammate among opponents. A teammate who
// gets the ball is a success; an opponent who catches it is a fail, one who
// cannot knocks it off the bottom edge. The opponents run for the ball; on a
// retried attempt each may catch with even chance.
class VisionTrainingGameScene : public TrainingGameScene {
public:
    static constexpr const char* LevelName = "visiontraining";
    static constexpr int TutorialIndex = 7;
    // Points from its target within which an opponent runs for the ball.
    static constexpr float ChaseReach = 90.0f;

    static VisionTrainingGameScene* create();
    // The engine scene holding the drill; the drill reads its own level file
    // whatever the name.
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    void step(float dt) override;
    // The free ball touched a player: handleBall.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // The resting-ball rule, the ball off the screen, then the catcher holding it.
    void checkGameStatus() override;
    // The next attempt: opponents catch with even chance.
    void retry() override;

    void movePlayers();
    // The catch at the landing point, to the waiting catcher nearest the ball.
    void identifyCatchingBallPlayers();
    void handleBall(FootyPlayer* player);

    // Not owned: one of `players`, until the next attempt.
    FootyPlayer* catcher = nullptr;

protected:
    VisionTrainingGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};
