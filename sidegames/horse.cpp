#include "sidegames/horse.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "framework/frame_cycle.h"
#include "framework/game_area_2d.h"

namespace {

// One tag a layer: restarting a cycle stops the one it replaces.
constexpr int HorseCycleTag = 7101;
// A tag apart from the horse's keeps both cycles running, even if they share a node.
constexpr int ShirtCycleTag = 7102;
constexpr int ShadowCycleTag = 7103;
constexpr int SignCycleTag = 7104;

// The layers' keys among the horse's kept cycles; the horse's own also holds its coat.
constexpr std::uint32_t HorseLayer = 0;
constexpr std::uint32_t ShirtLayer = 1;
constexpr std::uint32_t ShadowLayer = 2;
constexpr std::uint32_t SignLayer = 3;

// Coat 2 and frame 5 give "horse_2_run_5.png". The name has to match what getHorseAnimation builds
// from its prefix and suffix, or the moved frames would not be the ones played.
std::string runFrameName(int colourIndex, int frame) {
    return "horse_" + std::to_string(colourIndex) + "_run_" + std::to_string(frame) + ".png";
}

}  // namespace

Horse* Horse::horseWithName(const std::string& name, int stars, int condition) {
    return engine::create<Horse>(name, stars, condition);
}

bool Horse::init(const std::string& horseName, int starRating, int horseCondition) {
    if (!GameIsoObject::init()) return false;
    name = horseName;
    stars = starRating;
    condition = horseCondition;
    colourIndex = engine::cRandom() & 3;
    finished = false;
    initAnimationSequence();
    initSpeed();
    return true;
}

int Horse::getPriceWithStar(int starRating) {
    switch (starRating) {
        case 1: return 100;
        case 2: return 200;
        case 3: return 500;
        case 4: return 1000;
        case 5: return 2500;
        default: return 0;
    }
}

void Horse::initAnimationSequence() {
    const int start = engine::cRandom() % GaitFrames;
    cycles_.clear();
    gaitSequence.clear();
    for (int i = 0; i < GaitFrames; ++i) gaitSequence.push_back((start + i) % GaitFrames + 1);
}

void Horse::initSpeed() {
    speedRating = stars;
    if (condition < 80) {
        speedRating = static_cast<int>(stars - stars * ((80 - condition) / 80.0));
        if (speedRating < 1) speedRating = 1;
    }
    const int spread = engine::cRandom() % 10;
    const int weight = engine::cRandom() % 6;
    double speed = speedRating * 0.003 + spread * 0.003 * weight;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    speed *= std::sqrt(window.width * window.width + window.height * window.height) / GameArea2D::DesignDiagonal;
    velocity = static_cast<float>(speed);
}

void Horse::changeSpeed(bool stop) {
    if (stop) {
        velocity = 0.0f;
        return;
    }
    // The user's horse is never pushed back while it is still near the start.
    const int direction = (highlighted && trackX < 15.0f) ? 1 : (engine::randomMinus1To1() > 0.0f ? 1 : -1);
    const int step = engine::cRandom() % 8;
    velocity = static_cast<float>(velocity + (speedRating * 0.01 + step * 0.005 * direction));
}

void Horse::prepareForRace() {
    finished = false;
    trackX = 0.0f;
    initSpeed();
    // An earlier race's body belongs to that race's world: leave it to that
    // world, so that its end does not reach this horse's new body.
    if (BodyRecord* record = bodyRecordOf(body)) record->gameObject = nullptr;
    body = nullptr;
    bodyDestroyed = false;
    // The node only leaves the scene here; heldNode keeps it until buildLayers replaces it.
    if (sprite) sprite->removeFromParent();
    horseSprite = shirtSprite = shadowSprite = signSprite = nullptr;
    // A new race reads its frames afresh.
    cycles_.clear();
}

// Reads colour and highlighted once, so both must be set before the call. The blank images hold
// the layers' places until animate() gives them frames.
void Horse::buildLayers(float scale) {
    engine::Sprite* node = engine::Sprite::create("blank.png");
    node->setScale(0.4f * scale);
    sprite = node;
    heldNode = node;

    horseSprite = engine::Sprite::create("blank.png");
    horseSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    node->addChild(horseSprite, 1);
    shirtSprite = engine::Sprite::create("blank.png");
    shirtSprite->setColor(colour);
    shirtSprite->setPosition(shirtSprite->getPosition() - engine::Vec2(0.0f, 2.5f));
    node->addChild(shirtSprite, 2);
    shadowSprite = engine::Sprite::create("blank.png");
    shadowSprite->setColor(engine::Color3B{0, 0, 0});
    shadowSprite->setOpacity(70);
    node->addChild(shadowSprite, 0);
    // For other horses signSprite stays null, as prepareForRace left it, and loop() then skips the
    // sign.
    if (highlighted) {
        signSprite = engine::Sprite::create("blank.png");
        signSprite->setColor(colour);
        node->addChild(signSprite, 0);
    }
}

// Coat 2 reads from y 2 × 256 + 286 = 798. Frames that are absent or already on their row are
// passed over, so a second horse of the same coat changes nothing.
void Horse::moveRunFramesToCoatRow() const {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (int frame = 1; frame <= GaitFrames; ++frame) {
        const std::string frameName = runFrameName(colourIndex, frame);
        engine::SpriteFrame* old = cache.getSpriteFrameByName(frameName);
        if (!old || old->getRect().origin.y == coatRowY(colourIndex)) continue;
        engine::Rect rect = old->getRect();
        rect.origin.y = coatRowY(colourIndex);
        cache.addSpriteFrame(engine::SpriteFrame::create(old->getTexture(), rect, old->isRotated(), old->getOffset(),
                                                         old->getOriginalSize()),
                             frameName);
    }
}

engine::Animation* Horse::gaitAnimation(const std::string& prefix, const std::string& suffix) const {
    std::vector<std::string> names;
    for (const int frame : gaitSequence) names.push_back(prefix + std::to_string(frame) + suffix);
    return animationFromFrameNames(names, SecondsPerFrame);
}

// The coat sits above the two layer bits, so coats 0 to 3 give keys 0, 4, 8 and 12, clear of the
// other layers' 1 to 3. The frames must move to their row before the animation is built from their
// names.
engine::Animation* Horse::getHorseAnimation() {
    return cycles_.get(static_cast<std::uint32_t>(colourIndex) << 2 | HorseLayer, [this] {
        moveRunFramesToCoatRow();
        return gaitAnimation("horse_" + std::to_string(colourIndex) + "_run_", ".png");
    });
}

engine::Animation* Horse::getShirtAnimation() {
    return cycles_.get(ShirtLayer, [this] { return gaitAnimation("horse_player_shirt_", ".png"); });
}
engine::Animation* Horse::getShawdowAnimation() {
    return cycles_.get(ShadowLayer, [this] { return gaitAnimation("horse_shadow_", ".png"); });
}
engine::Animation* Horse::getSignAnimation() {
    return cycles_.get(SignLayer, [this] { return gaitAnimation("horse_sign_", ".png"); });
}

engine::Animation* Horse::signCycle() { return highlighted ? getSignAnimation() : nullptr; }

// The callback holds a bare pointer to this horse, so the horse must outlive the cycle running on
// its layer.
void Horse::loop(engine::Sprite* layer, engine::Animation* (Horse::*cycle)(), int tag) {
    if (!layer) return;
    runCycles(layer, (this->*cycle)(), [this, cycle] { return (this->*cycle)(); }, tag);
}

void Horse::animateHorse() { loop(horseSprite, &Horse::getHorseAnimation, HorseCycleTag); }
void Horse::animateShirt() { loop(shirtSprite, &Horse::getShirtAnimation, ShirtCycleTag); }
void Horse::animateShadow() { loop(shadowSprite, &Horse::getShawdowAnimation, ShadowCycleTag); }
void Horse::animateSign() { loop(signSprite, &Horse::signCycle, SignCycleTag); }

void Horse::animate() {
    animateHorse();
    animateShirt();
    animateShadow();
    animateSign();
}
