#pragma once

#include <string>

#include "engine/scene.h"
#include "scenes/contested_kick_scene.h"

// The set shot: the user's player has taken a mark and kicks at goal with
// nobody on the field to stop or take the kick. Through the goal zone it is
// a goal, through a behind zone or off a goal post a behind; off a behind
// post, off the field or short of the goal line the opposition has the ball.
class SetShotScene : public ContestedKickScene {
public:
    // The engine scene holding a set-shot layer for the level file `name`
    // ("" picks "setshot").
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    // The tutorial text, beside the ball.
    void displayInstruction() override;

protected:
    SetShotScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    std::string defaultSceneName() const override { return "setshot"; }
    // Nobody is there to catch.
    void dealCatching() override {}
};
