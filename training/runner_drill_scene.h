#pragma once

#include <string>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "match/steered_scene.h"
#include "training/training_game_scene.h"

// The drills in which the user runs for a kicked ball (the pace and the
// mark-forward drills): one runner steered by the finger, nothing moving
// before the first touch, the ball sent `passDelay` seconds after it, and
// the spoil close-up, pushed when the runner reaches the ball, settling the
// attempt. Both play on the level file "pacetraining". The ball off the
// screen while in play is a fail.
class RunnerDrillScene : public SteeredScene<TrainingGameScene> {
public:
    static constexpr const char* LevelName = "pacetraining";

    // The training base's reading, then the runner's start ("player").
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    // The match's contact rule, then a ball reaching a player: handleBall.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // The next attempt: a new runner, the drill's own state dealt again.
    void retry() override;

    // ---- what each drill answers ----
    // Seconds from the first touch to the kick.
    virtual float passDelay() const = 0;
    // Sends the ball.
    virtual void passBall() = 0;
    // The level's players, once the first touch has come.
    virtual void movePlayers() = 0;
    // The ball reached `player`.
    virtual void handleBall(FootyPlayer* player) = 0;
    // The runner in place and the attempt's own state; the base places the runner.
    void initGame() override;
    // The runner follows the finger while the play is open.
    virtual void controlPlayer();

    // The ball off the screen while in play: a fail.
    void check();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    // Seconds since the first touch, up to passDelay.
    float elapsed = 0.0f;
    bool passed = false;

    RunnerDrillScene() = default;

    // The drill's set-up on the shared level file; the tutorial text `index`
    // beside the runner after 0.25 s, or none for a negative index.
    void runRunnerDrillRecipe(int tutorialIndex);
    bool moveStartsPlay() const override { return true; }
    // The training base has asked the host already.
    bool playsTutorial() const override { return tutorial; }
    bool isRunner(const FootyPlayer* player) const { return player && player == steered.player; }
};
