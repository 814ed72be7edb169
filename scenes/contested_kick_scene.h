#pragma once

#include <string>
#include <vector>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "engine/sprite.h"
#include "match/in_game_scene.h"
#include "match/level_file_reader.h"

// A match moment whose kick the computer's players chase and contest: they
// run to where the ball comes down, the one nearest takes the mark, a
// teammate may shoot on, and the ball crossing the goal zones or striking the
// posts ends the play. The moments differ in the numbers and codes of
// `ContestRules` and in the few operations they override; this class is
// what they share.
class ContestedKickScene : public InGameScene {
public:
    // How far a player runs for the ball: farther from his target he stands.
    struct RunRange {
        float beforeOwnKick = 0.0f;
        // Once the player has kicked the ball himself.
        float afterOwnKick = 0.0f;
    };

    // What one moment sets differently, before set-up.
    struct ContestRules {
        // The results of the ball crossing the centre and the side goal zones.
        int goalZoneState = Goal;
        int behindZoneState = Behind;
        // The results of the ball striking a goal post and a behind post.
        int goalPostState = Behind;
        int behindPostState = Behind;
        // The results of play ending with a teammate or an opponent holding
        // the ball, and with the ball off the screen.
        int teammateHoldsState = Pass;
        int opponentHoldsState = Turnover;
        int offScreenState = Turnover;
        // Once a result is in, a post still sounds and a player touching the
        // ball still acts (the result stays).
        bool contactsAfterResult = true;
        // Where the kick's distance is measured when a player touches the
        // ball: at the player, or at the ball.
        bool distanceAtPlayer = false;
        // Where it is measured when the ball crosses a goal zone: at the
        // nearer goal post, or at the ball.
        bool goalDistanceAtPost = false;
        // The players stand still until the user's kick (else those in range
        // run at the loose ball).
        bool playersWaitForKick = false;
        // Each player's target around the landing point lies up to this far
        // off it, in screen points, at random.
        engine::Vec2 dropSpread{15.0f, 15.0f};
        // A player farther than this from the ball is made 24 high, so a high
        // ball sails over him.
        float nearBall = 20.0f;
        RunRange teammateRange;
        RunRange opponentRange;
        // The contest at the landing point goes to the candidate nearest the
        // landing point, or nearest the ball's shadow.
        bool catcherNearestLanding = true;
        // The passing sign over each teammate: its scale and its offset from
        // the player's position.
        float passingSignScale = 1.0f;
        engine::Vec2 passingSignOffset;
        // The tutorial text and its box beside the ball.
        float tutorialDelay = 0.25f;
    };

    void runRecipe() override;
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    void checkGameStatus() override;
    // The next attempt: nobody holds or chases the ball, nothing is kicked yet.
    void reset() override;
    // The user's kick begins: from now on its distance can be measured.
    void openKickCloseUp(int moveKind) override;

    void addPassingBallSign(FootyPlayer* player);
    // The ball touched `player`: a catch, a teammate's shot or take, or an
    // opponent booting it off the bottom of the screen.
    virtual void handleBall(FootyPlayer* player);
    void movePlayers();
    // The contest at the landing point, once the ball is nearly down.
    void identifyCatchingBallPlayers();
    // The ball crossed `zone`: the centre or a side zone.
    void checkGoal(GameIsoObject* zone);
    using InGameScene::displayInstruction;
    // The scene's tutorial text, beside the ball.
    virtual void displayInstruction() = 0;
    // The countdown bar at the bottom left; when it is empty, timeUp.
    void addProgressBar();
    void progressBarFinish();

    // The countdown's section: "progressTime", "time N", seconds. A level
    // without it plays with no time at all (the chase starts at once), with a
    // warning.
    static constexpr LevelSection ProgressTime{"progressTime", "time", LevelEntryType::Float, LevelEntryNeed::Expected,
                                               true, 0.0, 3600.0};

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    ContestRules rules;
    // Not owned: one of `players`.
    FootyPlayer* catchingPlayer = nullptr;
    // On the game node until they fade at the kick.
    std::vector<engine::Sprite*> passingBallSigns;
    // The opponents, in `players` order (scenes with a countdown).
    std::vector<FootyPlayer*> opponents;
    // Not owned: the opponent sent at the loose ball when time is up.
    FootyPlayer* chasingOpponent = nullptr;
    bool timeUp = false;
    // The user has let go of an aimed kick.
    bool userKicked = false;
    // Seconds of the countdown.
    float progressTime = 0.0f;

    ContestedKickScene() = default;

    // The level file's name when the launcher gave none.
    virtual std::string defaultSceneName() const = 0;
    // Which players may catch the ball; called at set-up.
    virtual void dealCatching() = 0;
    // What the moment adds once the field, players and signs are up.
    virtual void addSceneExtras() {}
    // Rules of the moment checked after the ball-off-screen rule and before
    // the ball-holder rule (both of the same frame override it).
    virtual void checkPlayRules() {}
    // Where the opponent sent at the loose ball runs: the ball itself.
    virtual engine::Vec2 chaseTarget() const { return positionOf(ball); }

    // Reads `ProgressTime` for the level from the level file name.extension.
    void readProgressTime(const std::string& name, const std::string& extension);
    // `player` kicks the ball towards a screen point (the match's kickBallFrom);
    // the ball is then no longer the user's to aim.
    void takeKick(FootyPlayer* player, engine::Vec2 target);
    // `player` takes the ball on contact.
    void catchBallOnContact(FootyPlayer* player);
    // The kick's distance to `point`, once per kick and only once the user has kicked.
    void recordDistanceAt(engine::Vec2 point);
    // Where a touch of `player` measures the kick.
    engine::Vec2 touchDistancePoint(const FootyPlayer* player) const;
    int zoneIndex(const GameObject* object) const;
    bool isPost(const GameObject* object) const;
    bool isBehindPost(const GameObject* object) const;
    // The midpoint of the two goal posts.
    engine::Vec2 goalCentre() const;
    static engine::Vec2 positionOf(const GameObject* object);

private:
    // After the countdown, before the kick: the nearest opponent runs at the
    // ball; nobody else gets an order.
    void chaseLooseBall();
    // Where a teammate near goal aims: between the goal posts' sight lines,
    // beyond the goal line.
    engine::Vec2 shotTargetFrom(engine::Vec2 from, float distanceToGoal) const;
    // Where `player` runs this frame.
    engine::Vec2 runTarget(FootyPlayer* player);
    void fadePassingSigns();
};
