#pragma once

#include "engine/scene.h"
#include "engine/sprite.h"
#include "framework/game_area_2d.h"
#include "framework/scene_around.h"
#include "match/scene_under_close_up.h"

// What the close-ups share: a short scene pushed over the match scene or
// drill whose moment it shows, which knows that scene underneath (not owned:
// it lies under the close-up for as long as this shows), lays its
// background over the window, and pops or hands the screen back through it.
class CloseUpScene : public GameArea2D {
public:
    // The engine scene holding a `CloseUp` layer built for `previousScene`.
    template <class CloseUp>
    static engine::Scene* createSceneOver(SceneUnderCloseUp* previousScene, int moveKind) {
        return buildSceneAround<CloseUp>([&](CloseUp& layer) {
            layer.moveKind = moveKind;
            layer.previousScene = previousScene;
        });
    }
    // A close-up opener for InGameScene::setCloseUpOpener: pushes a `CloseUp`
    // built for `scene` over it.
    template <class CloseUp>
    static void openOver(SceneUnderCloseUp& scene, int moveKind) {
        push(createSceneOver<CloseUp>(&scene, moveKind));
    }

    // Plain contacts, nothing underneath yet.
    bool init() override;
    // The close-ups' background, stretched over the window.
    void addGroundTexture();
    // Pops the close-up.
    void switchScene();

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;

    bool touched = false;
    SceneUnderCloseUp* previousScene = nullptr;
    engine::Sprite* splash = nullptr;
    int moveKind = 0;

    CloseUpScene() = default;
    // Hands the screen back through the scene underneath; in a tutorial the
    // host hears finishTutorial first.
    void handBackThroughPreviousScene();

private:
    // Pushes `closeUp` over the running scene; nothing for null.
    static void push(engine::Scene* closeUp);
};
