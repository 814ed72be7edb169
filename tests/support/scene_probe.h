#pragma once

#include <utility>

// The tests' view of a scene's state: read and write access, by name, to
// what a match scene, drill or close-up keeps to itself, and calls of the
// base's own steps, for the checks and set-ups a play through the harness
// cannot reach. Each of those classes names SceneProbe its friend;
// probe(scene) makes one over a pointer or a reference, and an accessor
// serves every scene that keeps that field:
//
//     EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing);
//     probe(scene).wind() = 3;
//     probe(scene).reset();

// A forwarder to the scene's own function `name`, whatever its arguments.
#define SCENE_PROBE_CALL(name)                                 \
    template <class... Args>                                   \
    decltype(auto) name(Args&&... args) const {                \
        return scene_.name(std::forward<Args>(args)...);       \
    }

template <class Scene>
class SceneProbe {
public:
    explicit SceneProbe(Scene& scene) : scene_(scene) {}

    // ---- the match base: its own steps, for tests that drive one at a time ----
    SCENE_PROBE_CALL(getInfoFromFile)
    SCENE_PROBE_CALL(displayGameStateResult)
    SCENE_PROBE_CALL(handleCollisionWithGroundWithObj)
    SCENE_PROBE_CALL(setGameSceneState)
    SCENE_PROBE_CALL(openSpoilCloseUp)
    SCENE_PROBE_CALL(reset)
    SCENE_PROBE_CALL(removeArrow)
    SCENE_PROBE_CALL(moveBall)
    SCENE_PROBE_CALL(addSignAtPoint)
    SCENE_PROBE_CALL(lobBallTo)
    SCENE_PROBE_CALL(playerCatchBallWithBehavior)
    SCENE_PROBE_CALL(getDistanceBallFly)
    SCENE_PROBE_CALL(back)
    SCENE_PROBE_CALL(addHUDLayer)
    SCENE_PROBE_CALL(addLife)
    SCENE_PROBE_CALL(removeLife)
    SCENE_PROBE_CALL(displayInstruction)
    SCENE_PROBE_CALL(isSpriteInGameNode)
    SCENE_PROBE_CALL(postPositions)
    SCENE_PROBE_CALL(droppuntButtonPressed)
    SCENE_PROBE_CALL(snapkickButtonPressed)
    SCENE_PROBE_CALL(torpedoButtonPressed)
    SCENE_PROBE_CALL(setBallTouchPostion)
    SCENE_PROBE_CALL(setInteractiveObject)
    SCENE_PROBE_CALL(refreshWind)
    SCENE_PROBE_CALL(identifyBallDropPosition)
    SCENE_PROBE_CALL(renewFlightBody)

    // ---- the match base: level file and field ----
    auto& sceneName() const { return scene_.sceneName; }
    auto& teammatePositions() const { return scene_.teammatePositions; }
    auto& opponentPositions() const { return scene_.opponentPositions; }
    auto& ballStartPosition() const { return scene_.ballStartPosition; }
    auto& haveGoal() const { return scene_.haveGoal; }
    auto& groundImageName() const { return scene_.groundImageName; }
    auto& wind() const { return scene_.wind; }
    auto& fieldMeters() const { return scene_.fieldMeters; }
    auto& metersPerPixel() const { return scene_.metersPerPixel; }
    auto& crowdHeight() const { return scene_.crowdHeight; }
    auto& groundScaleX() const { return scene_.groundScaleX; }
    auto& groundScaleY() const { return scene_.groundScaleY; }
    auto& windSprite() const { return scene_.windSprite; }
    auto& windLabel() const { return scene_.windLabel; }
    auto& posts() const { return scene_.posts; }
    auto& behindPosts() const { return scene_.behindPosts; }
    auto& goalZones() const { return scene_.goalZones; }
    auto& boundaryLines() const { return scene_.boundaryLines; }
    auto& levelFileRefused() const { return scene_.levelFileRefused; }
    auto& groundSprite() const { return scene_.groundSprite; }
    auto& crowdSprite() const { return scene_.crowdSprite; }
    auto& crowdBackground() const { return scene_.crowdBackground; }

    // ---- the match base: players and umpire ----
    auto& players() const { return scene_.players; }
    auto& umpire() const { return scene_.umpire; }
    auto& goalZoneHit() const { return scene_.goalZoneHit; }

    // ---- the match base: kick controls and aiming ----
    auto& snapKickMenu() const { return scene_.snapKickMenu; }
    auto& dropPuntMenu() const { return scene_.dropPuntMenu; }
    auto& torpedoMenu() const { return scene_.torpedoMenu; }
    auto& changeKickItem() const { return scene_.changeKickItem; }
    auto& changeKickMenu() const { return scene_.changeKickMenu; }
    auto& isAiming() const { return scene_.isAiming; }
    auto& arrow() const { return scene_.arrow; }
    auto& arrowLength() const { return scene_.arrowLength; }
    auto& swipePosition() const { return scene_.swipePosition; }
    auto& aimPredictions() const { return scene_.aimPredictions; }
    auto& kickPower() const { return scene_.kickPower; }
    auto& ballTouchPosition() const { return scene_.ballTouchPosition; }
    auto& interactiveObject() const { return scene_.interactiveObject; }
    auto& kickStartPosition() const { return scene_.kickStartPosition; }
    auto& distanceRecorded() const { return scene_.distanceRecorded; }
    auto& kickDistance() const { return scene_.kickDistance; }
    auto& windForce() const { return scene_.windForce; }
    auto& snapVector() const { return scene_.snapVector; }

    // ---- the match base: ball flight, landing and catching ----
    auto& ball() const { return scene_.ball; }
    auto& predictionBall() const { return scene_.predictionBall; }
    auto& ballDropPosition() const { return scene_.ballDropPosition; }
    auto& dropSign() const { return scene_.dropSign; }
    auto& landingMarked() const { return scene_.landingMarked; }
    auto& ballStreak() const { return scene_.ballStreak; }

    // ---- the match base: frame step and game state ----
    auto& gameState() const { return scene_.gameState; }
    auto& tutorialFinished() const { return scene_.tutorialFinished; }
    auto& exiting() const { return scene_.exiting; }
    auto& showKickMenu() const { return scene_.showKickMenu; }
    auto& passedToTeammate() const { return scene_.passedToTeammate; }
    auto& resultBox() const { return scene_.resultBox; }
    auto& spoilCloseUpOpened() const { return scene_.spoilCloseUpOpened; }

    // ---- the match base: heads-up display ----
    auto& hudBar() const { return scene_.hudBar; }
    auto& lifeStars() const { return scene_.lifeStars; }

    // ---- CatchingDrill, PaceTrainingGameScene ----
    auto& catcher() const { return scene_.catcher; }

    // ---- CloseUpScene ----
    auto& previousScene() const { return scene_.previousScene; }
    auto& splash() const { return scene_.splash; }
    auto& touched() const { return scene_.touched; }

    // ---- ContestedKickScene ----
    auto& catchingPlayer() const { return scene_.catchingPlayer; }
    auto& chasingOpponent() const { return scene_.chasingOpponent; }
    auto& passingBallSigns() const { return scene_.passingBallSigns; }

    // ---- ContestedKickScene, DefenseSpoilScene, TackleScene ----
    auto& opponents() const { return scene_.opponents; }

    // ---- DefenseSpoilScene ----
    auto& ballCarrier() const { return scene_.ballCarrier; }
    auto& passingBallSign() const { return scene_.passingBallSign; }
    auto& signHops() const { return scene_.signHops; }

    // ---- DefenseSpoilScene, MarkingForwardScene ----
    auto& ballPassed() const { return scene_.ballPassed; }

    // ---- DefenseSpoilScene, TackleScene ----
    auto& receiver() const { return scene_.receiver; }

    // ---- FitnessTrainingGameScene ----
    auto& cones() const { return scene_.cones; }
    auto& detectZones() const { return scene_.detectZones; }
    auto& gateEnds() const { return scene_.gateEnds; }
    auto& gateStarts() const { return scene_.gateStarts; }
    auto& lines() const { return scene_.lines; }

    // ---- FootyBallTouchScene ----
    auto& ballFell() const { return scene_.ballFell; }
    auto& kickType() const { return scene_.kickType; }

    // ---- FreeKickScene ----
    auto& isArcade() const { return scene_.isArcade; }

    // ---- FreeKickScene, TrainingGameScene ----
    auto& lives() const { return scene_.lives; }

    // ---- GoalDefenceScene ----
    auto& teammateTouched() const { return scene_.teammateTouched; }

    // ---- MarkForwardTrainingGameScene, MarkingForwardScene ----
    auto& markedKick() const { return scene_.markedKick; }

    // ---- PaceTrainingGameScene ----
    auto& chasers() const { return scene_.chasers; }

    // ---- PostDefenseSpoilScene ----
    auto& status() const { return scene_.status; }

    // ---- RunnerDrillScene ----
    auto& passed() const { return scene_.passed; }

    // ---- SelectFightScene ----
    auto& chooser() const { return scene_.chooser; }
    auto& fightPoint() const { return scene_.fightPoint; }
    auto& progressBar() const { return scene_.progressBar; }
    auto& timeUp() const { return scene_.timeUp; }

    // ---- SelectFightScene, TackleScene ----
    auto& dust() const { return scene_.dust; }

    // ---- SteeredScene, FitnessTrainingGameScene ----
    auto& steered() const { return scene_.steered; }

    // ---- TackleScene ----
    auto& bouncing() const { return scene_.bouncing; }
    auto& carrier() const { return scene_.carrier; }
    auto& limitLine() const { return scene_.limitLine; }
    auto& limitY() const { return scene_.limitY; }
    auto& tackled() const { return scene_.tackled; }

    // ---- TrainingGameScene ----
    auto& failedAttemptCount() const { return scene_.failedAttemptCount; }
    auto& lastResult() const { return scene_.lastResult; }
    auto& restFrames() const { return scene_.restFrames; }

private:
    Scene& scene_;
};

#undef SCENE_PROBE_CALL

template <class Scene>
SceneProbe<Scene> probe(Scene& scene) {
    return SceneProbe<Scene>(scene);
}

template <class Scene>
SceneProbe<Scene> probe(Scene* scene) {
    return SceneProbe<Scene>(*scene);
}
