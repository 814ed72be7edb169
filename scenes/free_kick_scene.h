#pragma once

#include <string>
#include <vector>

#include "actors/footy_player.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "match/in_game_scene.h"

// The set kick: the ball waits on its spot, the user aims and kicks it, and
// the computer's players run to where it comes down and contest it. The level
// file decides whether it is a shot at goal or a pass; a teammate who takes a
// pass near goal shoots on. In arcade play each attempt ends in a miss or a
// success against three lives, and the next attempt follows.
class FreeKickScene : public InGameScene {
public:
    static FreeKickScene* create();
    // The engine scene holding a free-kick layer for the level file `name`
    // ("" picks "arcade" in the host's arcade mode, else "goal").
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    void step(float dt) override;
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    void handleGameState() override;
    void checkGameStatus() override;
    // The next attempt: the base's reset, then the opponents' catching dealt again.
    void reset() override;
    bool kickCloseUpVariesWithWind() const override { return true; }
    // Arcade: a close-up ball that falls untouched is the attempt's miss.
    int closeUpMissState() const override { return isArcade ? ArcadeMiss : NoGameState; }

    void addPassingBallSign(FootyPlayer* player);
    // The ball touched `player`: a catch, a teammate's shot or take, or an
    // opponent booting it away.
    void handleBall(FootyPlayer* player);
    void movePlayers();
    // The contest at the drop point, once the ball is nearly down.
    void identifyCatchingBallPlayers();
    // The ball crossed `zone`: a goal through the middle, else a behind.
    void checkGoal(GameIsoObject* zone);
    using InGameScene::displayInstruction;
    // The first tutorial text, beside the ball.
    void displayInstruction();
    void handleEndArcade();

    int lives = 0;
    float arcadeEndTimer = 0.0f;
    bool isArcade = false;
    // Not owned: one of `players`.
    FootyPlayer* catchingPlayer = nullptr;
    // On the game node until they fade at the kick.
    std::vector<engine::Sprite*> passingBallSigns;

protected:
    FreeKickScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    // About half of the opponents contest the ball; in a level with goals no
    // teammate catches.
    void dealCatching();
    // Where a teammate near goal aims: between the goal posts' sight lines,
    // beyond the goal line.
    engine::Vec2 shotTargetFrom(engine::Vec2 from, float distanceToGoal) const;
    void recordDistanceAt(engine::Vec2 point);
    int zoneIndex(const GameObject* object) const;
    bool isPost(const GameObject* object) const;
    bool isBehindPost(const GameObject* object) const;
};
