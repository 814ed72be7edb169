#include "sidegames/horse_racing_game_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "bridge/manager_wrapper.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "framework/isometric_view.h"
#include "framework/physics_world.h"
#include "framework/scene_around.h"
#include "framework/sound_helpers.h"
#include "sidegames/horse_roster.h"

namespace {

const char* const RankTexts[HorseRacingGameScene::MaxHorses] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
constexpr float GallopInterval = 0.8f;

}  // namespace

HorseRacingGameScene* HorseRacingGameScene::create() {
    return engine::create<HorseRacingGameScene>();
}

engine::Scene* HorseRacingGameScene::createSceneHorseRace() {
    return buildSceneAround<HorseRacingGameScene>();
}

bool HorseRacingGameScene::init() {
    if (!GameArea2D::init()) return false;
    // The geometric mean gives one factor for both axes, so nothing is stretched: 2 and 0.5 give
    // 1.
    scale = std::sqrt(scaleX * scaleY);
    return true;
}

void HorseRacingGameScene::runRecipe() {
    raceWith(HorseRoster::getHorses());
}

// The order matters. The frames are loaded before animateHorses needs them, prepareForRace drops
// old bodies and layers before addHorses makes new ones, and addRankList sets the numbers and
// slots that handleRank indexes. Calling moveHorses here gives the field its speed from the first
// frame instead of after the first 1.5 s.
void HorseRacingGameScene::raceWith(const std::vector<Horse*>& field) {
    GameArea2D::runRecipe();
    raceState = 0;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("horse.plist");

    horses = chooseRacers(field);
    // An empty field still tells the host that loading is done, then reports an empty order
    // through back().
    if (horses.empty()) {
        engine::log("race field is empty: the race ends at once");
        bridge::ManagerWrapper::finishLoadingTexture();
        back();
        return;
    }
    for (Horse* horse : horses) horse->prepareForRace();

    addHorses();
    animateHorses();
    moveHorses();
    addGroundTexture();
    addRankList();
    playBackgroundSound();
    playGallopSound();
    bridge::ManagerWrapper::finishLoadingTexture();
}

// In a field of eight with the user's horse seventh, the racers are the first five and the
// seventh; with it fourth, they are the first six.
std::vector<Horse*> HorseRacingGameScene::chooseRacers(std::span<Horse* const> field) {
    if (field.size() <= MaxHorses) return {field.begin(), field.end()};
    std::vector<Horse*> racers(field.begin(), field.begin() + MaxHorses);
    const auto user = std::find_if(field.begin(), field.end(), [](const Horse* horse) { return horse->highlighted; });
    const auto index = user - field.begin();
    // When no horse is highlighted, index equals the field's size and would pass the second test
    // alone, so the end check must stand before the dereference.
    if (user != field.end() && index >= MaxHorses) {
        racers.back() = *user;
        engine::log("race field of %zu horses: the first %d and the user's horse, number %td, race", field.size(),
                    MaxHorses - 1, index + 1);
    } else {
        engine::log("race field of %zu horses: the first %d race", field.size(), MaxHorses);
    }
    return racers;
}

// Lanes lie 24 points apart: at scale 1 the first horse is at y 363, the second at 339 and a sixth
// at 243.
void HorseRacingGameScene::addHorses() {
    for (std::size_t i = 0; i < horses.size(); ++i) {
        const float lane = static_cast<float>(2 * i + 1);
        addHorseAtPosition(engine::Vec2(30.0f, scale * 375.0f - scale * 12.0f * lane), horses[i]);
    }
}

void HorseRacingGameScene::addHorseAtPosition(engine::Vec2 position, Horse* horse) {
    horse->gameArea = this;
    horse->bodyDef.type = b2_dynamicBody;
    horse->bodyDef.position = isometric::toPlane(position);
    world->CreateBody(&horse->bodyDef);
    horse->buildLayers(scale);
    horse->sprite->setPosition(position);
    const int index = getIndexObjectInVector(horses, horse);
    gameNode->addChild(horse->sprite, index + 3);
}

void HorseRacingGameScene::animateHorses() {
    for (Horse* horse : horses) horse->animate();
}

// The body gets the speed drawn in the previous call, and the new one takes effect at the next. A
// halt therefore reaches the bodies one call after raceState 2 is first seen. trackX is refreshed
// last, so on the first call changeSpeed still sees the 0 from prepareForRace.
void HorseRacingGameScene::moveHorses() {
    for (Horse* horse : horses) {
        if (horse->body) horse->body->SetLinearVelocity(b2Vec2(horse->velocity, 0.0f));
        horse->changeSpeed(raceState == 2);
        horse->trackX = horse->sprite->getPosition().x;
    }
    if (raceState == 0) raceState = 1;
}

void HorseRacingGameScene::addGroundTexture() {
    const engine::Vec2 scroll(-ScrollDistance * scale, 0.0f);
    backgroundMap = engine::TileMap::create("horseRacingBg.tmx");
    foregroundMap = engine::TileMap::create("horseRacingFg.tmx");
    for (auto [map, z] : {std::pair{backgroundMap, 0}, std::pair{foregroundMap, 9}}) {
        if (!map) continue;
        map->setScale(scale);
        gameNode->addChild(map, z);
        // Both maps get the same distance and time, which keeps them aligned: 240 points a second
        // at scale 1.
        map->runAction(engine::MoveBy::create(ScrollSeconds, scroll));
    }
    // Timed apart from the maps, so that a missing map still lets the race end.
    runAction(engine::Sequence::create(engine::DelayTime::create(ScrollSeconds),
                                       engine::CallFunc::create([this] { scrollStopped = true; })));

    // A missing map, group or object each ends as an empty value map, so one test below covers all
    // three.
    const engine::ObjectGroup* objects = backgroundMap ? backgroundMap->getObjectGroup("objects") : nullptr;
    const engine::ValueMap line = objects ? objects->getObject("destObject") : engine::ValueMap();
    const auto x = line.find("x");
    if (x == line.end()) {
        engine::log("horseRacingBg.tmx has no object \"destObject\" in a group \"objects\": the finish line is "
                    "where the scroll ends");
        finishLineX = ScrollDistance * scale;
        return;
    }
    finishLineX = x->second.asFloat() * scale;
}

// finishLineX is measured along the map, so the map's own shift is added: at scale 1, a line at
// 6000 with the map moved to -4800 after 20 s is at 1200 on screen.
float HorseRacingGameScene::finishLineScreenX() const {
    return finishLineX + (backgroundMap ? backgroundMap->getPosition().x : 0.0f);
}

bool HorseRacingGameScene::isPastFinishLine(const Horse* horse) const {
    return horse->sprite && horse->sprite->getPosition().x > finishLineScreenX();
}

void HorseRacingGameScene::addRankList() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), window.width, 180.0f * scale);
    shade->setPosition(0.0f, 20.0f * scale);
    addChild(shade, 99);
    for (std::size_t j = 0; j < horses.size(); ++j) {
        Horse* horse = horses[j];
        // This replaces the number the roster gave, because handleRank finds a horse's label at
        // number - 1.
        horse->number = static_cast<int>(j) + 1;
        const engine::Vec2 slot(100.0f * scale, 175.0f * scale - 26.0f * scale * static_cast<float>(j));
        // Slot j belongs to place j + 1 and stays fixed along with its rank text; only the names
        // and the marker move between slots.
        rankSlots.push_back(slot);

        engine::Label* label = engine::Label::createWithSystemFont(horse->name, "Roboto", 20.0f);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setColor(horse->colour);
        // A dark horse's colour would vanish on the dark panel.
        label->setContrastOutline(1.5f);
        label->setScale(scale);
        label->setPosition(slot);
        addChild(label, 100);
        nameLabels.push_back(label);

        engine::Label* rank = engine::Label::createWithSystemFont(RankTexts[j], "Roboto", 20.0f);
        rank->setScale(scale);
        rank->setPosition(slot - engine::Vec2(50.0f * scale, 0.0f));
        addChild(rank, 100);

        if (horse->highlighted && !cashMarker) {
            cashMarkerHorse = horse;
            cashMarker = engine::Sprite::create("Cash.png");
            cashMarker->setPosition(slot - engine::Vec2(17.0f * scale, 0.0f));
            cashMarker->setScale(0.45f * scale);
            addChild(cashMarker, 100);
        }
    }
}

void HorseRacingGameScene::stepScene(float dt) {
    speedTimer += dt;
    if (speedTimer > SpeedInterval) {
        speedTimer = 0.0f;
        moveHorses();
    }
    rankTimer += dt;
    if (rankTimer > RankInterval) {
        rankTimer = 0.0f;
        handleRank();
    }
}

// With A and B level at 10 and C at 20, C swaps with A, giving C, B, A.
std::vector<Horse*> HorseRacingGameScene::rankByTrackX(std::span<Horse* const> field) {
    std::vector<Horse*> ranked(field.begin(), field.end());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        for (std::size_t j = i + 1; j < ranked.size(); ++j) {
            if (ranked[j]->trackX > ranked[i]->trackX) std::swap(ranked[i], ranked[j]);
        }
    }
    return ranked;
}

void HorseRacingGameScene::handleRank() {
    if (raceOver || horses.empty()) return;
    const std::vector<Horse*> ranked = rankByTrackX(horses);
    for (std::size_t j = 0; j < ranked.size(); ++j) {
        Horse* horse = ranked[j];
        if (isPastFinishLine(horse)) horse->finished = true;
        if (horse->finished) continue;
        // Straight into the new row: names sliding past each other in the
        // one column overlapped for most of every second.
        nameLabels[static_cast<std::size_t>(horse->number - 1)]->setPosition(rankSlots[j]);
        if (horse == cashMarkerHorse) cashMarker->setPositionY(rankSlots[j].y);
    }
    // With fewer than three horses the last one stands for third place.
    const std::size_t third = std::min<std::size_t>(2, ranked.size() - 1);
    if (isPastFinishLine(ranked[third])) raceState = 2;
    if (isPastFinishLine(ranked.back())) {
        speedTimer = RaceOverTimer;
        back();
    } else if (scrollStopped) {
        int shortOfLine = 0;
        for (const Horse* horse : ranked) shortOfLine += isPastFinishLine(horse) ? 0 : 1;
        engine::log("the track has stopped with %d horses short of the finish line: the race ends in track order",
                    shortOfLine);
        speedTimer = RaceOverTimer;
        back();
    }
}

void HorseRacingGameScene::back() {
    // The flag is set before the host is called, so a second call returns without reporting again.
    if (raceOver) return;
    raceOver = true;
    bridge::ManagerWrapper::finishHorseRacing();
    HorseRoster::finishRaceHorses(rankByTrackX(horses));
    engine::Director::getInstance()->end();
}

void HorseRacingGameScene::playBackgroundSound() {
    playSoundWithName("Crowd-Background");
}

void HorseRacingGameScene::playGallopSound() {
    // Each play schedules the next after GallopInterval through an action on this scene, and this
    // check comes before each one.
    if (speedTimer >= RaceOverTimer) return;
    playSoundWithName("Gallop");
    runAction(engine::Sequence::create(engine::DelayTime::create(GallopInterval),
                                       engine::CallFunc::create([this] { playGallopSound(); })));
}
