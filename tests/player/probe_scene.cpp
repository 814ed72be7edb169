/*
 * Builds a small scene with known boxes and a single touch listener, and plays it through a
 * PlaySession. The session calls the target's enter function, which builds the scene; after that
 * the listener and the scheduled "ball" write into the caller's ProbeRecord, while the bridge
 * calls go to the host. Frame numbers count from the entry call, so records of separate runs can
 * be compared.
 */
#include "probe_scene.h"

#include <gtest/gtest.h>

#include "bridge/manager_wrapper.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/touch_listener.h"

namespace {

// The centred anchor makes `position` the middle of the box, in the parent's coordinates.
engine::Node* addBox(engine::Node* parent, const std::string& name, engine::Vec2 position, engine::Size size) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setContentSize(size);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(position);
    parent->addChild(node);
    return node;
}

// The + 1 makes a total still equal to `base` frame 1; with a base of 10, a total of 12 gives 3.
std::uint64_t frameNow(std::uint64_t base) { return engine::Director::getInstance()->getTotalFrames() - base + 1; }

}  // namespace

void PrintTo(const ProbeTouch& touch, std::ostream* out) {
    // Indexed by the enum's value, so the order must follow engine::TouchPhase.
    static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
    *out << phases[static_cast<int>(touch.phase)] << " (" << touch.location.x << ", " << touch.location.y
         << ") in frame " << touch.frame;
}

// `record` is captured by reference and must outlive the run; `onBegan` is copied and may be
// empty.
PlayTarget probeTarget(ProbeRecord& record, std::function<void()> onBegan) {
    PlayTarget target;
    target.enter = [&record, onBegan] {
        const std::uint64_t base = engine::Director::getInstance()->getTotalFrames();
        bridge::ManagerWrapper::getLevel();
        bridge::ManagerWrapper::getUserPower();
        bridge::ManagerWrapper::getTeammateColors();

        engine::Scene* scene = engine::Scene::create();
        engine::Node* panel = engine::Node::create();
        panel->setPosition(engine::Vec2(20.0f, 30.0f));
        scene->addChild(panel);
        // The panel's offset counts: (20 + 100, 30 + 200) is ChangeKickAnchor.
        addBox(panel, "Change Kick", engine::Vec2(100.0f, 200.0f), engine::Size(80.0f, 40.0f));
        engine::Node* back = addBox(scene, "back", BackCentre, engine::Size(40.0f, 40.0f));
        scene->scheduleOnce(
            [scene, &record, base](float) {
                // Spans x 155 to 165, across the right edge of "Change Kick" at 160, so a press at
                // (157, 240) lies in both.
                addBox(scene, "ball", BallAnchor, engine::Size(10.0f, 10.0f));
                record.ballFrame = frameNow(base);
            },
            0.5f, "ball");

        engine::TouchListener* listener = engine::TouchListener::create();
        const auto note = [&record, base](engine::TouchPhase phase, engine::Touch* touch) {
            record.touches.push_back({phase, touch->getLocation(), frameNow(base)});
        };
        listener->onTouchBegan = [note, onBegan](engine::Touch* touch) {
            note(engine::TouchPhase::Began, touch);
            // Drawn at each touch began, so equal reports need the same seed and the same order of
            // presses.
            bridge::ManagerWrapper::finishGameSceneWithStatus(engine::cRandom() % 1000);
            bridge::ManagerWrapper::calculateBallFly(engine::random0To1() * 100.0f);
            if (onBegan) onBegan();
            return true;
        };
        listener->onTouchMoved = [note](engine::Touch* touch) { note(engine::TouchPhase::Moved, touch); };
        listener->onTouchEnded = [note, back](engine::Touch* touch) {
            note(engine::TouchPhase::Ended, touch);
            // Only the lift's point counts, x 280 to 320 and y 30 to 70, wherever the press began.
            if (back->getBoundingBox().containsPoint(touch->getLocation())) bridge::ManagerWrapper::back();
        };
        engine::Director::getInstance()->getTouchDispatcher().addListener(listener, scene);
        bridge::ManagerWrapper::finishLoadingTexture();
        engine::Director::getInstance()->replaceScene(scene);
    };
    return target;
}

SessionSettings probeSettings(const std::string& scriptText, double maxSeconds) {
    SessionSettings settings;
    settings.windowSize = engine::Size(320.0f, 480.0f);
    settings.seed = 7;
    settings.maxSeconds = maxSeconds;
    ParsedScript parsed = parseInputScript(scriptText, "probe.input");
    // A script that fails to parse marks the test failed, but the settings are still returned.
    EXPECT_TRUE(parsed.script) << parsed.error;
    settings.script = std::move(parsed.script);
    return settings;
}

ProbeRun runProbe(SessionSettings settings, std::function<void()> onBegan) {
    // The braces zero `code` and `framesRun`, which have no initialisers of their own.
    ProbeRun run{};
    std::ostringstream log;
    PlaySession session(std::move(settings), log);
    run.code = session.run(probeTarget(run.record, std::move(onBegan)));
    run.hostLog = log.str();
    run.framesRun = session.framesRun();
    return run;
}
