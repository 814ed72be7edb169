#pragma once

#include <string>
#include <vector>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "match/in_game_scene.h"

// The common base of the training drills. An attempt ends in a fail or a
// success that the drill writes into gameState; this base shows it (banner,
// sound, a life lost), retries a failed attempt in place up to twice, and at
// the end tells the host how many attempts failed: 0, 1 or 2 after a
// success, 3 after three fails. In a tutorial there are no lives, no retry
// and no report: the first outcome ends the tutorial and the scene.
class TrainingGameScene : public InGameScene {
public:
    // ---- the drill's game states, beside the match's Playing ----
    static constexpr int DrillFail = 99;
    static constexpr int DrillSuccess = 100;
    // The outcome has been shown.
    static constexpr int DrillFinished = 101;

    // The host's drill variants (getGameScene) the base acts on: the ball
    // starts at the first opponent's feet; a resting ball never fails.
    static constexpr int SceneBallAtFirstOpponent = 101;
    static constexpr int SceneRestingBallAllowed = 105;

    // A ball on the ground slower than this (design points a second, scaled
    // with the window's width like the kicks) is at rest: a rolling low kick
    // loses only 1 % of its speed a ground contact and would take minutes to
    // stop exactly.
    static constexpr float RestSpeed = 4.0f;
    // Frames at rest, added up over the attempt, that fail it: 2.5 s at 60 frames a second.
    static constexpr int RestFramesToFail = 150;
    // Seconds the outcome shows before the retry or the report.
    static constexpr float EndPause = 1.5f;
    // Attempts the user has, one a life.
    static constexpr int Attempts = 3;

    bool init() override;
    // The match set-up, then the lives display (not in a tutorial).
    void runRecipe() override;
    // Ball over a boundary line while playing: a fail. The match's turnover rule does not apply.
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    // The level file for the host's level; for the drill variant
    // SceneBallAtFirstOpponent the ball starts below the first opponent.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    // Turns a fail or success into banner, sound and lives, then DrillFinished.
    void handleGameState() override;
    // The next attempt after a fail: a fresh ball and players, the kick
    // controls armed again as the host wants them.
    void retry() override;
    // The resting-ball rule: RestFramesToFail frames at rest fail the attempt.
    void checkGameStatus() override;

    // ---- answers to the match's hooks ----
    // The kick menus come back after a reset where the drill has them.
    bool kickMenusAfterReset() const override { return showKickMenu; }
    // A ball that falls untouched in the kick close-up fails the attempt,
    // handled here once the close-up has popped.
    KickCloseUpExit settleKickCloseUpMiss() override { return handleAfterKickCloseUp(DrillFail); }
    // The spoil close-up over the drill: a hit is a success, reported at
    // once (not in a tutorial); a miss is a fail, retried underneath while
    // attempts are left (the close-up pops back), else the end: the report
    // of the failed attempts, or in a tutorial none, and the close-up hands
    // the screen back.
    SpoilCloseUpVerdict settleSpoilCloseUp(bool hit) override;
    int failedAttempts() const { return failedAttemptCount; }

    void playSound(const std::string& name);
    void finishTutorial();
    // The ball crossed `zone` of a drill at goal: the centre one is a
    // success, a side one a fail.
    void checkGoal(GameIsoObject* zone);

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The match frame, then the end pause: a retry or the report, once.
    void stepScene(float dt) override;

    int lastResult = 0;
    int lives = 0;
    bool tutorial = false;
    int failedAttemptCount = 0;
    float endPauseTimer = 0.0f;
    // Frames the ball has rested since the attempt began.
    int restFrames = 0;
    // The host has had the drill's report.
    bool reported = false;
    // The host's getGameScene answer, read with the level file.
    int hostSceneCode = 0;

    TrainingGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // A drill's set-up: kick menus, its own level file, this base, the
    // ball's touch area, and its tutorial text after `tutorialDelay`.
    void runKickingDrillRecipe(const std::string& levelName, int tutorialIndex, float tutorialDelay);
    // The ball struck a post while playing: a fail, with the post's sound.
    void failOnPost(GameObject* a, GameObject* b);
    // The ball passed over a goal zone: checkGoal.
    void checkGoalZoneCrossing(GameObject* a, GameObject* b);
    // The other object of a contact with the ball; null when neither is the ball.
    GameObject* otherThanBall(GameObject* a, GameObject* b) const;
    bool isPost(const GameObject* object) const;
    // Index of `object` among goalZones, -1 for none.
    int goalZoneIndex(const GameObject* object) const;
    bool ballAtRest() const;
    // The ball has left the screen: a fail.
    void checkBallOffScreen();
    // Where the ball lies on the ground, in screen points.
    engine::Vec2 ballGroundPoint() const;
    // `player` runs for the ball (its landing point while it flies) if within `reach` points.
    void chaseBall(FootyPlayer* player, float reach);
    // While the ball flies and its ground point is within `radius` of the
    // landing point: the catchers waiting for it, in player order.
    std::vector<FootyPlayer*> catchersWaitingForLanding(float radius) const;
    // A random point on the bottom edge of the screen: where an opponent boots the ball.
    engine::Vec2 bottomEdgeTarget() const;

private:
    // The end of an outcome in a tutorial: the host hears finishTutorial and gets the screen back.
    void endTutorialAfterPause();
    // A failed attempt may be tried again: fewer than Attempts - 1 have failed before it.
    bool attemptLeftAfterFail() const;
    // The failed attempts to the host, once (the last fail counted).
    void report();
    void reportAndLeave();
    void rearmKickControls();
};
