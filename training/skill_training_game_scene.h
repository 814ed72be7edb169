#pragma once

#include <string>

#include "engine/scene.h"
#include "training/training_game_scene.h"

// The skill drill: a clean kick at goal. Only the centre goal zone is a
// success; a behind, a post, a boundary line, the ball off the screen or at
// rest is a fail.
class SkillTrainingGameScene : public TrainingGameScene {
public:
    static constexpr const char* LevelName = "skilltraining";
    static constexpr int TutorialIndex = 5;

    static SkillTrainingGameScene* create();
    // The engine scene holding the drill; the drill reads its own level file
    // whatever the name.
    static engine::Scene* createScene(const std::string& name);

    void runRecipe() override;
    // Ball on a post while playing: a fail.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // The boundary rule, then the goal zones.
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    // The resting-ball rule, then the ball off the screen.
    void checkGameStatus() override;

protected:
    SkillTrainingGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;
};
