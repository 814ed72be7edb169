/*
 * Runs a timed course in which a steered runner crosses gate lines without touching a cone.
 * getInfoFromFile fills the gate ends, the start and the time limit, and initGame builds the
 * course from them on the first run and again on a retry. Contacts then decide the attempt: a
 * collision with a cone fails it, while a height miss with a line removes that gate, the last one
 * giving success. The gate ends outlive an attempt; cones, zones and lines belong to the current
 * one and are emptied by removeCourse.
 */
#include "training/fitness_training_game_scene.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_codes.h"
#include "engine/director.h"
#include "framework/isometric_view.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"
#include "match/countdown_bar.h"

namespace {

constexpr LevelSection GateStarts{"cones 1", "positions", LevelEntryType::Points, LevelEntryNeed::Required};
constexpr LevelSection GateEnds{"cones 2", "positions", LevelEntryType::Points, LevelEntryNeed::Required};
constexpr LevelSection RunnerStart{"player", "position", LevelEntryType::Point, LevelEntryNeed::Required};
constexpr LevelSection LimitTime{"limitTime", "time", LevelEntryType::Float, LevelEntryNeed::Required, true, 1.0, 600.0};

// The plane is stretched by 2 in y: a screen point is (x, y / 0.5) in the world.
constexpr float Squash = 0.5f;
// "cone.png" is 44 x 51 points; its foot is 23 points deep on the ground.
constexpr float ConePictureWidth = 44.0f;
constexpr float ConeFootDepth = 23.0f;
// Just above the ground, so that the runner's contact with a gate's line,
// which has no height, is a Z miss and not a collision.
constexpr float RunnerHeight = 0.01f;

}  // namespace

const LevelSections& FitnessTrainingGameScene::levelSections() {
    static const LevelSections sections =
        joinSections(InGameScene::levelSections(), {GateStarts, GateEnds, RunnerStart, LimitTime});
    return sections;
}

FitnessTrainingGameScene* FitnessTrainingGameScene::create() {
    return engine::create<FitnessTrainingGameScene>();
}

engine::Scene* FitnessTrainingGameScene::createScene(const std::string& name) {
    return buildSceneAround<FitnessTrainingGameScene>(
        [&name](FitnessTrainingGameScene& drill) { drill.sceneName = name; });
}

bool FitnessTrainingGameScene::init() {
    if (!TrainingGameScene::init()) return false;
    steered = SteeredPlayer();
    gateStarts.clear();
    gateEnds.clear();
    cones.clear();
    detectZones.clear();
    lines.clear();
    progressBar = nullptr;
    return true;
}

void FitnessTrainingGameScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    TrainingGameScene::getInfoFromFile(name, extension);
    if (levelFileRefused) return;
    LevelFileReader reader = openLevelFile(name, extension);
    std::optional<std::vector<engine::Vec2>> starts = reader.points(GateStarts);
    std::optional<std::vector<engine::Vec2>> ends = reader.points(GateEnds);
    const std::optional<engine::Vec2> start = reader.point(RunnerStart);
    const std::optional<float> seconds = reader.number(LimitTime);
    // The four sections are Required, and the code below relies on this check when it dereferences
    // the optionals untested.
    if (reader.refused()) return;
    if (starts->empty()) {
        reader.refuse(GateStarts.name, reader.keyOf(GateStarts), "no cone: the course needs at least one gate");
        return;
    }
    // Gates pair by index, and addCones reads gateEnds at every index of gateStarts, so a shorter
    // second list would be read past its end.
    if (ends->size() != starts->size()) {
        reader.refuse(GateEnds.name, reader.keyOf(GateEnds),
                      std::to_string(ends->size()) + " cones where \"cones 1\" has " + std::to_string(starts->size()) +
                          ": every gate needs both ends");
        return;
    }
    // Stored only after the last check, so a refused file leaves these members as they were.
    gateStarts = std::move(*starts);
    gateEnds = std::move(*ends);
    runnerStart = *start;
    limitTime = *seconds;
}

void FitnessTrainingGameScene::runRecipe() {
    sceneName = LevelName;
    getInfoFromFile(sceneName, "plist");
    TrainingGameScene::runRecipe();
    if (levelFileRefused) return;
    initGame();
    if (tutorial) scheduleOnce([this](float) { displayInstruction(); }, 0.25f, "tutorial");
}

void FitnessTrainingGameScene::initGame() {
    if (FootyPlayer* runner = steered.place(*this, runnerStart)) {
        if (runner->body) SetZPosition(runner->body, RunnerHeight);
        runner->direction = PlayerDirection::Up;
        runner->animate();
    }
    addCones();
    addProgressBar();
    // The drill has no ball to show; its body stays for the base's rules.
    if (ball) {
        detach(ball->sprite);
        detach(ball->shadow);
    }
}

// Scales each axis on its own: with scaleX 2 and scaleY 1.5, a level point (100, 200) becomes
// (200, 300). Each pass must add one zone and one line together, because a passed gate is removed
// from both lists by the same index.
void FitnessTrainingGameScene::addCones() {
    for (std::size_t i = 0; i < gateStarts.size(); ++i) {
        const engine::Vec2 p(gateStarts[i].x * scaleX, gateStarts[i].y * scaleY);
        const engine::Vec2 q(gateEnds[i].x * scaleX, gateEnds[i].y * scaleY);
        cones.push_back(addConeAtPosition(p));
        cones.push_back(addConeAtPosition(q));
        detectZones.push_back(addDetectLine(p, q));
        engine::Sprite* line = drawDashedLine(p, q);
        // The number is fixed here and not renewed as gates go: with gate 2 passed, "gate3" keeps
        // its name though it moves to index 1.
        line->setName(GateNamePrefix + std::to_string(i + 1));
        lines.push_back(line);
    }
}

GameIsoObject* FitnessTrainingGameScene::addConeAtPosition(engine::Vec2 point) {
    const float s = 0.2f * scaleX;
    GameIsoObject* cone = keep(GameIsoObject::create());
    cone->gameArea = this;
    cone->textureSize = ConePictureWidth;
    cone->displaySize = ConePictureWidth * s;
    // At scaleX 1 the cone is 44 x 0.2 = 8.8 points wide, so the radius is 4.4 points before the
    // division into metres.
    b2Body* body = cone->makeCircleBody(*world, b2_staticBody, isometric::toPlane(point),
                                        ConePictureWidth * s / 2.0f / PointsPerMetre, {10.0f, 5.0f, 0.0f});
    // Dividing by Squash undoes the view's flattening: 23 x 0.2 / 0.5 = 9.2 at scaleX 1. The
    // height has to reach above RunnerHeight, or touching a cone would be a Z miss like crossing a
    // line and would not fail the attempt.
    SetZSize(body, ConeFootDepth * s / Squash);

    engine::Sprite* sprite = engine::Sprite::create("cone.png");
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
    sprite->setScale(s);
    sprite->setPosition(point);
    gameNode->addChild(sprite, 2);
    cone->sprite = sprite;

    return cone;
}

engine::Sprite* FitnessTrainingGameScene::drawDashedLine(engine::Vec2 from, engine::Vec2 to) {
    engine::Sprite* line = engine::Sprite::create("white_line.png");
    line->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    line->setPosition(from);
    const float width = line->getContentSize().width;
    // The anchor is the picture's left end, so stretching it by distance over width brings the
    // right end to the other cone: a 100 point picture over a 250 point gate is scaled by 2.5. A
    // picture without width is left unscaled to avoid dividing by zero.
    if (width > 0.0f) line->setScaleX(from.distance(to) / width);
    // Negated because atan2 counts anticlockwise and the sprite's rotation runs the other way. The
    // result lies above 0 and up to 360: a line from (0, 0) to (10, 10) gives -45, then 315, and a
    // level one gives 360.
    float degrees = -std::atan2(to.y - from.y, to.x - from.x) * 180.0f / static_cast<float>(M_PI);
    if (degrees <= 0.0f) degrees += 360.0f;
    line->setRotation(degrees);
    line->setOpacity(150);
    line->setColor(engine::Color3B::Black);
    gameNode->addChild(line, 1);
    return line;
}

void FitnessTrainingGameScene::addProgressBar() {
    progressBar = countdown_bar::start(gameNode, engine::Vec2(50.0f, 30.0f), 5, limitTime,
                                       [this] { progressBarFinished(); });
}

void FitnessTrainingGameScene::progressBarFinished() {
    // An attempt already decided keeps its result when the bar runs out.
    if (!detectZones.empty() && gameState == Playing) gameState = DrillFail;
}

void FitnessTrainingGameScene::stepScene(float dt) {
    TrainingGameScene::stepScene(dt);
    if (levelFileRefused) return;
    // Steering gets the state as the base's step left it, and the outcome is checked last.
    steered.follow(gameState == Playing);
    checkGameStatus();
}

bool FitnessTrainingGameScene::isCone(const GameObject* object) const {
    return object && std::find(cones.begin(), cones.end(), object) != cones.end();
}

void FitnessTrainingGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    if (gameState != Playing) return;
    const bool aPlayer = dynamic_cast<FootyPlayer*>(a) != nullptr;
    const bool bPlayer = dynamic_cast<FootyPlayer*>(b) != nullptr;
    // Either object of the pair may be the runner, so both orders are tested.
    if ((aPlayer && isCone(b)) || (bPlayer && isCone(a))) gameState = DrillFail;
}

void FitnessTrainingGameScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    if (dynamic_cast<FootyPlayer*>(a)) playerPassingThroughZone(b);
    else if (dynamic_cast<FootyPlayer*>(b)) playerPassingThroughZone(a);
}

// Anything but a gate still to be passed is ignored, including one already taken off the list.
// With three gates left, passing the second finds index 1 and erases it from both lists, so the
// third moves to index 1 in each. This happens even after the attempt is decided, but only a
// playing attempt can turn into a success.
void FitnessTrainingGameScene::playerPassingThroughZone(GameObject* zone) {
    const auto found = std::find(detectZones.begin(), detectZones.end(), zone);
    if (found == detectZones.end()) return;
    const std::size_t index = static_cast<std::size_t>(found - detectZones.begin());
    detach(lines[index]);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    detectZones.erase(found);
    // Inside the world step: the body goes at its end, the object with it.
    discard(zone);
    if (detectZones.empty() && gameState == Playing) gameState = DrillSuccess;
}

// The lists are cleared as well as their objects removed, since addCones only appends and would
// otherwise keep stale pointers beside the new ones. gateStarts and gateEnds stay, for initGame to
// build from.
void FitnessTrainingGameScene::removeCourse() {
    for (GameIsoObject* cone : cones) {
        detach(cone->sprite);
        discard(cone);
    }
    cones.clear();
    for (GameIsoObject* zone : detectZones) discard(zone);
    detectZones.clear();
    for (engine::Sprite* line : lines) detach(line);
    lines.clear();
    steered.remove(*this);
    // Its countdown is the bar's own action: it goes with the bar.
    detach(progressBar);
    progressBar = nullptr;
}

void FitnessTrainingGameScene::retry() {
    // The old course goes first, while its pointers are still at hand for detaching and
    // discarding.
    removeCourse();
    TrainingGameScene::retry();
    if (levelFileRefused) return;
    initGame();
}

bool FitnessTrainingGameScene::onTouchBegan(engine::Touch* touch) {
    steered.touchBegan(convertToNodeSpace(touch->getLocation()));
    return true;
}

void FitnessTrainingGameScene::onTouchMoved(engine::Touch* touch) {
    steered.touchMoved(convertToNodeSpace(touch->getLocation()), true);
}

void FitnessTrainingGameScene::onTouchEnded(engine::Touch*) {
    steered.touchEnded();
}

void FitnessTrainingGameScene::displayInstruction() {
    const engine::Vec2 at = steered.position();
    const float height = engine::Director::getInstance()->getWinSize().height;
    // The y is mirrored to count from the top of the window: a runner at (160, 100) in a window
    // 480 high gives (150, 370).
    displayInstruction(engine::Vec2(at.x - 10.0f, height - at.y - 10.0f), engine::Size(150.0f, 150.0f), TutorialIndex,
                       8);
}
