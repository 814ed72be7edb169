#pragma once

#include <string>

#include "engine/scene.h"
#include "scenes/contested_kick_scene.h"

// The set kick: the ball waits on its spot, the user aims and kicks it, and
// the computer's players run to where it comes down and contest it. The level
// file decides whether it is a shot at goal or a pass; a teammate who takes a
// pass near goal shoots on. In arcade play each attempt ends in a miss or a
// success against three lives, and the next attempt follows.
class FreeKickScene : public ContestedKickScene {
public:
    static FreeKickScene* create();
    // The engine scene holding a free-kick layer for the level file `name`
    // ("" picks "arcade" in the host's arcade mode, else "goal").
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    // Reads the host's arcade flag, then sets up as every contested kick does.
    void runRecipe() override;
    void handleGameState() override;
    // The next attempt: the base's reset, then the opponents' catching dealt again.
    void reset() override;
    bool kickCloseUpVariesWithWind() const override { return true; }
    // Arcade: a close-up ball that falls untouched is the attempt's miss,
    // handled here once the close-up has popped; else the match's turnover.
    KickCloseUpExit settleKickCloseUpMiss() override;
    // The first tutorial text, beside the ball.
    void displayInstruction() override;
    void handleEndArcade();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    int lives = 0;
    float arcadeEndTimer = 0.0f;
    bool isArcade = false;

    FreeKickScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    std::string defaultSceneName() const override { return isArcade ? "arcade" : "goal"; }
    // About half of the opponents contest the ball; in a level with goals no
    // teammate catches.
    void dealCatching() override;
    // Arcade: the lives.
    void addSceneExtras() override;
};
