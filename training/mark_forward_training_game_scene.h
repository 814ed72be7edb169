#pragma once

#include <string>

#include "actors/footy_player.h"
#include "engine/scene.h"
#include "match/marked_kick.h"
#include "training/runner_drill_scene.h"

// The mark-forward drill, on the pace drill's level file: a cross marks
// where a kick will come down; two seconds after the first touch the ball
// is kicked there and the opponent nearest it chases it while the others
// stand. The runner reaching the ball in the air pushes the spoil close-up,
// which settles the attempt; the ball touching the ground, an opponent
// getting to it first, or the ball off the screen fails it.
class MarkForwardTrainingGameScene : public RunnerDrillScene {
public:
    static constexpr float PassDelay = 2.0f;

    // The level file's sections: the match's, the runner's start, then the
    // points the kick may come down on (at least one).
    static const LevelSections& levelSections();

    static MarkForwardTrainingGameScene* create();
    // The engine scene holding the drill; it plays on "pacetraining" whatever the name.
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    // The runner's start, then "drop positions"; a level without one is refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    // The ball came down unmarked: a fail.
    void handleCollisionWithGroundWithObj(GameObject* object) override;
    // A finger lifted near the landing point: the runner waits there for the ball.
    void onTouchEnded(engine::Touch* touch) override;

    float passDelay() const override { return PassDelay; }
    void passBall() override;
    void movePlayers() override;
    void handleBall(FootyPlayer* player) override;
    // The runner, the opponents, a new drop point and its cross.
    void initGame() override;
    // Also: the runner near the ball's shadow goes up for it.
    void controlPlayer() override;

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The kick, its cross, its drop points and the opponents who chase it.
    MarkedKick markedKick;

    MarkForwardTrainingGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};
