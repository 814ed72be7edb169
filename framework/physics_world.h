#pragma once

#include <box2d/box2d.h>

class GameObject;

// The height data the module keeps beside every body, with the game object
// the body belongs to. Box2D gives a body one pointer of user data; it points
// here. The record lives and dies with its body.
struct BodyRecord {
    float zPosition = 0.0f;  // height of the body's bottom above the ground
    float zSize = 0.0f;      // height extent
    float zVelocity = 0.0f;  // change of zPosition per frame
    bool handleZMiss = true; // the next Z miss of this body is to be reported
    GameObject* gameObject = nullptr;
};

// A Box2D world whose bodies all carry a BodyRecord. Bodies are made and
// destroyed only through it, so a record is never reached after its body
// has gone, and a game object never keeps a pointer to a destroyed body.
class PhysicsWorld {
public:
    // Zero gravity (height is the module's own axis), sleeping allowed,
    // continuous collision on.
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The definition's user data is the owning GameObject (or 0 for a bare
    // body); the object is told its body.
    b2Body* CreateBody(const b2BodyDef* definition);
    void DestroyBody(b2Body* body);
    void Step(float timeStep, int velocityIterations, int positionIterations);
    void SetContactListener(b2ContactListener* listener);
    b2Body* GetBodyList();
    int GetBodyCount() const;
    // The times of the last step, all zero before the first.
    const b2Profile& GetProfile() const;

private:
    b2World world_;
};

// The record and the game object of a body; null for a null body.
BodyRecord* bodyRecordOf(const b2Body* body);
GameObject* gameObjectOf(const b2Body* body);

// Z data of a body, in Box2D's naming style. A null body reads as the
// defaults and ignores writes.
float GetZPosition(const b2Body* body);
void SetZPosition(b2Body* body, float zPosition);
float GetZSize(const b2Body* body);
void SetZSize(b2Body* body, float zSize);
float GetZVelocity(const b2Body* body);
void SetZVelocity(b2Body* body, float zVelocity);
bool GetHandleZMiss(const b2Body* body);
void SetHandleZMiss(b2Body* body, bool handleZMiss);
