/*
 * Builds the field of a match scene: ground picture, crowd strip, wind sign, rain, goal posts,
 * scoring zones and boundary lines. addGroundTexture comes first, because it sets crowdHeight and
 * the ground scales from which postPositions and addBoundaries work out their points. addGoalEnd
 * then adds the umpire, posts and lines and records which field was built. rebuildFieldIfChanged
 * compares that record with the current level and, on a difference, takes the old field down and
 * repeats the same steps. Pictures hang on gameNode, while posts, zones and lines are also static
 * bodies in the physics world.
 */
#include <algorithm>

#include "bridge/manager_wrapper.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_presets.h"
#include "engine/particle_system.h"
#include "engine/resource_name.h"
#include "framework/isometric_view.h"
#include "match/in_game_scene.h"

namespace {

constexpr float Squash = 0.5f;
constexpr float Metre = GameArea2D::PointsPerMetre;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

// Scale that makes a picture `width` wide; 1 for a picture with no size.
float scaleToFit(float target, float size) {
    // The size check avoids a division by zero when a picture has no size. A 320-point picture on
    // a 640-point window gives 2.
    return size > 0.0f ? target / size : 1.0f;
}

struct Polyline {
    std::vector<engine::Vec2> points;
};

// Boundary polylines of the grounds that have them, in ground-picture points.
std::vector<Polyline> boundaryPolylines(const std::string& ground) {
    // Points run along the line in order, since addBoundaries joins each one to the next. The two
    // polylines of this ground stay separate, so no line closes the gap between (100, 443) and
    // (222, 443), where the goal stands.
    if (ground == "ground_3.png") {
        return {{{{0, 377}, {45, 415}, {100, 443}}}, {{{222, 443}, {278, 414}, {320, 379}}}};
    }
    if (ground == "ground_8.png") {
        return {{{{0, 230}, {37, 305}, {94, 377}, {140, 414}, {185, 438}}}};
    }
    if (ground == "ground_9.png") {
        return {{{{0, 85}, {42, 51}, {95, 24}}}, {{{220, 20}, {280, 51}, {320, 85}}}};
    }
    return {};
}

}  // namespace

void InGameScene::addGroundTexture() {
    const engine::Size window = windowSize();
    const float W = window.width;
    const float H = window.height;

    groundSprite = engine::Sprite::create(
        engine::resourceNameFrom(levelFileName, "groundImage of level " + std::to_string(levelOfFile), groundImageName));
    const engine::Rect groundBox = groundSprite->getBoundingBox();
    engine::logDebug("size ground %f %f", groundBox.size.width, groundBox.size.height);
    windSprite = engine::Sprite::create("Wind.png");
    windLabel = engine::Label::createWithSystemFont("", "", 12.0f);
    windLabel->setColor(engine::Color3B::White);

    setupGroundMeterHeight(groundImageName, "ground", "plist");
    // Reset first, because the branch without a crowd never sets it and a rebuild would otherwise
    // keep the strip height of the previous ground.
    crowdHeight = 0.0f;
    const auto metersOverField = [&] {
        // The lambda reads crowdHeight when it is called, so a branch with a crowd must set the
        // height before calling it. The metres are spread over the part of the window that the
        // crowd leaves free.
        return static_cast<float>(static_cast<double>(fieldMeters) / (static_cast<double>(H) - crowdHeight));
    };

    // With no goal, or on a window no taller than 480 diagonal-scaled points, there is no crowd:
    // the ground takes the whole height and both crowd pointers are left as they were.
    if (!haveGoal || H <= scaleDiagonal * 480.0f) {
        metersPerPixel = metersOverField();
        groundSprite->setPosition(W / 2.0f, H / 2.0f);
        windSprite->setPosition(W - 50.0f, H - 40.0f * scaleY);
        windLabel->setPosition(W - 50.0f, H - 55.0f * scaleY);
    } else if (groundImageName != "ground_9.png") {
        // At H = 1136 the strip takes 136.32 points and leaves 999.68 for the field.
        crowdHeight = H * 0.12f;
        metersPerPixel = metersOverField();
        crowdSprite = engine::Sprite::create("crowd.png");
        crowdSprite->setPosition(W / 2.0f, H - crowdHeight);
        crowdSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // The strip fills its share of the window as it does at 640 x 1136:
        // on a taller window, scaled to the width only, it left the white
        // background showing above it; its sides are cut there instead.
        crowdSprite->setScale(std::max(scaleToFit(W, crowdSprite->getContentSize().width),
                                       scaleToFit(crowdHeight, crowdSprite->getContentSize().height)));
        gameNode->addChild(crowdSprite, 2);
        crowdBackground = engine::Sprite::create("white_background.png");
        crowdBackground->setPosition(W / 2.0f, H - crowdHeight);
        crowdBackground->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        crowdBackground->setScaleX(scaleToFit(W, crowdBackground->getContentSize().width));
        crowdBackground->setScaleY(scaleToFit(crowdHeight, crowdBackground->getContentSize().height));
        gameNode->addChild(crowdBackground, 1);
        // Moving the centre down by half the strip makes the ground end where the crowd starts.
        // With H = 1136 the centre is at 499.84, half of the 999.68 points left.
        groundSprite->setPosition(W / 2.0f, H / 2.0f - crowdHeight / 2.0f);
        windSprite->setPosition(W - 50.0f, H - 100.0f * scaleY);
        windLabel->setPosition(W - 50.0f, H - 115.0f * scaleY);
    } else {
        crowdSprite = engine::Sprite::create("crowd_defense.png");
        crowdSprite->setPosition(W / 2.0f, -50.0f * scaleY);
        crowdSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        crowdSprite->setScaleX(0.55f * scaleX);
        crowdSprite->setScaleY(0.3f * scaleY);
        gameNode->addChild(crowdSprite, 1);
        // The strip starts 50 scaled points below the window, so only the rest of its height
        // counts. A strip 200 points tall at scaleY 2 gives 100. This has to follow the scaling,
        // which the bounding box includes.
        crowdHeight = crowdSprite->getBoundingBox().size.height - 50.0f * scaleY;
        metersPerPixel = metersOverField();
        crowdBackground = engine::Sprite::create("white_background.png");
        crowdBackground->setPosition(W / 2.0f, 0.0f);
        crowdBackground->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        crowdBackground->setScaleX(scaleToFit(W, crowdBackground->getContentSize().width));
        crowdBackground->setScaleY(scaleToFit(H, crowdBackground->getContentSize().height));
        gameNode->addChild(crowdBackground, 0);
        groundSprite->setPosition(W / 2.0f, H / 2.0f + 35.0f * scaleY);
        windSprite->setPosition(W - 50.0f, H - 100.0f);
        windLabel->setPosition(W - 50.0f, H - 115.0f);
    }

    groundSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    groundScaleX = scaleToFit(W, groundSprite->getContentSize().width);
    // Width and height are fitted separately, so the picture may be stretched. Both factors are
    // kept because addBoundaries needs them to put its lines on the drawn ones.
    groundScaleY = scaleToFit(H - crowdHeight, groundSprite->getContentSize().height);
    groundSprite->setScaleX(groundScaleX);
    groundSprite->setScaleY(groundScaleY);
    gameNode->addChild(groundSprite, 0);
    gameNode->addChild(windLabel, 5);
    gameNode->addChild(windSprite, 5);
}

void InGameScene::initWeather() {
    // Only weather 1 brings rain; any other value adds nothing.
    if (bridge::ManagerWrapper::getWeather() != 1) return;
    const engine::Size window = windowSize();
    // Twenty emitters cover the window: two columns, at a quarter and three quarters of the width,
    // and ten rows from a tenth of the height up to the top edge.
    for (int i = 1; i <= 10; ++i) {
        for (int j = 0; j <= 1; ++j) {
            engine::ParticleSystem* rain = engine::ParticleSystem::create(engine::particle_presets::Rain);
            rain->setTexture("rain.png");
            rain->setPosition(j == 0 ? window.width / 4.0f : window.width * 3.0f / 4.0f,
                              window.height * static_cast<float>(i) / 10.0f);
            rain->setSpeed(15.0f);
            rain->setSpeedVariance(0.0f);
            rain->setLife(0.8f);
            rain->setScaleY(6.0f);
            rain->setStartSize(2.0f);
            rain->setStartSizeVariance(0.5f);
            rain->setEndSize(2.0f);
            rain->setEndSizeVariance(0.5f);
            rain->setEmissionRate(30.0f);
            rain->setGravity(engine::Vec2(0.0f, 0.0f));
            // -90 is straight down, and each unit of wind turns the fall by 6 degrees. Wind 5
            // gives an angle of -120 and, below, a rotation of 30, so the drops' picture leans by
            // as many degrees as their path.
            rain->setAngle(-6.0f * static_cast<float>(wind) - 90.0f);
            rain->setAngleVariance(10.0f);
            rain->setRotation(6.0f * static_cast<float>(wind));
            addChild(rain, 100);
        }
    }
}

// Returns the feet of the four posts from left to right, all at one height. addPosts relies on
// that order for its zone widths and for telling inner posts from outer ones. The result depends
// on crowdHeight, so addGroundTexture must have run.
std::vector<engine::Vec2> InGameScene::postPositions() const {
    const engine::Size window = windowSize();
    const double W = window.width;
    const double H = window.height;
    const double sx = scaleX;
    const double sy = scaleY;
    const double c = crowdHeight;
    double centre = W / 2.0;
    // Distances from the goal's centre in design points, scaled by scaleX below. At W = 640 and
    // scaleX 2 the posts stand at 197.6, 280.4, 358.16 and 435.2.
    double offsets[4] = {-61.2, -19.8, 19.08, 57.6};
    double y = H - 480.0 * sy + 6.0 * sy;
    if (groundImageName == "ground_8.png") {
        centre = 0.72 * W + 10.0;
        const double ground8[4] = {-11.7 * 4, -3.69 * 4, 8.19 * 4, 17.1 * 4};
        std::copy(std::begin(ground8), std::end(ground8), offsets);
        // The height is given for a ground without a crowd; the strip's height comes off because
        // the ground's top edge moves down by that much.
        y = 442.0 * sy - c;
    } else if (groundImageName == "ground_3.png") {
        centre = W / 2.0 - 1.5;
        const double ground3[4] = {-14.4 * 4, -4.86 * 4, 4.68 * 4, 15.3 * 4};
        std::copy(std::begin(ground3), std::end(ground3), offsets);
        y = 444.0 * sy - c;
    } else if (groundImageName == "ground_9.png") {
        y = c + 10.0 * sy;
    }
    std::vector<engine::Vec2> points;
    for (const double offset : offsets) {
        points.emplace_back(static_cast<float>(centre + offset * sx), static_cast<float>(y));
    }
    return points;
}

// Empties the lists without destroying what they point to, so on a rebuild removeField has to come
// first.
void InGameScene::addPosts() {
    posts.clear();
    behindPosts.clear();
    goalZones.clear();
    if (!haveGoal) return;
    const std::vector<engine::Vec2> p = postPositions();
    for (int i = 0; i < 4; ++i) {
        // The outer two are the behind posts, 24 scaled points tall against 36 for the goal posts
        // in the middle.
        const bool behind = i == 0 || i == 3;
        posts.push_back(addPostAtPoint(p[i], (behind ? 24.0f : 36.0f) * scaleY));
    }
    behindPosts = {posts[0], posts[3]};
    // Three zones fill the gaps between neighbouring posts: behind, goal, behind. The default
    // middle one runs from -19.8 to 19.08, so it is 38.88 * scaleX wide.
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 centre((p[i].x + p[i + 1].x) / 2.0f, p[0].y);
        goalZones.push_back(addGoalZoneAtPoint(centre, p[i + 1].x - p[i].x));
    }
}

// Makes a post as a static circle body with a picture and a shadow. Neither is positioned here:
// placeObject calls placeFromBody for static bodies too.
GameIsoObject* InGameScene::addPostAtPoint(engine::Vec2 point, float height) {
    GameIsoObject* post = keep(GameIsoObject::create());
    post->gameArea = this;
    b2Body* body = post->makeCircleBody(*world, b2_staticBody,
                                        isometric::toPlane(engine::Vec2(point.x + 2.0f, point.y)),
                                        (2.5f * scaleX / 2.0f) / Metre, Material{});
    // This comes to three times the height: a post 36 points tall gets a Z size of 108.
    SetZSize(body, (height / 2.0f + height) / Squash);
    post->screenYOffset = 0.0f;
    post->zOrderOffset = 0.0f;
    post->textureSize = post->displaySize = 2.5f * scaleX;

    engine::Sprite* sprite = engine::Sprite::create("post.png");
    sprite->setScaleX(0.375f * scaleX);
    // A picture 82 points tall comes out exactly `height` points high.
    sprite->setScaleY(height / 82.0f);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    gameNode->addChild(sprite, 1);
    post->sprite = sprite;


    engine::Sprite* shadow = engine::Sprite::create("actor_shadow.png");
    shadow->setScale(0.3f);
    gameNode->addChild(shadow, 4);
    post->shadow = shadow;
    return post;
}

GameIsoObject* InGameScene::addGoalZoneAtPoint(engine::Vec2 point, float width) {
    GameIsoObject* zone = keep(GameIsoObject::create());
    zone->gameArea = this;
    // The width is halved and turned into metres, and the other extent is 0, so the zone is a flat
    // strip lying across the goal mouth. It has no picture of its own.
    b2Body* body = zone->makeBoxBody(*world, b2_staticBody, isometric::toPlane(engine::Vec2(point.x, point.y + 2.0f)),
                                     width / 2.0f / Metre, 0.0f, Material{});
    SetZSize(body, 0.0f);
    return zone;
}

void InGameScene::addBoundaries() {
    boundaryLines.clear();
    if (!haveGoal) return;
    // On ground_9 the crowd stands at the bottom, so the picture's points start above it; on the
    // other grounds they start at the window's lower edge.
    const float lift = groundImageName == "ground_9.png" ? crowdHeight : 0.0f;
    for (const Polyline& line : boundaryPolylines(groundImageName)) {
        // A polyline of five points gives four lines. Writing the test as i + 1 < size also keeps
        // an empty list from wrapping the unsigned size below zero.
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const auto scaled = [&](engine::Vec2 p) { return engine::Vec2(p.x * groundScaleX, p.y * groundScaleY + lift); };
            boundaryLines.push_back(addDetectLine(scaled(line.points[i]), scaled(line.points[i + 1])));
        }
    }
}

GameIsoObject* InGameScene::addDetectLine(engine::Vec2 a, engine::Vec2 b) {
    GameIsoObject* line = keep(GameIsoObject::create());
    line->gameArea = this;
    const engine::Vec2 middle((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
    // The body sits at the middle and its ends are given relative to it. From (0, 0) to (90, 40)
    // the middle is (45, 20) and the ends are (-45, -20) and (45, 20), before the change to plane
    // coordinates.
    b2Body* body = line->makeEdgeBody(*world, b2_staticBody, isometric::toPlane(middle), isometric::toPlane(a - middle),
                                      isometric::toPlane(b - middle), Material{});
    SetZSize(body, 0.0f);
    return line;
}

// Takes down what addGroundTexture and addGoalEnd put up; the ball, the players and the rain stay.
void InGameScene::removeField() {
    const auto drop = [](auto*& node) {
        // The pointer is taken by reference, so the member itself becomes null. The next field may
        // have no crowd, and then nothing else would clear the crowd pointers.
        detach(node);
        node = nullptr;
    };
    drop(groundSprite);
    drop(crowdSprite);
    drop(crowdBackground);
    drop(windSprite);
    drop(windLabel);
    drop(umpire);
    for (std::vector<GameIsoObject*>* list : {&posts, &goalZones, &boundaryLines}) {
        for (GameIsoObject* object : *list) {
            detach(object->sprite);
            detach(object->shadow);
            discard(object);
        }
        list->clear();
    }
    // These are the same objects as the first and last of `posts`, already discarded above, so
    // this list is only emptied.
    behindPosts.clear();
}

// Needs the ground in place. The umpire stands midway between the two goal posts, p[1] and p[2].
// addBoundaries is called even without a goal, when it just empties its list.
void InGameScene::addGoalEnd() {
    if (haveGoal) {
        const std::vector<engine::Vec2> p = postPositions();
        addUmpireAtPoint((p[1] + p[2]) / 2.0f);
        addPosts();
    }
    addBoundaries();
    // Written last, so that rebuildFieldIfChanged compares against a field that was really
    // finished.
    builtHaveGoal = haveGoal;
    builtGroundImage = groundImageName;
}

void InGameScene::rebuildFieldIfChanged() {
    if (haveGoal == builtHaveGoal && groundImageName == builtGroundImage) return;
    engine::log("level %d has another field: ground %s, goal %d", levelOfFile, groundImageName.c_str(),
                haveGoal ? 1 : 0);
    removeField();
    addGroundTexture();
    // The flag is read again because it may be set once the ground has been asked for. Stopping
    // here leaves the recorded field unchanged.
    if (levelFileRefused) return;
    addGoalEnd();
    refreshWind();
}
