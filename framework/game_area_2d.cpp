/*
 * Sets up a scene's scale factors, nodes and physics worlds, then drives them frame by frame.
 * `init` schedules `step`, which does nothing until `runRecipe` has made the worlds. Each frame
 * advances `world`, moves the sprites to their bodies, then works off the lists of bodies to
 * destroy, bodies to create and actions to run. Box2D makes and destroys no bodies during its
 * step, so code called from a contact marks an object for the later pass instead.
 */
#include "framework/game_area_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/log.h"

// The three pending lists are declared after the worlds, so without these resets they would be
// released first, along with objects that only they hold.
GameArea2D::~GameArea2D() {
    // Worlds before the objects the lists hold: the objects then no longer
    // point at bodies. The listeners outlive both.
    world.reset();
    secondWorld.reset();
}

bool GameArea2D::init() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::logDebug("winsize %f %f", window.width, window.height);
    // A 640 by 480 window gives scaleX 2, scaleY 1 and scaleDiagonal 800 / 576.89, about 1.39.
    scaleX = window.width / DesignWidth;
    scaleY = window.height / DesignHeight;
    scaleDiagonal = std::sqrt(window.width * window.width + window.height * window.height) / DesignDiagonal;
    if (!Recipe::init()) return false;
    cleanRecipe();
    schedule([this](float dt) { step(dt); }, "step");
    return true;
}

void GameArea2D::runRecipe() {
    Recipe::runRecipe();
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    backgroundNode = engine::Node::create();
    addChild(backgroundNode, 0);
    gameNode = engine::Node::create();
    gameNode->setContentSize(window);
    addChild(gameNode, 1);
    hudNode = engine::Node::create();
    hudNode->setContentSize(window);
    addChild(hudNode, 100);

    world = std::make_unique<PhysicsWorld>();
    secondWorld = std::make_unique<PhysicsWorld>();
    // The flag is read only here, so changing it after this point leaves the listeners as they
    // are.
    if (isometricContacts) {
        world->SetContactListener(&mainContacts);
        secondWorld->SetContactListener(&secondContacts);
    }
}

// Needs `world` to exist: `step` checks that first, and another caller must do the same.
// `secondWorld` is not advanced.
void GameArea2D::stepWorld(float seconds) {
    world->Step(seconds, velocityIterations, positionIterations);
}

void GameArea2D::step(float dt) {
    if (!world || !playsFrames()) return;
    beforeWorldStep(dt);
    stepWorld(dt);
    afterWorldStep(dt);
    // Held first: placing one object may remove others (the match's ground
    // rules), and a removed object no longer points at its body.
    std::vector<engine::RefPtr<GameObject>> shown;
    // Only the bodies of `world` are walked, so an object whose body is in `secondWorld` is not
    // placed here.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        GameObject* object = gameObjectOf(body);
        if (object && object->sprite && object->placement != GameObject::Placement::None) shown.emplace_back(object);
    }
    for (const auto& object : shown) {
        if (object->body && object->sprite) placeObject(*object);
    }
    // A body made in this pass missed the loop above, which first places its sprite in the next
    // frame.
    runDeferredPasses();
    stepScene(dt);
}

void GameArea2D::placeObject(GameObject& object) {
    object.placeFromBody();
}

// Destruction comes first for an object marked for both: its old body goes, then the new one is
// attached. The other way round, the new body would replace the old in `body` and be the one
// destroyed.
void GameArea2D::runDeferredPasses() {
    destroyBodies();
    createBodies();
    runQueuedActions();
}

void GameArea2D::markBodyForCreation(GameObject* object) {
    bodiesToCreate.emplace_back(object);
}

void GameArea2D::markBodyForDestruction(GameObject* object) {
    bodiesToDestroy.emplace_back(object);
}

void GameArea2D::queueAction(engine::Node* target, engine::Action* action) {
    if (QueuedAction* queued = QueuedAction::create(target, action)) queuedActions.emplace_back(queued);
}

void GameArea2D::destroyBodies() {
    for (const auto& object : bodiesToDestroy) {
        // An object marked twice is destroyed once: its detached body makes the second entry fail
        // this test.
        if (!object || !object->body || object->bodyDestroyed) continue;
        // The world tells the object its body is gone.
        world->DestroyBody(object->body);
    }
    bodiesToDestroy.clear();
}

void GameArea2D::createBodies() {
    for (const auto& object : bodiesToCreate) {
        // The definitions are read now, not when the object was marked, so changes made in between
        // count. `fixtureDef.shape` must point at a live shape by this time.
        if (!object || !world) continue;
        // The world tells the object (the definition's user data) its body.
        if (b2Body* body = world->CreateBody(&object->bodyDef)) body->CreateFixture(&object->fixtureDef);
    }
    bodiesToCreate.clear();
}

void GameArea2D::runQueuedActions() {
    // Running an action may queue another: that one waits for the next pass.
    std::vector<engine::RefPtr<QueuedAction>> running;
    running.swap(queuedActions);
    for (const auto& queued : running) queued->target->runAction(queued->action);
}

void GameArea2D::addLevelBoundaries() {
    if (!world) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Box2D works in metres: a 640 by 960 window is 20 by 30, which puts the walls at y = 1 and y
    // = 30.
    const float width = window.width / PointsPerMetre;
    const float height = window.height / PointsPerMetre;

    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(0.0f, 0.0f);
    b2Body* walls = world->CreateBody(&definition);

    b2EdgeShape edge;
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.friction = 1.0f;
    fixture.restitution = 0.0f;
    fixture.density = 1.0f;
    // CreateFixture copies the shape, so the same edge can be set again for the second wall.
    edge.SetTwoSided(b2Vec2(0.0f, 1.0f), b2Vec2(width, 1.0f));
    walls->CreateFixture(&fixture);
    edge.SetTwoSided(b2Vec2(0.0f, height), b2Vec2(width, height));
    walls->CreateFixture(&fixture);
}

void GameArea2D::discard(GameObject* object) {
    if (!object) return;
    // `heldObjects` may have the last reference, so this one keeps the object alive until the
    // function returns.
    engine::RefPtr<GameObject> hold(object);
    if (object->body && world) {
        world->DestroyBody(object->body);
        // A locked world (a contact callback) keeps the body until the deferred pass.
        if (object->body) markBodyForDestruction(object);
    }
    // `keep` does not look for duplicates, so every entry for the object is dropped here.
    heldObjects.erase(std::remove_if(heldObjects.begin(), heldObjects.end(),
                                     [object](const engine::RefPtr<GameObject>& held) { return held.get() == object; }),
                      heldObjects.end());
}

void GameArea2D::detach(engine::Node* node) {
    if (node && node->getParent()) node->removeFromParent();
}

// Drops the lists' references only; bodies that already exist stay in their world.
void GameArea2D::cleanRecipe() {
    bodiesToDestroy.clear();
    bodiesToCreate.clear();
    queuedActions.clear();
}
