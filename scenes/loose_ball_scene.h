#pragma once

#include <string>

#include "engine/scene.h"
#include "scenes/contested_kick_scene.h"

// The ball lies loose on the ground and the user must kick it before the
// countdown bar runs out. Players near the ball close in on it at once; when
// the countdown is over the nearest opponent runs straight at it and takes it
// if the user has not kicked. After the kick the play runs as a free kick's:
// players run to the landing point and contest it, a teammate near goal
// shoots on. There is no arcade mode.
class LooseBallScene : public ContestedKickScene {
public:
    static LooseBallScene* create();
    // The engine scene holding a loose-ball layer for the level file `name`
    // ("" picks "nogoal").
    static engine::Scene* createScene(const std::string& name);

    // The match's sections, then the countdown's.
    static const LevelSections& levelSections();

    bool init() override;
    // The base level file, then the countdown's "progressTime".
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    bool kickCloseUpVariesWithWind() const override { return true; }
    void displayInstruction() override;

protected:
    LooseBallScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    std::string defaultSceneName() const override { return "nogoal"; }
    // Teammates catch only where there are no goals; every opponent contests.
    void dealCatching() override;
    void addSceneExtras() override;
};
