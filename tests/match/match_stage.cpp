/*
 * Sets up and clears away what a match scene needs in a test: a temporary folder of property
 * lists, a scripted host, a captured log, seeded random numbers and a director stepped by hand.
 * The constructor installs defaults, a test overrides what it needs, and start then reads the
 * level and runs the scene. From there frames, touch and drag move time on, while the query
 * methods search the host's calls and the captured lines. The engine's shared objects and the log
 * buffer belong to the whole process, so a second stage alive at the same time would overwrite the
 * first one's settings.
 */
#include "match_stage.h"

#include <fstream>

#include <unistd.h>

#include "engine/audio.h"
#include "engine/c_random.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "framework/scene_around.h"
#include "support/property_list_writer.h"
#include "support/scene_probe.h"

namespace {

// One buffer for the whole process, because the log sink is a plain function with no stage to
// write to. The constructor empties it, so a test sees only its own lines.
std::vector<std::string>& capturedLines() {
    static std::vector<std::string> lines;
    return lines;
}

void captureLine(std::string_view line) {
    capturedLines().emplace_back(line);
}

// Writes a point in the braces form of the level file; {160, 150} becomes
// "{160.000000,150.000000}".
std::string pointText(engine::Vec2 p) {
    std::string text = "{";
    text += std::to_string(p.x);
    text += ',';
    text += std::to_string(p.y);
    text += '}';
    return text;
}

engine::ValueVector pointList(const std::vector<engine::Vec2>& points) {
    engine::ValueVector list;
    for (const engine::Vec2 p : points) list.emplace_back(pointText(p));
    return list;
}

// Found relative to this source file, so the source tree has to be present when the tests run.
std::filesystem::path fixturesFolder() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

}  // namespace

MatchStage::MatchStage(engine::Size window) {
    // The process id keeps parallel runs apart, the counter the stages within one process.
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("footy_match_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(root_);
    engine::FileUtils::shared().setResourceRoots({root_.string(), fixturesFolder().string()});
    engine::FileUtils::shared().setSearchPaths({});

    capturedLines().clear();
    engine::setLogSink(captureLine);
    // Each generator keeps its own state, so all three are seeded. Doing it per stage makes a
    // test's numbers independent of the tests before it.
    engine::seedRandom(7);
    engine::seedCRandom(7);
    srand48(7);

    director->reset();
    director->setWindowSize(window);
    // The other methods run frames with a delta of 0.0f and rely on this fixed step: 60 frames are
    // one second.
    director->setFixedDeltaTime(1.0f / 60.0f);

    host.setAnswer("getLevel", 1);
    // Colours are separated by semicolons: the players tests find the first on the shirt, the
    // second on its pattern and the third on the shorts.
    host.setAnswer("getTeammateColors", std::string("20,60,160;255,255,255;15,25,70"));
    host.setAnswer("getOpponentColors", std::string("200,30,30;250,210,20;250,250,250"));
    // The teammates' speed comes first, the opponents' second.
    host.setAnswer("getTeamSpeed", std::string("1.6;1.4"));
    host.setAnswer("getUserPower", 100.0f);
    host.setAnswer("getBallDropSpeed", 10.0f);
    bridge::setCurrentHost(&host);

    writePlist("ground.plist", engine::ValueMap{{"ground_3.png", 120},
                                                {"ground_8.png", 110},
                                                {"ground_9.png", 100},
                                                {"ground_plain.png", 90}});
    writeLevels("testlevel", {TestLevel{}});
}

MatchStage::~MatchStage() {
    // Users go before what they use: the scene and the director's hold on it are released, the
    // pool is drained, and only then are the host and the caches taken away.
    scene.reset();
    director->reset();
    engine::AutoreleasePool::shared().drain();
    bridge::setCurrentHost(nullptr);
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
    engine::FileUtils::shared().setResourceRoots({});
    engine::FileUtils::shared().setSearchPaths({});
    engine::setLogSink(nullptr);
    director->setWindowSize(engine::Size(320.0f, 480.0f));
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

// Keys count from 1, so levels[0] fills "positions 1", "haveGoal 1" and the rest. Each section
// holds the entries of all levels, and wind shares the key form "position n" with the ball.
engine::ValueMap MatchStage::levelFile(const std::vector<TestLevel>& levels) {
    engine::ValueMap teammates, opponents, ball, goal, ground, wind;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const TestLevel& level = levels[i];
        const std::string n = std::to_string(i + 1);
        teammates["positions " + n] = pointList(level.teammates);
        opponents["positions " + n] = pointList(level.opponents);
        ball["position " + n] = pointText(level.ball);
        goal["haveGoal " + n] = level.haveGoal;
        ground["ground " + n] = level.ground;
        wind["position " + n] = level.wind;
    }
    return engine::ValueMap{{"teammates", teammates}, {"opponents", opponents}, {"ball", ball},
                            {"haveGoal", goal},       {"groundImage", ground},  {"wind", wind}};
}

void MatchStage::writePlist(const std::string& file, const engine::ValueMap& root) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // scene reads it.
    std::ofstream(root_ / file) << plistOf(root);
}

void MatchStage::writeText(const std::string& file, const std::string& content) const {
    std::ofstream(root_ / file) << content;
}

void MatchStage::writeLevelFile(const std::string& name, const engine::ValueMap& root) const {
    writePlist(name + ".plist", root);
}

void MatchStage::writeLevels(const std::string& name, const std::vector<TestLevel>& levels) const {
    writeLevelFile(name, levelFile(levels));
}

TestMatchScene* MatchStage::start(const std::string& name, bool showKickMenu) {
    engine::Scene* root = buildSceneAround<TestMatchScene>([&](TestMatchScene& layer) {
        probe(layer).sceneName() = name;
        probe(layer).getInfoFromFile(name, "plist");
        probe(layer).showKickMenu() = showKickMenu;
    });
    // The layer is expected as the root's first child; any other type would give null. The member
    // holds a reference of its own, so tests can still probe the layer after it has gone back.
    scene = dynamic_cast<TestMatchScene*>(root->getChildren().front());
    director->runWithScene(root);
    director->runFrame(0.0f);
    return scene;
}

void MatchStage::frames(int count) {
    for (int i = 0; i < count; ++i) director->runFrame(0.0f);
}

void MatchStage::touch(engine::TouchPhase phase, engine::Vec2 point) {
    director->queueTouch(phase, 1, point);
    director->runFrame(0.0f);
}

// With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the finger is already at
// its goal when it lifts. The whole drag takes steps + 2 frames.
void MatchStage::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touch(engine::TouchPhase::Moved, from + (to - from) * t);
    }
    touch(engine::TouchPhase::Ended, to);
}

std::vector<bridge::HostCall> MatchStage::callsNamed(const std::string& method) const {
    std::vector<bridge::HostCall> found;
    for (const bridge::HostCall& call : host.calls()) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

std::vector<std::string> MatchStage::reportNames() const {
    std::vector<std::string> names;
    for (const bridge::HostCall& call : host.calls()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: getLevel is dropped, back is kept.
        if (call.method.rfind("get", 0) != 0) names.push_back(call.method);
    }
    return names;
}

std::size_t MatchStage::logLinesContaining(const std::string& text) const {
    std::size_t count = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const std::string& line : capturedLines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

const std::vector<std::string>& MatchStage::logLines() const {
    return capturedLines();
}

int countNamed(engine::Node* root, const std::string& name) {
    if (!root) return 0;
    int count = root->getName() == name ? 1 : 0;
    for (engine::Node* child : root->getChildren()) count += countNamed(child, name);
    return count;
}
