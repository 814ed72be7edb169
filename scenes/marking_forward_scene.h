#pragma once

#include <string>

#include "actors/footy_player.h"
#include "engine/scene.h"
#include "match/in_game_scene.h"
#include "match/marked_kick.h"
#include "match/steered_scene.h"

// The marking forward: a teammate kicks the ball long into the forward line
// and the user, steering one forward with a finger, runs under it to take a
// mark. A cross shows where the ball will come down; the opponents run
// across the field; two seconds after the first touch the ball is kicked to
// the cross and the nearest opponent chases it. The forward reaching the
// ball in the air pushes the spoil close-up, which settles the mark; the
// ball landing, leaving the screen or reaching an opponent first is a turnover.
class MarkingForwardScene : public SteeredScene<InGameScene> {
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
    // The match's level file, then "player" and "drop positions"; a level
    // without a drop position is refused.
    void getInfoFromFile(const std::string& name, const std::string& extension) override;
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    // The ball came down unmarked: a turnover.
    void handleCollisionWithGroundWithObj(GameObject* object) override;
    // Also: lifted by the landing point, the forward waits there for the ball.
    void onTouchEnded(engine::Touch* touch) override;

    void initGame() override;
    void passBall();
    // The forward follows the finger; near the ball's shadow it goes for the mark.
    void controlPlayer();
    void movePlayers();
    // The ball reached `player`: the forward marks a ball in the air, an
    // opponent takes it.
    void handleBall(FootyPlayer* player);
    // The ball off the screen: a turnover.
    void check();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;

    float passTimer = 0.0f;
    bool ballPassed = false;
    // The kick, its cross, its drop points and the opponents who chase it.
    MarkedKick markedKick;

    MarkingForwardScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    bool moveStartsPlay() const override { return true; }
};
