#pragma once

#include <string>
#include <vector>

#include "actors/footy_player.h"
#include "engine/scene.h"
#include "training/runner_drill_scene.h"

// The pace drill: a race for a loose ball. One second after the first touch
// the first opponent of the level (the passer, who never runs) sends the
// ball towards one of the others, who chase it as it flies and lands. The
// runner reaching it first pushes the spoil close-up, which settles the
// attempt; a chaser reaching it first, or the ball off the screen, fails it.
class PaceTrainingGameScene : public RunnerDrillScene {
public:
    static constexpr int TutorialIndex = 4;
    static constexpr float PassDelay = 1.0f;

    // The level file's sections: the match's, then the runner's start. The
    // level needs two opponents: the passer and one chaser at least.
    static const LevelSections& levelSections();

    static PaceTrainingGameScene* create();
    // The engine scene holding the drill; it plays on "pacetraining" whatever the name.
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    // The runner's start, and a level with fewer than two opponents refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;

    float passDelay() const override { return PassDelay; }
    void passBall() override;
    void movePlayers() override;
    void handleBall(FootyPlayer* player) override;
    // The runner, the chasers, and no catcher.
    void initGame() override;

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // Not owned: the level's opponents but the first, in `players` order.
    std::vector<FootyPlayer*> chasers;
    // Not owned: the chaser that took the ball in this attempt.
    FootyPlayer* catcher = nullptr;

    PaceTrainingGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    bool isChaser(const FootyPlayer* player) const;
};
