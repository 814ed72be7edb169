/*
 * Creates scene nodes sized to the director's window size at initialisation.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

Scene* Scene::create() { return engine::create<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
