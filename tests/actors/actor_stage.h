#pragma once

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "framework/game_area_2d.h"

// A running scene with one physics area, for actors that need a world, a
// game node and frames that advance.
class ActorStage {
public:
    ActorStage() {
        director->reset();
        director->setFixedDeltaTime(1.0f / 60.0f);
        area = engine::create<GameArea2D>();
        area->runRecipe();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(area);
        director->runWithScene(scene);
        director->runFrame(0);
    }
    ~ActorStage() {
        director->reset();
        engine::SpriteFrameCache::shared().removeAll();
        engine::AutoreleasePool::shared().drain();
    }

    void runSeconds(float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) director->runFrame(0);
    }

    // Frames of one solid texture each, so which frame shows can be told apart.
    static void addFrames(const std::vector<std::string>& names, int width = 8, int height = 8) {
        for (const std::string& name : names) {
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
            engine::Texture* texture = engine::Texture::createWithPixels(width, height, std::move(pixels), name);
            engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::createWithTexture(texture), name);
        }
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    }

    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<GameArea2D> area;
};
