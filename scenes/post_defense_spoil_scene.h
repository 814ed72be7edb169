#pragma once

#include <string>

#include "actors/footy_ball.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "match/in_game_scene.h"
#include "scenes/close_up_scene.h"

// The close-up of the fist or the hands meeting the ball, pushed over the
// scene whose player has reached it (the defensive spoil, the marking
// forward, the pace drills). The ball flies across the screen, spinning,
// between a floor and a ceiling it bounces off ever faster; the user taps
// its sweet spot. Unlike the kick close-up this one settles the attempt
// itself, once: a hit is a spoil or a mark, a tap elsewhere on the ball or a
// ball that escapes off the side is a failure. What that means is the
// scene underneath's to say (InGameScene::settleSpoilCloseUp: a match
// moment reports it, a drill counts its attempt), so every moment and drill
// pushes the same close-up.
class PostDefenseSpoilScene : public CloseUpScene {
public:
    // Where the close-up stands.
    enum Status {
        // The ball flies; a tap on it is judged.
        Flying = 0,
        // The sweet spot was tapped; the splash plays.
        Hit = 1,
        // The ball was tapped elsewhere, or escaped.
        Missed = 2,
        // The outcome is settled and shown.
        Shown = 3,
    };

    // Seconds the outcome shows before the close-up leaves.
    static constexpr float ResultPause = 1.5f;
    // Name of the ball's sprite, for scripts.
    static constexpr const char* BallName = "closeupBall";

    // The engine scene holding the close-up layer, built for `previousScene`
    // (not owned: it lies under the close-up for as long as this shows).
    // `moveKind` 0 sends the ball from the left to the right; any other value
    // mirrors it.
    static engine::Scene* createScene(SceneUnderCloseUp* previousScene, int moveKind);
    static PostDefenseSpoilScene* create();
    // Makes this close-up the one every match scene pushes when its user's
    // player reaches the ball; start-up calls it once.
    static void install();

    bool init() override;
    void runRecipe() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void addBallAtPoint(engine::Vec2 point);
    // Throws the ball up and across the screen.
    void moveBall();
    // Whether `point` lies inside the ball picture's box, as it is turned now.
    bool isTouchPositionInBallBox(engine::Vec2 point) const;
    // Whether `point` lies on the sweet spot: an ellipse a little ahead of
    // the ball's centre along its spin.
    bool isTouchPositionInSweetSpot(engine::Vec2 point) const;
    void addSplashAtPosition(engine::Vec2 point);
    // The splash is over: the tap's outcome is settled.
    void actionFlashDone();
    // A ball still flying that left the screen by a side is a failure.
    void checkBall();
    // The banner named `text` slides to the middle; status becomes Shown.
    void displayGameStateResult(const std::string& text);
    // Hands the screen back through the scene underneath, once; in a
    // tutorial the host hears finishTutorial first.
    void back();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    int status = Flying;
    float resultTimer = 0.0f;
    engine::RefPtr<FootyBall> ball;

    PostDefenseSpoilScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    // What the close-up does once the outcome has shown.
    enum class Leaving { Stay, Back, Pop };

    // The outcome, reported to the host or settled in the drill underneath.
    void settle(bool hit);
    void leave();

    Leaving leaving = Leaving::Stay;
    bool leftScene = false;
    bool handedBack = false;
};
