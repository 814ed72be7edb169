#pragma once

#include <string>
#include <vector>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "engine/scene.h"
#include "match/in_game_scene.h"
#include "match/steered_player.h"

// The marking forward: a teammate kicks the ball long into the forward line
// and the user, steering one forward with a finger, runs under it to take a
// mark. A cross shows where the ball will come down; the opponents run
// across the field; two seconds after the first touch the ball is kicked to
// the cross and the nearest opponent chases it. The forward reaching the
// ball in the air pushes the spoil close-up, which settles the mark; the
// ball landing, leaving the screen or reaching an opponent first is a turnover.
class MarkingForwardScene : public InGameScene {
public:
    // Seconds from the first touch to the kick.
    static constexpr float PassDelay = 2.0f;

    // The level file's sections: the match's, then the forward's start and
    // the points the kick may come down on.
    static const LevelSections& levelSections();

    static MarkingForwardScene* create();
    // The engine scene holding the scene for the level file `name` ("" picks "markingforward").
    static engine::Scene* createScene(const std::string& name);

    bool init() override;
    void runRecipe() override;
    void step(float dt) override;
    // The match's level file, then "player" and "drop positions"; a level
    // without a drop position is refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // The ball came down unmarked: a turnover.
    void handleCollisionWithGroundWithObj(GameObject* object) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    void initGame();
    void passBall();
    // The forward follows the finger; near the ball's shadow it goes for the mark.
    void controlPlayer();
    void movePlayers();
    // The ball reached `player`: the forward marks a ball in the air, an
    // opponent takes it.
    void handleBall(FootyPlayer* player);
    // The ball off the screen: a turnover.
    void check();
    using InGameScene::displayInstruction;
    // The marking tutorial text, beside the forward.
    void displayInstruction();

    engine::Vec2 markerStartPosition;
    float passTimer = 0.0f;
    bool ballPassed = false;
    // Where the kick comes down, in screen points.
    engine::Vec2 dropPoint;
    // The user's forward, steered by the finger.
    SteeredPlayer steered;
    // Not owned: the opponent that chases the kick, chosen once.
    FootyPlayer* chasingOpponent = nullptr;
    // Every opponent, in `players` order.
    std::vector<FootyPlayer*> opponents;
    // The level's candidate landing points, in design points.
    std::vector<engine::Vec2> dropPositions;

protected:
    MarkingForwardScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    // Play is open: nothing has ended it and no close-up is settling it.
    bool inPlay() const { return gameState == Playing && !spoilCloseUpOpened; }
    bool isOpponent(const FootyPlayer* player) const;
    void stopBall();
};
