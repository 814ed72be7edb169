#pragma once

#include <string>

#include "engine/scene.h"
#include "scenes/contested_kick_scene.h"

// The user's side has the ball near its own goal and the user must clear it
// before the countdown runs out. A teammate who touches the ball afterwards
// completes the clearance; an opponent who gets to it shoots at the user's
// goal. When the countdown ends before the kick, the nearest opponent runs at
// the ball. An opposition goal or behind, or an opponent with the ball, is a
// failure. The level needs goal posts: the opponents aim at them.
class GoalDefenceScene : public ContestedKickScene {
public:
    static GoalDefenceScene* create();
    // The engine scene holding a goal-defence layer for the level file `name`
    // ("" picks "goal_defend").
    static engine::Scene* createScene(const std::string& name);

    // The match's sections, then the countdown's.
    static const LevelSections& levelSections();

    bool init() override;
    // The base level file, then "progressTime"; a level without goal posts is refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    // A teammate clears the ball upfield when near goal (or takes it); an
    // opponent shoots at the goal.
    void handleBall(FootyPlayer* player) override;
    void displayInstruction() override;

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    // A teammate has touched the ball: the clearance is done.
    bool teammateTouched = false;

    GoalDefenceScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    std::string defaultSceneName() const override { return "goal_defend"; }
    // Half of the teammates at random may catch; opponents never do.
    void dealCatching() override;
    void addSceneExtras() override;
    // The ball kicked and touched by a teammate: a pass.
    void checkPlayRules() override;
    // Just below the ball's shadow, on the goal side of it.
    engine::Vec2 chaseTarget() const override;

private:
    // An opponent reached the ball during the world step: the aim's arrow
    // goes once the step is over (its body cannot go while the world steps).
    bool aimToRemove = false;
    // Where a kick from `from` aims: `reach` points up the field (or down it,
    // towards the goal), along the line to a random point of the goal mouth.
    engine::Vec2 aimAlongGoalMouth(engine::Vec2 from, float reach, bool towardsGoal) const;
};
