#include "scenes/free_kick_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bridge/manager_wrapper.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/geometry_helpers.h"
#include "framework/physics_world.h"
#include "framework/sound_helpers.h"
#include "framework/scene_around.h"

namespace {

engine::Vec2 positionOf(const GameObject* object) {
    return object && object->sprite ? object->sprite->getPosition() : engine::Vec2();
}

}  // namespace

FreeKickScene* FreeKickScene::create() {
    return engine::create<FreeKickScene>();
}

engine::Scene* FreeKickScene::createScene(const std::string& name) {
    return buildSceneAround<FreeKickScene>([&name](FreeKickScene& layer) { layer.sceneName = name; });
}

bool FreeKickScene::init() {
    if (!InGameScene::init()) return false;
    catchingPlayer = nullptr;
    sceneName = "";
    return true;
}

void FreeKickScene::runRecipe() {
    showKickMenu = true;
    isArcade = bridge::ManagerWrapper::getIsArcade();
    if (sceneName.empty()) sceneName = isArcade ? "arcade" : "goal";
    getInfoFromFile(sceneName, "plist");
    InGameScene::runRecipe();
    if (levelFileRefused) return;
    addBallTouchArea();

    passingBallSigns.clear();
    for (FootyPlayer* player : players) {
        if (player->isTeammate) addPassingBallSign(player);
    }
    dealCatching();

    if (isArcade) {
        // The base has put up the back button already: a second one would
        // carry the same name for scripts.
        addHUDLayer();
        lives = 3;
    }
    if (bridge::ManagerWrapper::getIsTutorial()) {
        scheduleOnce([this](float) { displayInstruction(); }, 1.0f, "tutorial");
    }
}

void FreeKickScene::dealCatching() {
    for (FootyPlayer* player : players) {
        player->canCatchBall = player->isTeammate ? !haveGoal : engine::randomMinus1To1() > 0.0f;
    }
}

void FreeKickScene::addPassingBallSign(FootyPlayer* player) {
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("passing_ball_sign.png");
    sign->setScale(scaleDiagonal * 0.5f);
    sign->setPosition(positionOf(player) + engine::Vec2(scaleX * 6.0f, scaleY * 25.0f));
    gameNode->addChild(sign, 10);
    passingBallSigns.push_back(sign);
}

void FreeKickScene::step(float dt) {
    InGameScene::step(dt);
    if (levelFileRefused || !ball) return;
    checkGameStatus();
    if (ball->flightState != BallFlight::Placed) movePlayers();
    identifyCatchingBallPlayers();
    if (isArcade) handleEndArcade();
}

bool FreeKickScene::isPost(const GameObject* object) const {
    return std::find(posts.begin(), posts.end(), object) != posts.end();
}

bool FreeKickScene::isBehindPost(const GameObject* object) const {
    return std::find(behindPosts.begin(), behindPosts.end(), object) != behindPosts.end();
}

int FreeKickScene::zoneIndex(const GameObject* object) const {
    const auto found = std::find(goalZones.begin(), goalZones.end(), object);
    return found == goalZones.end() ? -1 : static_cast<int>(found - goalZones.begin());
}

void FreeKickScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleCollisionGameObject(a, b);
    if (gameState != Playing || !ball) return;
    GameObject* other = a == ball ? b : (b == ball ? a : nullptr);
    if (!other) return;
    if (isPost(other)) {
        playSoundWithName("Ball-Touch-Post");
        gameState = isArcade ? ArcadeMiss : (isBehindPost(other) ? Turnover : Behind);
    }
    if (ball->caught) return;
    if (auto* player = dynamic_cast<FootyPlayer*>(a)) {
        handleBall(player);
    } else if (auto* player = dynamic_cast<FootyPlayer*>(b)) {
        handleBall(player);
    }
}

void FreeKickScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    InGameScene::handleZMissWithGameObject(a, b);
    if (!ball) return;
    if (a == ball && zoneIndex(b) >= 0) {
        checkGoal(static_cast<GameIsoObject*>(b));
    } else if (b == ball && zoneIndex(a) >= 0) {
        checkGoal(static_cast<GameIsoObject*>(a));
    }
}

void FreeKickScene::recordDistanceAt(engine::Vec2 point) {
    if (!distanceRecorded) getDistanceBallFly(point);
}

void FreeKickScene::checkGoal(GameIsoObject* zone) {
    if (gameState != Playing) return;
    goalZoneHit = zoneIndex(zone);
    if (goalZoneHit == 1) {
        gameState = isArcade ? ArcadeSuccess : Goal;
    } else {
        gameState = isArcade ? ArcadeMiss : Behind;
    }
    if (distanceRecorded || posts.size() < 3) return;
    const engine::Vec2 at = positionOf(ball);
    const engine::Vec2 left = positionOf(posts[1]);
    const engine::Vec2 right = positionOf(posts[2]);
    recordDistanceAt(distanceBetweenPoints(at, left) < distanceBetweenPoints(at, right) ? left : right);
}

void FreeKickScene::handleBall(FootyPlayer* player) {
    SetZSize(player->body, 0.0f);
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const engine::Vec2 at = positionOf(player);

    if (player->canCatchBall) {
        catchingPlayer = player;
        playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
        recordDistanceAt(at);
        return;
    }
    if (player->isTeammate) {
        recordDistanceAt(at);
        passedToTeammate = true;
        if (!haveGoal || posts.size() < 3) return;
        for (FootyPlayer* each : players) SetZSize(each->body, 0.0f);
        const float toGoal = distanceBetweenPoints(at, midPoint(positionOf(posts[1]), positionOf(posts[2])));
        if (toGoal < static_cast<float>(static_cast<int>(scaleX * 300.0f))) {
            engine::log("VAO 1");
            kickBallFrom(player, shotTargetFrom(at, toGoal));
        } else {
            catchingPlayer = player;
            playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, player);
        }
        return;
    }
    const int width = static_cast<int>(engine::Director::getInstance()->getWinSize().width);
    const float x = static_cast<float>(width > 0 ? std::rand() % width : 0);
    engine::log("VAO 2");
    kickBallFrom(player, engine::Vec2(x, scaleY * -200.0f));
}

engine::Vec2 FreeKickScene::shotTargetFrom(engine::Vec2 from, float distanceToGoal) const {
    const float y = from.y + (1.0f + engine::random0To1()) * distanceToGoal;
    const engine::Vec2 lineStart(0.0f, y);
    const engine::Vec2 lineEnd(1.0f, y);
    // A post level with the player leaves its sight line parallel to the
    // goal line: aim at the post itself then.
    const engine::Vec2 leftPost = positionOf(posts[1]);
    const engine::Vec2 rightPost = positionOf(posts[2]);
    const float x1 = getIntersectionBetweenSegments(from, leftPost, lineStart, lineEnd).value_or(leftPost).x;
    const float x2 = getIntersectionBetweenSegments(from, rightPost, lineStart, lineEnd).value_or(rightPost).x;
    return engine::Vec2(x1 + engine::random0To1() * (x2 - x1), y);
}

void FreeKickScene::movePlayers() {
    if (gameState != Playing) {
        stopPlayers();
        return;
    }
    const engine::Vec2 ballAt = positionOf(ball);
    const engine::Vec2 shadowAt = ball->shadow ? ball->shadow->getPosition() : ballAt;
    for (FootyPlayer* player : players) {
        if (player->state == PlayerState::Catch) continue;
        engine::Vec2 target = shadowAt;
        if (ball->flightState == BallFlight::InAir) {
            if (player->dropTarget == engine::Vec2()) {
                player->dropTarget = ballDropPosition + engine::Vec2(scaleX * 5.0f * engine::randomMinus1To1(),
                                                                     scaleY * 5.0f * engine::randomMinus1To1());
            }
            target = player->dropTarget;
        }
        if (distanceBetweenPoints(positionOf(player), ballAt) > 20.0f) SetZSize(player->body, 0.8f * 15.0f / 0.5f);
        player->moveTo(target, scaleDiagonal * (player->hasKicked ? 20.0f : 80.0f));
        if (player->body) {
            const b2Vec2 velocity = player->body->GetLinearVelocity();
            player->lastVelocity = engine::Vec2(velocity.x, velocity.y);
        }
    }
}

void FreeKickScene::identifyCatchingBallPlayers() {
    if (catchingPlayer || ball->flightState != BallFlight::InAir || !ball->shadow) return;
    const engine::Vec2 shadowAt = ball->shadow->getPosition();
    if (!(distanceBetweenPoints(shadowAt, ballDropPosition) < scaleDiagonal * 3.0f)) return;
    std::vector<FootyPlayer*> candidates;
    for (FootyPlayer* player : players) {
        if (player->catchBehavior == FootyPlayer::CatchWaiting && player->canCatchBall) candidates.push_back(player);
    }
    if (candidates.empty()) return;
    catchingPlayer = getClosestPlayerToPosition(candidates, shadowAt);
    settleContest(candidates, catchingPlayer);
}

void FreeKickScene::checkGameStatus() {
    if (gameState != Playing || !ball) return;
    if (!passingBallSigns.empty() && ball->flightState != BallFlight::Placed) {
        for (engine::Sprite* sign : passingBallSigns) {
            sign->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
        }
        passingBallSigns.clear();
    }
    if (isSpriteInGameNode(ball->sprite)) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        const engine::Vec2 at = ball->sprite->getPosition();
        const float groundY = at.y - GetZPosition(ball->body);
        if (at.x < 0.0f || at.x > window.width || at.y < 0.0f || groundY > window.height) {
            gameState = isArcade ? ArcadeMiss : Turnover;
        }
    }
    if (catchingPlayer && catchingPlayer->hasBall) {
        if (catchingPlayer->isTeammate) {
            gameState = isArcade ? ArcadeSuccess : Pass;
        } else {
            gameState = isArcade ? ArcadeMiss : Turnover;
        }
        recordDistanceAt(positionOf(catchingPlayer));
    }
}

void FreeKickScene::displayInstruction() {
    if (!ball) return;
    const engine::Vec2 at = positionOf(ball);
    const float height = engine::Director::getInstance()->getWinSize().height;
    displayInstruction(engine::Vec2(at.x - 2.0f, height - at.y - 3.0f), engine::Size(165.0f, 150.0f), 0, 8);
}

void FreeKickScene::handleGameState() {
    if (!isArcade) {
        InGameScene::handleGameState();
        return;
    }
    checkBallStop();
    if (gameState == Turnover) gameState = ArcadeMiss;
    if (gameState == ArcadeMiss) {
        playSoundWithName(std::rand() % 2 == 0 ? "Crowd-MissPass" : "Crowd-MissShot");
        displayGameStateResult("FAIL");
        gameState = ArcadeDone;
        if (lives > 0) {
            --lives;
            removeLife(lives);
        }
    } else if (gameState == ArcadeSuccess) {
        playSoundWithName("Crowd-Goal");
        displayGameStateResult("SUCCESS");
        gameState = ArcadeDone;
        if (lives <= 2) {
            ++lives;
            addLife(lives);
        }
        addScore();
        bridge::ManagerWrapper::levelUp();
    }
}

void FreeKickScene::handleEndArcade() {
    if (gameState != ArcadeDone) return;
    arcadeEndTimer += 1.0f / 60.0f;
    if (arcadeEndTimer <= 3.0f) return;
    if (lives != 0 && bridge::ManagerWrapper::getLevel() <= 20) {
        reset();
    } else {
        back();
    }
}

void FreeKickScene::reset() {
    arcadeEndTimer = 0.0f;
    catchingPlayer = nullptr;
    InGameScene::reset();
    dealCatching();
}
