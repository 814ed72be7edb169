/*
 * Sets up the match scene and drives it frame by frame. runRecipe builds the scene in a fixed
 * order and gives up as soon as the level file is refused. After that the hooks around the physics
 * step predict the landing and switch on Z-miss reports, placeObject copies each body's state to
 * its picture, and stepScene advances the game state and, once play is finished, the way out.
 */
#include <algorithm>

#include "bridge/manager_wrapper.h"
#include "engine/sprite_frame_cache.h"
#include "match/in_game_scene.h"
#include "match/match_atlases.h"

void InGameScene::runRecipe() {
    // The atlases are loaded first so that their frames are in the cache before anything is built.
    for (const std::string& atlas : matchAtlasFiles()) engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
    GameArea2D::runRecipe();
    // A refused level file: nothing is built on invented data.
    if (levelFileRefused) return;

    // The ground comes before the goal end, which needs its scales and crowd height.
    addGroundTexture();
    if (levelFileRefused) return;
    initWeather();
    addBallAtPoint(ballStartPosition);
    animateBall();
    addPlayers();
    animatePlayers();
    addGoalEnd();
    if (showKickMenu) addKickMenu();
    refreshWind();
    exiting = false;
    landingMarked = false;
    passedToTeammate = false;
    ballDropSpeed = bridge::ManagerWrapper::getBallDropSpeed();
    addBackButton();
    prepareLaterPictures();
    hideHostLoadingScreen();
}

void InGameScene::hideHostLoadingScreen() {
    // The host is told once per scene object, even if the recipe runs again.
    if (loadingScreenHidden) return;
    loadingScreenHidden = true;
    bridge::ManagerWrapper::finishLoadingTexture();
}

bool InGameScene::playsFrames() const {
    return !levelFileRefused;
}

void InGameScene::beforeWorldStep(float) {
    predictAimedLanding();
}

void InGameScene::afterWorldStep(float) {
    // A Z miss is reported once a frame a body: the boundary lines' rule reads it.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) SetHandleZMiss(body, true);
}

void InGameScene::placeObject(GameObject& placed) {
    // The match shows only the objects of its isometric view.
    auto* object = dynamic_cast<GameIsoObject*>(&placed);
    if (!object) return;
    // Kept in a local so that the check after integrateBallHeight can tell whether the ball still
    // has the same body. If not, this pointer must not be used any further.
    b2Body* body = object->body;
    const bool isBall = object == ball;
    const bool isPlayer = dynamic_cast<FootyPlayer*>(object) != nullptr;

    if (body->GetType() == b2_dynamicBody) {
        if (isBall) integrateBallHeight();
        // The ground rules may have rebuilt or removed the ball.
        if (object->body != body) return;
        if (!isBall || isSpriteInGameNode(ball->sprite)) object->placeFromBody();
    } else if (body->GetType() == b2_staticBody) {
        object->placeFromBody();
    }
    const bool ballShown = isBall && isSpriteInGameNode(ball->sprite);
    const float z = GetZPosition(body);
    if ((ballShown || isPlayer) && object->textureSize > 0.0f) {
        // Height makes the picture slightly larger: z = 1000 adds 0.005 to the base scale. The
        // test above keeps the division away from a zero texture size.
        object->sprite->setScale(z * 0.0005f / 100.0f + object->displaySize / object->textureSize);
    }
    // The shadow grows with height up to 0.5. At scaleX 1 it is 0.1 on the ground and reaches the
    // limit at z = 400.
    if (ballShown && object->shadow) object->shadow->setScale(std::min(0.5f, (z + 100.0f) / 1000.0f * scaleX));
    if (isPlayer && object->shadow) {
        object->shadow->setScaleX(0.45f * scaleX);
        object->shadow->setScaleY(0.45f * scaleY);
    }
    setZOrderByBodyPosition(object);
}

void InGameScene::stepScene(float dt) {
    predictLandingInAir();
    if (ballStreak && ball && isSpriteInGameNode(ball->sprite)) ballStreak->setPosition(ball->sprite->getPosition());
    handleGameState();
    // A result takes the tutorial's text away, whether or not it was touched.
    if (gameState != Playing && tutorialCallout) {
        detach(tutorialCallout.get());
        tutorialCallout = nullptr;
    }

    if (gameState == Finished) {
        // More than 1.5 s after the finish a tutorial is reported to the host, once. On a later
        // frame, or at once outside a tutorial, back() is scheduled 0.8 s ahead; isScheduled stops
        // each new frame from scheduling it again.
        exitTimer += dt;
        if (exitTimer > 1.5f) {
            if (!tutorialAsked) {
                inTutorial = bridge::ManagerWrapper::getIsTutorial();
                tutorialAsked = true;
            }
            if (inTutorial && !tutorialFinished) {
                tutorialFinished = true;
                bridge::ManagerWrapper::finishTutorial();
            } else if (!exiting && !isScheduled("back")) {
                scheduleOnce([this](float) { back(); }, 0.8f, "back");
            }
        }
    }
    directionTimer += dt;
    // Players turn about three times a second instead of every frame.
    if (directionTimer > 0.3f) {
        adjustPlayersDirection();
        directionTimer = 0.0f;
    }
}
