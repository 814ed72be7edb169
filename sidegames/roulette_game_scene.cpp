/*
 * Plays a roulette spin by combining a Box2D ball with a pocket picture turned by an engine
 * action. The ball is pulled towards three nested static circles, of radius 120, 75 and 58 before
 * scaling; afterWorldStep removes the outer two in turn as spinTime passes parts of spinDuration,
 * so the ball drops inwards in stages. Its contact with a detect zone ends the motion, and
 * handleCollisionGameObject passes that zone to identifyColor. The zones stay still while the
 * picture turns, so pocketSteps carries the turn over to pocketAt, which maps the zone to a
 * pocket.
 */
#include "sidegames/roulette_game_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bridge/manager_wrapper.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/physics_world.h"
#include "framework/result_banner.h"
#include "framework/scene_around.h"
#include "framework/sound_helpers.h"

namespace {

// Box2D lets two fixtures touch when each one's mask holds the other's category. With these bits a
// wheel circle meets only fixtures of category 1 whose own mask includes 4.
constexpr std::uint16_t WheelCategory = 4;
constexpr std::uint16_t WheelMask = 1;
constexpr int PreSpinSteps = 180;
constexpr float StepSeconds = 1.0f / 60.0f;

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

}  // namespace

RouletteGameScene* RouletteGameScene::create() {
    return engine::create<RouletteGameScene>();
}

engine::Scene* RouletteGameScene::createScene() {
    return buildSceneAround<RouletteGameScene>();
}

bool RouletteGameScene::init() {
    if (!GameArea2D::init()) return false;
    wheel = innerWheel = hub = rouletteBall = nullptr;
    detectZones.clear();
    pocketColours.clear();
    return true;
}

GameIsoObject* RouletteGameScene::makeObject() {
    GameIsoObject* object = keep(GameIsoObject::create());
    object->gameArea = this;
    // The wheels turn by their own actions; only the ball follows its body.
    object->placement = GameObject::Placement::None;
    return object;
}

// The order matters: the base recipe comes first, wheelCenter is read by every step after it, and
// the stage must exist before the wheel pictures are added to it. The spin itself waits one second
// in an action.
void RouletteGameScene::runRecipe() {
    GameArea2D::runRecipe();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    wheelCenter = engine::Vec2(window.width / 2.0f, window.height / 2.0f);

    addBackground();
    addWheelStage();
    addWheel();
    addInnerWheel();
    addBars();
    addDetectZones();
    // The ball and the result banner come later in the spin.
    engine::Director::getInstance()->preparePictures({"roulette_ball.png", "rectangle 1280x320.png"});
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { play(); })));
    bridge::ManagerWrapper::finishLoadingTexture();
}

void RouletteGameScene::addBackground() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* table = engine::Sprite::create(backgroundImageName);
    const engine::Size picture = table->getContentSize();
    // The two axes scale separately, so the table fills the window whatever its shape. A picture
    // without a size keeps its scale, which avoids a division by zero.
    if (picture.width > 0.0f && picture.height > 0.0f) {
        table->setScaleX(window.width / picture.width);
        table->setScaleY(window.height / picture.height);
    }
    table->setPosition(wheelCenter);
    gameNode->addChild(table, 0);
}

void RouletteGameScene::addWheelStage() {
    wheelStage = engine::Node::create();
    wheelStage->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    gameNode->addChild(wheelStage, 1);
}

// The filter goes into fixtureDef before the body is made, because Box2D copies the filter when it
// creates a fixture; setting it afterwards would not reach the fixture.
void RouletteGameScene::addWheelBody(GameIsoObject* object, float radius, float density, float friction,
                                     float restitution) {
    object->fixtureDef.filter.categoryBits = WheelCategory;
    object->fixtureDef.filter.maskBits = WheelMask;
    object->makeCircleBody(*world, b2_staticBody, b2Vec2(wheelCenter.x / PointsPerMetre, wheelCenter.y / PointsPerMetre),
                           radius, {density, friction, restitution});
}

void RouletteGameScene::addOuterWheelBody() {
    addWheelBody(wheel, scaleDiagonal * 120.0f / PointsPerMetre, 1.0f, 0.0f, 0.0f);
}

void RouletteGameScene::addHubBody() {
    addWheelBody(hub, scaleDiagonal * 75.0f / PointsPerMetre, 1.0f, 0.2f, 0.7f);
}

void RouletteGameScene::addWheel() {
    wheel = makeObject();
    engine::Sprite* picture = engine::Sprite::create("Wheel.png");
    picture->setScale(scaleDiagonal);
    picture->setPosition(wheelCenter);
    wheelStage->addChild(picture);
    wheel->sprite = picture;
    addOuterWheelBody();

    // Drawn inside the table's rim and above its betting layout, centred in
    // that room: at the window's centre and at its full size the wheel hid
    // the zeros on every window, and the whole layout's top on a 3:4 one.
    // Only the drawing moves; the bodies stay where the play puts them.
    // In the table picture's 320 x 480 points: its rim, and the layout's top.
    constexpr float TableRim = 10.0f, LayoutTop = 102.0f, Gap = 4.0f;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float roomBottom = (LayoutTop + Gap) * window.height / DesignHeight;
    const float roomTop = window.height - (TableRim + Gap) * window.height / DesignHeight;
    const float roomWidth = window.width - 2.0f * (TableRim + Gap) * window.width / DesignWidth;
    // The wheel is only ever shrunk, never enlarged. With a 320 x 480 window and design size the
    // room is 292 wide and runs from y 106 to 466, so a wheel 320 wide gets min(1, 292/320,
    // 360/320) = 0.9125.
    const float shown = picture->getBoundingBox().size.width;
    const float fit = shown > 0.0f ? std::min({1.0f, roomWidth / shown, (roomTop - roomBottom) / shown}) : 1.0f;
    const engine::Vec2 drawnCentre(window.width / 2.0f, (roomTop + roomBottom) / 2.0f);
    wheelStage->setScale(fit);
    // The stage scales about its origin, so the shift must make up for wheelCenter's scaled
    // position. In the same example the centre (160, 240) scales to (146, 219), and a stage at
    // (14, 67) shows it at (160, 286), the middle of the room.
    wheelStage->setPosition(drawnCentre - wheelCenter * fit);
}

void RouletteGameScene::addInnerWheel() {
    innerWheel = makeObject();
    engine::Sprite* picture = engine::Sprite::create("Wheel_Inner.png");
    picture->setScale(scaleDiagonal);
    picture->setPosition(wheelCenter);
    // RotateBy turns on from this angle, and pocketAt counts only the pockets turned since. The
    // start angle therefore fixes which drawn pocket lies over which detect zone, and changing it
    // alone would set the picture apart from the reported colours.
    picture->setRotation(83.0f);
    wheelStage->addChild(picture);
    innerWheel->sprite = picture;
    addWheelBody(innerWheel, scaleDiagonal * 58.0f / PointsPerMetre, 10.0f, 0.9f, 0.0f);

    hub = makeObject();
    addHubBody();
}

// Sine gives x and cosine gives y, so 0 degrees points up and 90 points right: a radius of 64 at
// 90 degrees ends 2 m to the right of the centre. The edge's points are relative to the body,
// which already stands at the wheel's centre.
GameIsoObject* RouletteGameScene::addSpoke(double degrees, float radius) {
    GameIsoObject* spoke = makeObject();
    const double angle = degrees * DegreesToRadians;
    spoke->makeEdgeBody(*world, b2_staticBody, b2Vec2(wheelCenter.x / PointsPerMetre, wheelCenter.y / PointsPerMetre),
                        b2Vec2(0.0f, 0.0f),
                        b2Vec2(static_cast<float>(radius * std::sin(angle) / PointsPerMetre),
                               static_cast<float>(radius * std::cos(angle) / PointsPerMetre)),
                        Material{});
    return spoke;
}

void RouletteGameScene::addBars() {
    for (int i = 0; i < PocketCount; ++i) addSpoke(i * static_cast<double>(PocketDegrees), scaleDiagonal * 75.0f);
}

// The 4.7 degrees are about half a pocket, so zone i lies between bars i and i + 1. Zones are
// pushed in pocket order because their index is what pocketAt reads. They reach 59 units, one
// beyond the inner circle and well inside the hub's 75, so the hub keeps the ball off them until
// it is removed.
void RouletteGameScene::addDetectZones() {
    pocketColours.assign(PocketColourTable.begin(), PocketColourTable.end());
    for (int i = 0; i < PocketCount; ++i) {
        detectZones.push_back(addSpoke(i * static_cast<double>(PocketDegrees) + 4.7, scaleDiagonal * 59.0f));
    }
}

// The ball's picture is 16 points wide and drawn at half the diagonal scale, so at scale 1 the
// body's radius is 4 points, or 0.125 m. Body and picture must be sized from the same factor to
// match on screen.
void RouletteGameScene::addRouletteBallAtPosition(engine::Vec2 position) {
    const float size = scaleDiagonal * 0.5f;
    rouletteBall = makeObject();
    rouletteBall->placement = GameObject::Placement::Flat;
    b2Body* body = rouletteBall->makeCircleBody(*world, b2_dynamicBody,
                                                b2Vec2(position.x / PointsPerMetre, position.y / PointsPerMetre),
                                                16.0f * size / 2.0f / PointsPerMetre, {0.0f, 0.0f, 0.1f});
    rouletteBall->screenYOffset = 0.0f;
    rouletteBall->zOrderOffset = 0.0f;
    rouletteBall->textureSize = 16.0f;
    rouletteBall->displaySize = 16.0f * size;
    engine::Sprite* picture = engine::Sprite::create("roulette_ball.png");
    picture->setScale(size);
    picture->setPosition(position);
    wheelStage->addChild(picture, 10);
    rouletteBall->sprite = picture;
    // A fixture without density leaves the body without mass, and so
    // immovable: the ball weighs one unit and does not turn.
    b2MassData unitMass;
    unitMass.mass = 1.0f;
    unitMass.center.SetZero();
    unitMass.I = 0.0f;
    body->SetMassData(&unitMass);
}

// A repeated spin restores what the last one used up: the ball and the two removed circles. The
// pocket wheel keeps its angle, and pocketSteps keeps its count to match. rotateInnerWheel comes
// before the ball is launched because it sets the spinDuration that times the stages.
void RouletteGameScene::play() {
    if (rouletteBall) {
        spinTime = 0.0f;
        ballStopped = false;
        if (rouletteBall->sprite) rouletteBall->sprite->removeFromParent();
        world->DestroyBody(rouletteBall->body);
        world->DestroyBody(wheel->body);
        world->DestroyBody(hub->body);
        addOuterWheelBody();
        wheel->body->SetAngularVelocity(-2.25f);
        addHubBody();
    }
    rotateInnerWheel();
    const float wheelWidth = wheel->sprite ? wheel->sprite->getBoundingBox().size.width : 0.0f;
    // The ball starts right of the centre, just outside the outer circle: a wheel drawn 320 points
    // wide at scale 1 puts it at 160 - 35 = 125, where the circle's 120 and the ball's 4 make 124.
    // The upward impulse is then along the rim.
    addRouletteBallAtPosition(engine::Vec2(wheelCenter.x + wheelWidth / 2.0f - scaleDiagonal * 35.0f, wheelCenter.y));
    rouletteBall->body->ApplyLinearImpulse(b2Vec2(0.0f, scaleDiagonal * 12.0f), rouletteBall->body->GetWorldCenter(),
                                           true);
    // The ball is already circling when the wheel is first seen turning.
    for (int i = 0; i < PreSpinSteps; ++i) {
        stepWorld(StepSeconds);
        moveRouletteBallArround(wheel);
    }
    playSoundWithName("RouletteSpin");
}

void RouletteGameScene::rotateInnerWheel() {
    // A draw of 3 turns the wheel 360 + 3 × 9.473684 = 388.42 degrees in 388.42 / 120 = 3.24 s and
    // adds 41 to pocketSteps. Angle and count must change together, or the colour read would no
    // longer fit the picture.
    const int extraPockets = engine::cRandom() % SpinChoices;
    spinAngle = extraPockets * PocketDegrees + 360.0f;
    pocketSteps += PocketCount + extraPockets;
    spinDuration = spinAngle / 120.0f;
    if (innerWheel && innerWheel->sprite) {
        innerWheel->sprite->runAction(engine::EaseSineOut::create(engine::RotateBy::create(spinDuration, spinAngle)));
    }
}

void RouletteGameScene::moveRouletteBallArround(GameIsoObject* object) {
    if (!rouletteBall || !rouletteBall->body || !object || !object->body || !object->sprite) return;
    const b2Vec2 centre = object->body->GetPosition();
    const b2Vec2 toCentre = centre - rouletteBall->body->GetPosition();
    const float width = object->sprite->getContentSize().width;
    const float reach = width * width;
    const float distance = toCentre.Length();
    // A ball exactly at the centre has no direction to be pulled in, and a picture without width
    // would make the divisor infinite.
    if (distance <= 0.0f || reach <= 0.0f) return;
    // A pull of constant strength reach × d / 1500 towards the centre.
    const float divisor = distance / reach * 1500.0f;
    // Dividing by the distance cancels the length of toCentre, so only the picture's width and the
    // scale set the strength. The force acts at the centre, along the line to the ball, and so
    // gives no torque.
    rouletteBall->body->ApplyForce(b2Vec2(toCentre.x / divisor * scaleDiagonal, toCentre.y / divisor * scaleDiagonal),
                                   centre, true);
}

void RouletteGameScene::changeBallSpeed(float factor) {
    if (!rouletteBall || !rouletteBall->body) return;
    rouletteBall->body->SetLinearVelocity(factor * rouletteBall->body->GetLinearVelocity());
}

void RouletteGameScene::moveBallIn() {
    if (!rouletteBall || !rouletteBall->body || !rouletteBall->sprite) return;
    const engine::Vec2 towards = wheelCenter - rouletteBall->sprite->getPosition();
    rouletteBall->body->ApplyLinearImpulse(b2Vec2(towards.x / 70.0f, towards.y / 70.0f),
                                           rouletteBall->body->GetWorldCenter(), true);
}

// Stages follow spinTime against spinDuration. For a spin of 3.24 s the ball rides the outer
// circle for the first 1.3 s, then falls towards the hub under the pocket wheel's pull, and after
// 3.24 s moves in to the pockets.
void RouletteGameScene::afterWorldStep(float dt) {
    if (rouletteBall && rouletteBall->body) {
        spinTime += dt;
        if (spinTime > spinDuration) {
            if (hub->body) world->DestroyBody(hub->body);
            if (!ballStopped) {
                // This pair runs on every step until a zone is touched. Keeping a tenth of the
                // speed kills the circling, while the impulse adds speed in proportion to the
                // distance: with unit mass, 70 points away gives 1 m/s inwards.
                changeBallSpeed(0.1f);
                moveBallIn();
            }
        } else if (spinTime > 0.4f * spinDuration) {
            if (wheel->body) {
                world->DestroyBody(wheel->body);
                changeBallSpeed(0.5f);
            }
            slowDownTimer += dt;
            if (slowDownTimer > 1.5f) {
                slowDownTimer = 0.0f;
                changeBallSpeed(0.6f);
            }
            moveRouletteBallArround(innerWheel);
        } else {
            moveRouletteBallArround(wheel);
        }
    }
}

void RouletteGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    if (!rouletteBall || (a != rouletteBall && b != rouletteBall)) return;
    GameObject* other = a == rouletteBall ? b : a;
    if (other == hub) {
        // Half of the hub hits send the ball back the way it came, the rest let it go on; both
        // take a tenth of its speed.
        changeBallSpeed(engine::random0To1() < 0.5f ? 0.9f : -0.9f);
        playSoundWithName("RouletteHit");
        return;
    }
    // One landing a spin: a ball at rest may still touch a neighbouring zone.
    if (ballStopped) return;
    // Bars and the wheel circles are not in detectZones and give a negative index, so touching
    // them decides nothing.
    const int zone = getIndexObjectInVector(detectZones, other);
    if (zone < 0) return;
    identifyColor(detectZones[static_cast<std::size_t>(zone)]);
    ballStopped = true;
    rouletteBall->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

// With 41 steps the offset is 41 % 38 = 3, so zone 11 reads pocket 8, whose colour code is 2. The
// remainder is taken before narrowing to int, so a large total cannot overflow.
int RouletteGameScene::pocketAt(int zoneIndex, long long steps) {
    const int offset = static_cast<int>(steps % PocketCount);
    return std::abs(zoneIndex - offset) % PocketCount;
}

void RouletteGameScene::identifyColor(GameIsoObject* zone) {
    playSoundWithName("RouletteLand");
    const int zoneIndex = getIndexObjectInVector(detectZones, zone);
    resultColour = pocketColours[static_cast<std::size_t>(pocketAt(zoneIndex, pocketSteps))];
    bridge::ManagerWrapper::playResult(resultColour);
    if (resultColour == betColour) {
        displayResult("You Win!");
        playSoundWithName("SlotsWin");
    } else {
        displayResult("You Lose!");
        playSoundWithName("SlotsArm");
    }
    // displayResult has already set its own call to back() after one second, so that one comes
    // first; the leaving flag makes a later call do nothing.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.75f), engine::CallFunc::create([this] { back(); })));
}

void RouletteGameScene::displayResult(const std::string& text) {
    slideInResultBanner(gameNode, text, "rectangle 1280x320.png",
                        [this](engine::Node* node) { doneDisplayResult(node); });
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { back(); })));
}

void RouletteGameScene::doneDisplayResult(engine::Node* banner) {
    // Sized like the match's banners, by the window's diagonal: at 20
    // points, over the wheel's pale track, it could hardly be read.
    addResultBannerText(banner, "Helvetica", 20.0f * scaleDiagonal);
}

void RouletteGameScene::back() {
    if (leaving) return;
    leaving = true;
    bridge::ManagerWrapper::dismissPresentView();
    engine::Director::getInstance()->end();
}
