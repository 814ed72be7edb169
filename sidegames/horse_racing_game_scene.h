#pragma once

#include <span>
#include <vector>

#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "framework/game_area_2d.h"
#include "sidegames/horse.h"

// The horse race: the host's horses (the first six of its field) gallop
// along a track that scrolls left for 25 s, their speeds drawn and varied at
// random every 1.5 s, while a rank list re-sorts every second. When the last
// horse is past the finish line (or the track has stopped with some still
// short of it) the order by track position goes to the host and the run ends.
// Nothing here takes input.
class HorseRacingGameScene : public GameArea2D {
public:
    static constexpr int MaxHorses = 6;
    static constexpr float ScrollSeconds = 25.0f;
    static constexpr float ScrollDistance = 6000.0f;  // design points, times the scale
    static constexpr float SpeedInterval = 1.5f;
    static constexpr float RankInterval = 1.0f;
    // speedTimer once the race is over: the gallop stops.
    static constexpr float RaceOverTimer = 100.0f;

    static HorseRacingGameScene* create();
    // An engine scene holding a race layer that has run its recipe.
    static engine::Scene* createSceneHorseRace();

    bool init() override;
    // Races the roster's horses.
    void runRecipe() override;
    // The whole set-up for a race of `field`'s first six horses (all of
    // them when fewer; none ends the race at once).
    void raceWith(const std::vector<Horse*>& field);

    void addGroundTexture();
    void addHorses();
    void addHorseAtPosition(engine::Vec2 position, Horse* horse);
    void animateHorses();
    void moveHorses();
    void addRankList();
    void handleRank();
    // Reports the order by track position and ends the run; once.
    void back();
    void playBackgroundSound();
    void playGallopSound();

    // Largest trackX first: each place in turn takes, by a swap, every later
    // horse with a strictly larger trackX. Level horses keep their order
    // unless such a swap moves one of them behind the other.
    static std::vector<Horse*> rankByTrackX(std::span<Horse* const> horses);
    // The horses of a field that race, in host order: all of them up to six;
    // from a larger field the first six, or, when the user's (highlighted)
    // horse is not among them, the first five and the user's horse.
    static std::vector<Horse*> chooseRacers(std::span<Horse* const> field);
    // The finish line's x on screen now.
    float finishLineScreenX() const;
    bool isPastFinishLine(const Horse* horse) const;

    int raceState = 0;  // 0 before the first speed update, 1 racing, 2 third place is in
    float speedTimer = 0.0f;
    float rankTimer = 0.0f;
    engine::TileMap* backgroundMap = nullptr;
    engine::TileMap* foregroundMap = nullptr;
    float finishLineX = 0.0f;
    std::vector<engine::Label*> nameLabels;
    std::vector<engine::Vec2> rankSlots;
    engine::Sprite* cashMarker = nullptr;
    // The user's horse the marker follows: the first highlighted one.
    Horse* cashMarkerHorse = nullptr;
    // The horses that race, in host order; the roster owns them.
    std::vector<Horse*> horses;
    // The track has ended its scroll.
    bool scrollStopped = false;
    bool raceOver = false;
    // The single scale of the scene: √(scaleX × scaleY).
    float scale = 1.0f;

protected:
    HorseRacingGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // The frame's hooks (GameArea2D::step).
    void stepScene(float dt) override;
};
