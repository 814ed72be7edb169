#pragma once

#include <string>

#include "bridge/manager_wrapper.h"
#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/touch.h"
#include "match/in_game_scene.h"
#include "match/level_file_reader.h"
#include "match/steered_player.h"

// A moment or drill in which the user steers one player with a finger
// instead of kicking (the defensive spoil, the tackle, the marking forward,
// the runner drills): the finger's touches go to that player, not to the
// kick controls, and the set-up places him from the level file's "player"
// entry. `Base` is the match scene or a scene built on it (the training
// base); each moment or drill answers initGame.
template <class Base>
class SteeredScene : public Base {
public:
    // The steered player's start, a section of every steered scene's table.
    static constexpr LevelSection StartSection{"player", "position", LevelEntryType::Point, LevelEntryNeed::Required};

    bool init() override {
        if (!Base::init()) return false;
        steered = SteeredPlayer();
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override {
        steered.touchBegan(this->convertToNodeSpace(touch->getLocation()));
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override {
        steered.touchMoved(this->convertToNodeSpace(touch->getLocation()), moveStartsPlay());
    }
    void onTouchEnded(engine::Touch*) override { steered.touchEnded(); }

    // The steered player in place (at steeredStart) and the attempt's own state.
    virtual void initGame() = 0;

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    SteeredPlayer steered;
    // From the level file, in design points.
    engine::Vec2 steeredStart;

    // Whether a move of the finger starts the play as a press does.
    virtual bool moveStartsPlay() const { return false; }
    // Whether the user plays the tutorial; the match asks the host.
    virtual bool playsTutorial() const { return bridge::ManagerWrapper::getIsTutorial(); }
    // Play is open: nothing has ended it and no close-up is settling it.
    bool inPlay() const { return this->gameState == InGameScene::Playing && !this->spoilCloseUpOpened; }

    // The set-up: the level file sceneName (`defaultLevel` when it has
    // none), the base's set-up, then initGame; in a tutorial, the tutorial
    // text `tutorialIndex` in a box of `instructionSize` beside the steered
    // player 0.25 s later. A negative index has no text.
    void runSteeredRecipe(const std::string& defaultLevel, int tutorialIndex, engine::Size instructionSize) {
        if (this->sceneName.empty()) this->sceneName = defaultLevel;
        this->getInfoFromFile(this->sceneName, "plist");
        Base::runRecipe();
        if (this->levelFileRefused) return;
        initGame();
        if (tutorialIndex < 0 || !playsTutorial()) return;
        this->scheduleOnce(
            [this, tutorialIndex, instructionSize](float) {
                const engine::Vec2 at = steered.position();
                const float height = engine::Director::getInstance()->getWinSize().height;
                this->displayInstruction(engine::Vec2(at.x - 10.0f, height - at.y - 10.0f), instructionSize,
                                         tutorialIndex, 8);
            },
            0.25f, "tutorial");
    }
};
