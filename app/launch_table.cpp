#include "app/launch_table.h"

#include <cstdint>

#include "engine/director.h"
#include "engine/log.h"

void launch(const EntryPoint& entry) {
    engine::Director* director = engine::Director::getInstance();
    const std::uint64_t endsBefore = director->getEndCount();
    engine::Scene* scene = entry.buildScene ? entry.buildScene() : nullptr;
    if (!scene) {
        engine::log("entry point %.*s built no scene; the running one stays", static_cast<int>(entry.name.size()),
                    entry.name.data());
        return;
    }
    // A scene that handed the screen back while it was built (a race with no
    // horses) is not put on screen: the run ends as the scene asked.
    if (director->getEndCount() != endsBefore) {
        engine::log("entry point %.*s handed the screen back while its scene was built",
                    static_cast<int>(entry.name.size()), entry.name.data());
        return;
    }
    director->replaceScene(scene);
}

engine::Scene* wrapInFreshScene(engine::Node* node) {
    // Passing null on, before any scene is made, lets launch() report the failure and keep the
    // running scene instead of showing an empty one.
    if (!node) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    return scene;
}
