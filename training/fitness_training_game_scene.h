#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "match/steered_player.h"
#include "training/training_game_scene.h"

// The fitness drill: no ball, one runner steered by the finger through a
// course of gates (two cones joined by a line) before the time bar empties.
// Crossing a gate's line passes it, in any order and either way; every gate
// passed is a success; a cone touched or the time running out with gates
// left is a fail.
class FitnessTrainingGameScene : public TrainingGameScene {
public:
    static constexpr const char* LevelName = "fitnesstraining";
    static constexpr int TutorialIndex = 8;
    // Name of each gate's line sprite, for scripts: "gate1", "gate2", ... in level order.
    static constexpr const char* GateNamePrefix = "gate";

    // The level file's sections: the match's, then the gates' two ends, the
    // runner's start and the seconds on the time bar.
    static const LevelSections& levelSections();

    static FitnessTrainingGameScene* create();
    // The engine scene holding the drill; the drill reads its own level file
    // whatever the name.
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    // The training base's reading, then the course; a course without a gate
    // or whose two cone lists differ in length is refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    // A player touching a cone while playing: a fail.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // A player over a gate's line (a Z miss: the line has no height): the gate is passed.
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    // The next attempt: the whole course, a new runner and a full time bar.
    void retry() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // The runner, the course and the time bar; the ball is not shown.
    void initGame();
    void addCones();
    GameIsoObject* addConeAtPosition(engine::Vec2 point);
    engine::Sprite* drawDashedLine(engine::Vec2 from, engine::Vec2 to);
    void addProgressBar();
    // The time is up: a fail while gates are left.
    void progressBarFinished();
    void playerPassingThroughZone(GameObject* zone);
    using InGameScene::displayInstruction;
    // The fitness tutorial text, beside the runner.
    void displayInstruction();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    // The level's gates, in 320 x 480 design points: one end and the other.
    std::vector<engine::Vec2> gateStarts;
    std::vector<engine::Vec2> gateEnds;
    engine::Vec2 runnerStart;
    float limitTime = 0.0f;
    SteeredPlayer steered;
    // Two a gate, in gate order.
    std::vector<GameIsoObject*> cones;
    // One a gate not yet passed, index-aligned with `lines`.
    std::vector<GameIsoObject*> detectZones;
    std::vector<engine::Sprite*> lines;
    engine::ProgressTimer* progressBar = nullptr;

    FitnessTrainingGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    // Takes every cone, gate line and zone, the runner and the time bar away.
    void removeCourse();
    bool isCone(const GameObject* object) const;
};
