#pragma once

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/color.h"
#include "engine/sprite.h"
#include "framework/frame_cycle.h"
#include "framework/game_object.h"

// One horse of the race field: who it is (name, stars, colour, coat, the
// user's sign), its speed model and its four animated layers. Horses outlive
// the races they run in (the roster caches them), so everything a race
// changes is set afresh by prepareForRace.
class Horse : public GameIsoObject {
public:
    using GameIsoObject::init;  // the init overload of this class adds to it
    static constexpr int GaitFrames = 8;
    static constexpr float SecondsPerFrame = 1.0f / 20.0f;
    static constexpr int CoatCount = 4;

    // Autoreleased; the coat and the gait's starting frame are drawn here.
    static Horse* horseWithName(const std::string& name, int stars, int condition);
    bool init(const std::string& name, int stars, int condition);

    // 100, 200, 500, 1000, 2500 for 1 to 5 stars, 0 otherwise.
    static int getPriceWithStar(int stars);
    int getPrice() const { return getPriceWithStar(stars); }
    // The atlas row of a coat's run frames.
    static float coatRowY(int colourIndex) { return static_cast<float>(colourIndex * 256 + 286); }

    // The base gait 1..8 rotated by a random start, so horses run out of step.
    void initAnimationSequence();
    // The rating from stars and condition, and a starting speed scaled by
    // the window's diagonal.
    void initSpeed();
    // Stopping sets the speed to 0; otherwise a push that grows with the
    // rating plus a random part of up to ±0.035.
    void changeSpeed(bool stop);
    // Not finished, standing at x 0, a fresh starting speed, and the layers
    // of an earlier race dropped: the horse is ready to be placed again.
    void prepareForRace();

    // A fresh node ("blank.png" scaled 0.4 × scale) becomes `sprite`, with the
    // layers on it: shadow (black, faint) and, for the user's horse, the sign
    // tinted in its colour at z 0, the horse at z 1, the shirt tinted in its
    // colour at z 2. The caller places the node.
    void buildLayers(float scale);
    // Starts the endless cycles of every layer; each layer's cycle is built
    // once a race (or after a new gait) and kept.
    void animate();
    void animateHorse();
    void animateShirt();
    void animateShadow();
    void animateSign();
    engine::Animation* getHorseAnimation();
    engine::Animation* getShirtAnimation();
    engine::Animation* getShawdowAnimation();
    engine::Animation* getSignAnimation();

    int colourIndex = 0;
    std::string name;
    engine::Color3B colour{255, 255, 255};
    int stars = 0;
    int speedRating = 0;
    int condition = 100;
    float velocity = 0.0f;
    bool finished = false;
    float trackX = 0.0f;
    bool highlighted = false;
    std::vector<int> gaitSequence;
    int number = 0;
    // Children of the horse's node (`sprite`); null until placed in a race.
    engine::Sprite* horseSprite = nullptr;
    engine::Sprite* shirtSprite = nullptr;
    engine::Sprite* shadowSprite = nullptr;
    engine::Sprite* signSprite = nullptr;

protected:
    Horse() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    // The frame names of one layer, in gait order ("%d" for the frame number).
    engine::Animation* gaitAnimation(const std::string& prefix, const std::string& suffix) const;
    // The run frames of this coat read from their coat's atlas row.
    void moveRunFramesToCoatRow() const;
    // Plays `cycle` on `layer` round after round, asking it again each round.
    void loop(engine::Sprite* layer, engine::Animation* (Horse::*cycle)(), int tag);
    // The sign's cycle while the horse is the user's, else none.
    engine::Animation* signCycle();

    // Keeps the node of the last race alive, so `sprite` never dangles.
    engine::RefPtr<engine::Node> heldNode;
    AnimationCycles cycles_;
};
