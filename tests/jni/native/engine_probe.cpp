// Test probes of footy_test.HostActivity for the engine glue: a scene that
// notes the touches it receives, and the engine state the glue sets.
#include "app/jni/activity_native.h"
#include "bridge/jni/java_text.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/touch_listener.h"

#include <jni.h>

#include <cstdio>
#include <string>

namespace {

// The one record shared by the watcher and the report: the listener's functions append to it,
// engineState reads it, and showTouchWatcher empties it.
std::string& touchesSeen() {
    static std::string seen;
    return seen;
}

// The returned function keeps the bare pointer `phase`, so the text must outlive the listener; the
// callers here pass string literals. A touch with id 0 at 12.5,40 adds "began 0 12.5,40;", and the
// closing semicolon parts it from the next note.
std::function<void(engine::Touch*)> noteTouch(const char* phase) {
    return [phase](engine::Touch* touch) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %g,%g;", phase, touch->getId(),
                      static_cast<double>(touch->getLocation().x), static_cast<double>(touch->getLocation().y));
        touchesSeen() += line;
    };
}

}  // namespace

FOOTY_ACTIVITY_NATIVE(void, showTouchWatcher)(JNIEnv*, jobject) {
    engine::Scene* scene = engine::Scene::create();
    engine::TouchListener* listener = engine::TouchListener::create();
    const auto noteBegan = noteTouch("began");
    // noteTouch gives a function without a result, while this callback must answer with a bool,
    // hence the wrapper.
    listener->onTouchBegan = [noteBegan](engine::Touch* touch) {
        noteBegan(touch);
        return true;
    };
    listener->onTouchMoved = noteTouch("moved");
    listener->onTouchEnded = noteTouch("ended");
    listener->onTouchCancelled = noteTouch("cancelled");
    engine::Director::getInstance()->getTouchDispatcher().addListener(listener, scene);
    engine::Director::getInstance()->replaceScene(scene);
    // The record outlives a scene, so without this the notes of an earlier watcher would show up
    // in this one's report.
    touchesSeen().clear();
}

// "window=WxH frames=N animating=true|false touches=<what the watcher saw> path=<where `name` was found>"
FOOTY_ACTIVITY_NATIVE(jstring, engineState)(JNIEnv* env, jobject, jstring name) {
    const engine::Director* director = engine::Director::getInstance();
    char numbers[96];
    // %g leaves out trailing zeros, so a window 480 wide reads "480", not "480.000000".
    std::snprintf(numbers, sizeof numbers, "window=%gx%g frames=%llu animating=%s",
                  static_cast<double>(director->getWinSize().width),
                  static_cast<double>(director->getWinSize().height),
                  static_cast<unsigned long long>(director->getTotalFrames()),
                  director->isAnimating() ? "true" : "false");
    // A name that gives no text is looked up as the empty name.
    const std::string file = bridge::jni::nativeString(env, name).value_or(std::string());
    return bridge::jni::javaString(env, std::string(numbers) + " touches=" + touchesSeen() +
                                            " path=" + engine::FileUtils::shared().fullPathForFilename(file));
}
