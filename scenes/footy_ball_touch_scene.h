#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "framework/game_object.h"
#include "match/in_game_scene.h"
#include "scenes/close_up_scene.h"

// The close-up of the boot meeting the ball, pushed over the scene whose kick
// it is. The ball drops from the top of the screen; a tap on it becomes the
// kick's touch point and, as the close-up pops, the scene underneath kicks.
// A ball that falls past the bottom untouched fails the kick, once.
class FootyBallTouchScene : public CloseUpScene {
public:
    // The engine scene holding the close-up layer, built for `previousScene`
    // (not owned: it lies under the close-up for as long as this shows).
    static engine::Scene* createScene(SceneUnderCloseUp* previousScene, int moveKind);
    static FootyBallTouchScene* create();
    // Makes this close-up the one every match scene pushes when an aimed
    // kick is released; start-up calls it once. Calling it again changes nothing.
    static void install();

    bool init() override;
    void runRecipe() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

    void addBallAtPoint(engine::Vec2 point);
    // Launches the ball up into the top wall, which turns it down the screen;
    // a left or right drop also drifts towards the middle.
    void moveBall();
    void addSplashAtPosition(engine::Vec2 point);
    // Whether `touch` lies inside the ellipse of the ball's picture.
    bool isTouchPositionInBallSprite(engine::Vec2 touch) const;
    // Hands the screen back through the scene underneath; in a tutorial the
    // host hears finishTutorial first.
    void back();

    // Name of the ball's sprite, for scripts.
    static constexpr const char* BallName = "closeupBall";

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The ball follows its body until it is struck or falls; a fall is a miss.
    void placeObject(GameObject& object) override;
    void stepScene(float dt) override;

    // The host's arcade flag, read as the close-up is built.
    bool isArcade = false;
    bool ballFell = false;
    engine::RefPtr<GameIsoObject> ball;
    int kickType = 0;

    FootyBallTouchScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    // The ball went past the bottom: the kick fails in the way the scene
    // underneath settles a miss (its settleKickCloseUpMiss).
    void settleFallenBall();
    // x of the drop's start point for moveKind.
    int startX() const;
};
