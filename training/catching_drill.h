#pragma once

#include <vector>

#include "actors/footy_player.h"
#include "training/training_game_scene.h"
#include "framework/physics_world.h"

// A kicking drill whose players run for the kicked ball and may catch it:
// the power and the vision drills. The base runs the players, picks the
// catcher among those waiting where the ball comes down, and stops the free
// ball at the player it touches; a drill says how each player runs, which
// waiting catcher takes the ball, what a touched player does with it, and
// who may catch on a retried attempt.
class CatchingDrill : public TrainingGameScene {
public:
    bool init() override;
    // The next attempt, with catching dealt anew.
    void retry() override;

    // Each player runs for the ball while playing; all stop once it is decided.
    void movePlayers();
    // The catch at the landing point: while no one has it, a catcher waiting
    // within the landing radius takes it and the others' contest is settled.
    void identifyCatchingBallPlayers();
    // The free ball touched `player`: it stops there, and the drill plays on.
    void handleBall(FootyPlayer* player);

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // Not owned: one of `players`, until the next attempt.
    FootyPlayer* catcher = nullptr;

    // `landingRadius`: design points (scaled with the window's diagonal)
    // from the landing point within which a waiting catcher takes the ball.
    explicit CatchingDrill(float landingRadius) : landingRadius_(landingRadius) {}

    // The free ball touched a player other than the ball's holder while playing: handleBall.
    void takeFreeBall(GameObject* a, GameObject* b);

    // ---- what each drill decides ----
    virtual void runForBall(FootyPlayer* player) = 0;
    virtual FootyPlayer* chooseCatcher(const std::vector<FootyPlayer*>& candidates) = 0;
    // The ball stopped at `player`, who catches, kicks or passes it.
    virtual void playWithBall(FootyPlayer* player) = 0;
    // Who may catch on a retried attempt.
    virtual void dealCatching() = 0;

private:
    float landingRadius_;
};
