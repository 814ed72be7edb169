#pragma once

#include <memory>
#include <vector>

#include "engine/ref.h"
#include "framework/game_object.h"
#include "framework/isometric_contact_listener.h"
#include "framework/physics_world.h"
#include "framework/queued_action.h"
#include "framework/recipe.h"

// The scene layer that owns one scene's physics: two worlds with their
// contact listeners, the three layering nodes, the design-space scale
// factors, the frame and the game objects the scene holds. Creating and
// destroying bodies is deferred to after the world step.
//
// What every scene gets without writing it: `init` schedules `step` every
// frame; `runRecipe` makes both worlds and puts them under the isometric
// contact listeners (unless `isometricContacts` is off), which outlive them.
//
// A scene's life runs create (with init), runRecipe, onEnter, a step every
// frame, onExit and cleanup; docs/design.md tells each ("The life of a
// scene"). Every override calls its base class's first.
class GameArea2D : public Recipe {
public:
    static constexpr float PointsPerMetre = 32.0f;
    static constexpr float DesignWidth = 320.0f;
    static constexpr float DesignHeight = 480.0f;
    static constexpr float DesignDiagonal = 576.8882040742383f;

    ~GameArea2D() override;
    bool init() override;
    void runRecipe() override;

    // One frame, scheduled by init, always in this order:
    //   1. beforeWorldStep(dt);
    //   2. stepWorld(dt);
    //   3. afterWorldStep(dt);
    //   4. the sprites follow their bodies: each object of the world with a
    //      sprite, held for the pass, through placeObject;
    //   5. runDeferredPasses(), since the world is locked during its step;
    //   6. stepScene(dt), the scene's own step.
    // Nothing runs before runRecipe has made the world, nor while
    // playsFrames() says no. Scenes add to the frame through the hooks only.
    void step(float dt);
    // One step of `world` by `seconds` with the scene's own iterations.
    void stepWorld(float seconds);
    // Called by the contact listener during the world step; nothing by default.
    virtual void handleZMissWithGameObject(GameObject* a, GameObject* b) {}
    virtual void handleCollisionGameObject(GameObject* a, GameObject* b) {}

    void markBodyForCreation(GameObject* object);
    void markBodyForDestruction(GameObject* object);
    void queueAction(engine::Node* target, engine::Action* action);
    void destroyBodies();
    void createBodies();
    void runQueuedActions();
    // destroyBodies, createBodies, runQueuedActions: what follows the world step.
    void runDeferredPasses();
    // Two horizontal walls in `world`, one metre above the bottom and at the top.
    void addLevelBoundaries();
    // Empties the three lists without processing them.
    void cleanRecipe();

    // Holds a game object for as long as the scene uses it; the object back.
    template <class T>
    T* keep(T* object) {
        if (object) heldObjects.emplace_back(object);
        return object;
    }
    // Destroys the object's body (after the step when the world is locked)
    // and lets go of it; its nodes are the caller's. Null does nothing.
    void discard(GameObject* object);
    // Removes `node` from its parent if it has one; null or detached does nothing.
    static void detach(engine::Node* node);

private:
    // Declared before the worlds, so that they outlive the worlds that call them.
    IsometricContactListener mainContacts;
    IsometricContactListener secondContacts;
    // Before the worlds too: the objects' bodies go first, and the objects
    // then point at none.
    std::vector<engine::RefPtr<GameObject>> heldObjects;

public:
    std::unique_ptr<PhysicsWorld> world;
    std::unique_ptr<PhysicsWorld> secondWorld;
    engine::Node* gameNode = nullptr;        // z 1: the objects' sprites
    engine::Node* hudNode = nullptr;         // z 100: heads-up display
    engine::Node* backgroundNode = nullptr;  // z 0: ground and background
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Box2D's velocity and position iterations a step, for both worlds.
    int velocityIterations = 8;
    int positionIterations = 3;
    float scaleDiagonal = 1.0f;

protected:
    GameArea2D() = default;

    // The frame's hooks (see step); each does nothing by default.
    virtual bool playsFrames() const { return true; }
    virtual void beforeWorldStep(float dt) {}
    virtual void afterWorldStep(float dt) {}
    virtual void stepScene(float dt) {}
    // Places one object from its body (GameObject::placeFromBody); a scene
    // with rules of its own for what is shown overrides it.
    virtual void placeObject(GameObject& object);

    // Whether runRecipe puts the worlds under the isometric contact listeners;
    // a scene whose bodies have no heights to compare turns it off in init.
    bool isometricContacts = true;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // The lists hold their objects, so an object released by its scene
    // before the pass is still safe to look at.
    std::vector<engine::RefPtr<GameObject>> bodiesToDestroy;
    std::vector<engine::RefPtr<GameObject>> bodiesToCreate;
    std::vector<engine::RefPtr<QueuedAction>> queuedActions;
};
