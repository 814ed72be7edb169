#pragma once

#include <utility>
#include <vector>

#include "framework/game_area_2d.h"

// A physics area that records the contact outcomes it is told about.
class RecordingGameArea : public GameArea2D {
public:
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override { zMisses.emplace_back(a, b); }
    void handleCollisionGameObject(GameObject* a, GameObject* b) override { collisions.emplace_back(a, b); }

    // A dynamic circle body of the given height data in `world`, owned by
    // the area's test list.
    GameObject* addRoundObject(b2Vec2 position, float zPosition, float zSize, b2Vec2 velocity = {0, 0}) {
        GameObject* object = GameObject::create();
        objects.emplace_back(object);
        object->gameArea = this;
        object->bodyDef.type = b2_dynamicBody;
        object->bodyDef.position = position;
        object->bodyDef.linearVelocity = velocity;
        object->circleShape.m_radius = 0.5f;
        object->fixtureDef.shape = &object->circleShape;
        b2Body* body = world->CreateBody(&object->bodyDef);
        body->CreateFixture(&object->fixtureDef);
        SetZPosition(body, zPosition);
        SetZSize(body, zSize);
        return object;
    }

    std::vector<std::pair<GameObject*, GameObject*>> zMisses;
    std::vector<std::pair<GameObject*, GameObject*>> collisions;
    std::vector<engine::RefPtr<GameObject>> objects;
};
