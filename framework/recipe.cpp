#include "framework/recipe.h"

#include "engine/director.h"
#include "engine/touch_listener.h"

bool Recipe::init() {
    return engine::LayerColor::init(engine::Color4B(0, 0, 0, 0));
}

void Recipe::runRecipe() {
    // Not swallowed, so menus and other listeners still see the touch; no
    // cancelled callback: a cancelled touch ends nothing in the scene.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    engine::Director::getInstance()->getTouchDispatcher().addListener(listener, this);
}
