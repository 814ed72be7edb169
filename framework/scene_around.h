#pragma once

#include <utility>

#include "engine/ref.h"
#include "engine/scene.h"

// The engine scene of one scene layer, built in the one order every scene
// uses: the layer is created, `configure(layer)` sets what its recipe reads,
// the recipe runs, and the layer becomes the only child of a fresh scene.
// Null when the layer's init fails.
template <class Layer, class Configure>
engine::Scene* buildSceneAround(Configure&& configure) {
    Layer* layer = engine::create<Layer>();
    if (!layer) return nullptr;
    std::forward<Configure>(configure)(*layer);
    layer->runRecipe();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

template <class Layer>
engine::Scene* buildSceneAround() {
    return buildSceneAround<Layer>([](Layer&) {});
}
