#pragma once

#include <string>
#include <vector>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "match/in_game_scene.h"
#include "match/steered_scene.h"

// The defensive spoil: the opposition is about to pass and the user, steering
// one defender with a finger, must reach the ball first. Before the pass a
// marker hops between the possible receivers; the first touch starts a
// countdown, and when it runs out the first opponent (the passer) lobs the
// ball to the marked receiver while the opponent nearest the ball chases it.
// The defender or a teammate reaching the ball pushes the spoil close-up,
// which settles the spoil; an opponent reaching it, or the ball leaving the
// screen, is a failure to defend.
class DefenseSpoilScene : public SteeredScene<InGameScene> {
public:
    // Name of the receiver marker's sprite, for scripts.
    static constexpr const char* ReceiverSignName = "receiverSign";
    // Opponents within this many screen points of the ball stop once the
    // pass is on, except the chaser.
    static constexpr float StandingDistance = 200.0f;

    // The level file's sections: the match's, then the defender's start and
    // the countdown.
    static const LevelSections& levelSections();
    // The opponent that chases a ball coming down at `point`: walking the
    // list from the second entry, an entry takes over whenever the one before
    // it is farther from the point than it is. The first entry for a list of
    // one; null for none.
    static FootyPlayer* chaserFor(const std::vector<FootyPlayer*>& opponents, engine::Vec2 point);

    static DefenseSpoilScene* create();
    // The engine scene holding the scene for the level file `name` ("" picks "defensespoil").
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    // The match's level file, then "player" and "progressTime"; a level with
    // fewer than two opponents (a passer and a receiver) is refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    std::string spoilCloseUpSuccessText() const override { return "Solid Defence"; }

    void initGame() override;
    void addProgressBar();
    void progressBarFinish();
    void addPassingBallSign(FootyPlayer* player);
    // The receiver marker moves on, at most once a whole second, signHops times in all.
    void hopReceiverSign();
    void passBall();
    void controlPlayer();
    void movePlayers();
    // The ball reached `player`: the user's side goes for the spoil, a
    // receiver takes it.
    void handleBall(FootyPlayer* player);
    // The ball off the screen: a failure to defend.
    void check();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    float elapsedTime = 0.0f;
    bool ballPassed = false;
    int signHops = 0;
    int signHopsDone = 0;
    int lastHopTime = 0;
    bool timeUp = false;
    float progressTime = 0.0f;
    bool progressBarAdded = false;
    // Not owned: the opponent marked to receive the pass.
    FootyPlayer* receiver = nullptr;
    // On the game node, over the receiver.
    engine::Sprite* passingBallSign = nullptr;
    // The possible receivers: every opponent but the first, the passer.
    std::vector<FootyPlayer*> opponents;
    // Not owned: the receiver that took the ball.
    FootyPlayer* ballCarrier = nullptr;

    DefenseSpoilScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    bool isReceiver(const FootyPlayer* player) const;
    // Where the marker stands over `player`.
    engine::Vec2 signPositionOver(const FootyPlayer* player) const;
    // Each receiver that has not moved yet steps towards the middle, then runs there.
    void wander();
};
