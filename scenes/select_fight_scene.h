#pragma once

#include <string>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "match/in_game_scene.h"

// A short decision: a player of each side run together and start a scuffle
// (a dust cloud), a second opponent runs in to join it, and the loose ball
// lies nearby. The user drags a teammate (the chooser) with a finger and has
// ten seconds, once the scuffle has started, to join the fight or to pick up
// the ball. The scene reads no level file: everything is placed at random.
// It ends once, with one status: StatusJoinedFight, StatusTookLooseBall or
// StatusChoiceTimeUp.
class SelectFightScene : public InGameScene {
public:
    // Name of the chooser's sprite, for scripts (the player the user steers).
    static constexpr const char* ChooserName = "user";
    // Seconds the user has to choose once the scuffle has started.
    static constexpr float ChoiceTime = 10.0f;

    // Where everything starts, in 320 x 480 design points.
    struct Placement {
        engine::Vec2 teammateFighter;
        engine::Vec2 opponentFighter;
        engine::Vec2 ball;
        engine::Vec2 joiner;
        engine::Vec2 chooser;
    };
    // Moves the whole placement in, as little as keeps the scuffle's dust
    // inside the window.
    void keepTheScuffleInside(Placement& p) const;
    // A placement at random from the C generator: the teammate fighter near
    // the right edge, the opponent fighter within reach of him, the ball, the
    // joiner and the chooser around him at 1.5, 2 and 1 times the reach, each
    // point inside the design space (the players 30 points below its top,
    // the ball 30 points in from its edges) and apart from the others. Every draw is bounded; after too many
    // misses a point is taken by a sweep of the turn.
    static Placement placeAtRandom();
    // The ball lies in this part of the design space.
    static engine::Rect ballBounds();

    static SelectFightScene* create();
    // The layer for `name` (the launcher passes "select_fight_scene").
    static engine::Node* createLayer(const std::string& name);

    bool init() override;
    void runRecipe() override;
    // One of "ground_1.png", "ground_2.png" or "ground_4.png" at random,
    // stretched over the window.
    void addGroundTexture() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // The fighters must meet for the choice, and with it the end, to come.
    bool everyPlayerMoves() const override { return true; }

    // Where the chooser's box, the fight's and the ball's lie now, in the
    // game node (empty boxes until the fight has begun).
    engine::Rect chooserBox() const;
    engine::Rect fightBox() const;
    engine::Rect ballBox() const;

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    Placement placement;
    // Where the two fighters meet, in screen points.
    engine::Vec2 fightPoint;
    // Frames in which both fighters stood still.
    int stoppedCount = 0;
    // The status to send.
    int result = 0;
    engine::ParticleSystem* dust = nullptr;
    // The finger, in the layer's coordinates.
    engine::Vec2 target;
    // The user is steering the chooser.
    bool selecting = false;
    bool timeUp = false;
    float barTime = ChoiceTime;
    FootyPlayer* teammateFighter = nullptr;
    FootyPlayer* opponentFighter = nullptr;
    FootyPlayer* joiner = nullptr;
    FootyPlayer* chooser = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    // The scene has sent its status; nothing more is decided.
    bool ended = false;

    SelectFightScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    void runAnimation();
    // Both fighters stood still this frame: the first time, the scuffle starts.
    void playerMoved();
    void addProgressBar();
    // The choice, once the scuffle has started and the user is not steering.
    void checkMoveStop();
    // Sends `status` to the host, once; the screen goes back 1.5 s later.
    void endScreen(int status);
    static void hide(FootyPlayer* player);
};
