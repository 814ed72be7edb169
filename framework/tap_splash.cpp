/*
 * Puts the splash on the parent at once and hands its turning, pulsing and closing callback to one
 * action tree that runs by itself afterwards.
 */
#include "framework/tap_splash.h"

#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"

engine::Sprite* playTapSplash(engine::Node* parent, engine::Vec2 point, float scaleX, float scaleY,
                              std::function<void()> done) {
    engine::Sprite* splash = engine::Sprite::create("splash.png");
    splash->setPosition(point);
    parent->addChild(splash, 2);
    auto pulse = [scaleX, scaleY](float factor) {
        return engine::EaseInOut::create(engine::ScaleTo::create(0.3f, factor * scaleX, factor * scaleY), 2.0f);
    };
    // The three pulses of 0.3 s outlast the 0.7 s turn, so `done` is called after 0.9 s.
    splash->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(0.7f, -45.0f),
                              engine::Sequence::create(pulse(0.9f), pulse(1.2f), pulse(0.9f))),
        engine::CallFunc::create(std::move(done))));
    return splash;
}
