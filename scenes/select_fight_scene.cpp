/*
 * Stages a scuffle between two players and lets the user send a third into it or to the ball.
 * Random design-space points are drawn, shifted so that the dust fits, and handed to the match
 * base, which builds the players from them; the meeting point is kept in screen points. The frame
 * step then drives everything: the fighters walk until both stand, dust and countdown follow, and
 * the chooser's box is tested against the fight and the ball whenever he is not being steered.
 * Each ending passes through endScreen, which lets only the first one count.
 */
#include "scenes/select_fight_scene.h"

#include <cmath>
#include <functional>
#include <initializer_list>

#include "bridge/manager_wrapper.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "match/countdown_bar.h"
#include "scenes/dust_cloud.h"

namespace {

constexpr float DesignWidth = 320.0f;
constexpr float DesignHeight = 480.0f;
// How far apart the scuffle's players start, in design points.
constexpr float Reach = 100.0f;
constexpr float TwoPi = 6.28318530717958647692f;
// Random draws of one point before the sweep takes over.
constexpr int MaxDraws = 1000;
// Steps of the sweep over the turn.
constexpr int SweepSteps = 360;
constexpr float BallMargin = 30.0f;

// Where a player may start: a player standing at the top edge would have
// his head off the screen.
constexpr float HeadRoom = 30.0f;
const engine::Rect PlayerSpace(0.0f, 0.0f, DesignWidth, DesignHeight - HeadRoom);

// Exact comparison: only a point lying precisely on another is rejected, not one close to it.
bool differsFromAll(engine::Vec2 point, std::initializer_list<engine::Vec2> others) {
    for (const engine::Vec2 other : others) {
        if (point == other) return false;
    }
    return true;
}

// A point `distance` from `centre` at a uniform random angle that `fits`;
// when the draws keep missing, the first angle of a sweep that fits.
engine::Vec2 pointAround(engine::Vec2 centre, float distance, const std::function<bool(engine::Vec2)>& fits) {
    const auto at = [&](float angle) {
        return engine::Vec2(centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle));
    };
    // Random draws come first to keep the angle uniform among those that fit; the cap keeps an
    // unlucky run from looping without end.
    for (int draw = 0; draw < MaxDraws; ++draw) {
        const engine::Vec2 point = at(engine::random0To1() * TwoPi);
        if (fits(point)) return point;
    }
    for (int step = 0; step < SweepSteps; ++step) {
        // One step is a degree, starting to the right of the centre: step 90 lies straight above
        // it, step 180 to its left.
        const engine::Vec2 point = at(TwoPi * static_cast<float>(step) / SweepSteps);
        if (fits(point)) return point;
    }
    // Unreachable with this reach in this space: the point left of the centre.
    return at(TwoPi / 2.0f);
}

}  // namespace

// Spans 30 to 290 across and 30 to 450 up.
engine::Rect SelectFightScene::ballBounds() {
    return engine::Rect(BallMargin, BallMargin, DesignWidth - 2.0f * BallMargin, DesignHeight - 2.0f * BallMargin);
}

// Each point is drawn against those already placed, so the order matters: the teammate fighter
// anchors the rest, and the chooser, drawn last, must differ from all four others.
SelectFightScene::Placement SelectFightScene::placeAtRandom() {
    Placement p;
    // With a Reach of 100 the spans are 160 - 150 = 10 and 240 - 150 = 90, so the teammate fighter
    // stands at x 300 to 309 and y 300 to 389. Both spans must stay at least 1, since they are
    // divisors of the modulo below; a Reach of 107 would already make spanX 0.
    const int spanX = static_cast<int>(DesignWidth / 2.0f - 1.5f * Reach);
    const int spanY = static_cast<int>(DesignHeight / 2.0f - 1.5f * Reach);
    p.teammateFighter = engine::Vec2(static_cast<float>(engine::cRandom() % spanX) + 3.0f * Reach,
                                     static_cast<float>(engine::cRandom() % spanY) + 3.0f * Reach);
    const engine::Vec2 a = p.teammateFighter;

    // The opponent is drawn from a square of 200 points round the teammate fighter, from 100 below
    // to 99 above on each axis. For a fighter at x 305 that is 205 to 404, and draws beyond 320
    // are thrown away.
    const int square = static_cast<int>(2.0f * Reach);
    const auto opponentFits = [&](engine::Vec2 b) { return PlayerSpace.containsPoint(b) && b != a; };
    bool placed = false;
    for (int draw = 0; draw < MaxDraws && !placed; ++draw) {
        p.opponentFighter = engine::Vec2(a.x - Reach + static_cast<float>(engine::cRandom() % square),
                                         a.y - Reach + static_cast<float>(engine::cRandom() % square));
        placed = opponentFits(p.opponentFighter);
    }
    // Never needed from this start: half the reach to the left always fits.
    if (!placed) p.opponentFighter = engine::Vec2(a.x - Reach / 2.0f, a.y);
    const engine::Vec2 b = p.opponentFighter;

    p.ball = pointAround(a, 1.5f * Reach, [&](engine::Vec2 point) {
        return ballBounds().containsPoint(point) && differsFromAll(point, {a, b});
    });
    p.joiner = pointAround(a, 2.0f * Reach, [&](engine::Vec2 point) {
        return PlayerSpace.containsPoint(point) && differsFromAll(point, {a, b, p.ball});
    });
    p.chooser = pointAround(a, Reach, [&](engine::Vec2 point) {
        return PlayerSpace.containsPoint(point) && differsFromAll(point, {a, b, p.joiner, p.ball});
    });
    return p;
}

void SelectFightScene::keepTheScuffleInside(Placement& p) const {
    // The placement often puts the fight at the right edge, half its dust
    // off the screen: all five points move together, by as little as brings
    // the meeting point the dust's reach inside the window, so that they
    // keep their places round the teammate fighter.
    const float reach = dust_cloud::reach(scaleDiagonal);
    // The dust's reach is in screen points, so it is divided by the scale to get design points.
    // Capping it at half the space keeps the lower bound of the clamp below from passing the upper
    // one, which std::clamp does not allow; at the cap the meeting point is simply centred.
    const float marginX = std::min(reach / scaleX, DesignWidth / 2.0f);
    const float marginY = std::min(reach / scaleY, DesignHeight / 2.0f);
    const engine::Vec2 meeting = (p.teammateFighter + p.opponentFighter) / 2.0f;
    // Zero on an axis where the meeting point already has its margin. With a marginX of 60, a
    // meeting point at x 290 is clamped to 260 and everything shifts by -30.
    const engine::Vec2 shift(std::clamp(meeting.x, marginX, DesignWidth - marginX) - meeting.x,
                             std::clamp(meeting.y, marginY, DesignHeight - marginY) - meeting.y);
    // The shift can carry a far point over the opposite edge, so each is clamped to its own space
    // afterwards; a point caught this way no longer keeps its exact distance from the teammate
    // fighter.
    const auto moved = [&shift](engine::Vec2 point, const engine::Rect& space) {
        return engine::Vec2(std::clamp(point.x + shift.x, space.getMinX(), space.getMaxX()),
                            std::clamp(point.y + shift.y, space.getMinY(), space.getMaxY()));
    };
    p.teammateFighter = moved(p.teammateFighter, PlayerSpace);
    p.opponentFighter = moved(p.opponentFighter, PlayerSpace);
    p.joiner = moved(p.joiner, PlayerSpace);
    p.chooser = moved(p.chooser, PlayerSpace);
    p.ball = moved(p.ball, ballBounds());
}

SelectFightScene* SelectFightScene::create() {
    return engine::create<SelectFightScene>();
}

engine::Node* SelectFightScene::createLayer(const std::string& name) {
    SelectFightScene* layer = create();
    if (!layer) return nullptr;
    layer->sceneName = name;
    layer->runRecipe();
    return layer;
}

bool SelectFightScene::init() {
    if (!InGameScene::init()) return false;
    sceneName = "";
    // stepScene takes a null chooser to mean that the players are not set up, so the pointers must
    // start out cleared.
    teammateFighter = opponentFighter = joiner = chooser = nullptr;
    dust = nullptr;
    progressBar = nullptr;
    return true;
}

void SelectFightScene::runRecipe() {
    selecting = false;
    for (const char* atlas : {"animation_droppunt.plist", "player.plist"}) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
    }
    placement = placeAtRandom();
    keepTheScuffleInside(placement);
    const Placement& p = placement;
    // Taken after the shift, from the moved fighters, and scaled to screen points; the placement
    // itself stays in design points.
    fightPoint = engine::Vec2((p.teammateFighter.x + p.opponentFighter.x) / 2.0f * scaleX,
                              (p.teammateFighter.y + p.opponentFighter.y) / 2.0f * scaleY);
    // The start positions must be filled in before InGameScene::runRecipe, which creates the
    // players from them. The indices used below rely on the order of these lists, teammates before
    // opponents.
    ballStartPosition = p.ball;
    // The match base dresses and paces them: the user's side first.
    teammatePositions = {p.teammateFighter, p.chooser};
    opponentPositions = {p.opponentFighter, p.joiner};
    InGameScene::runRecipe();
    // Leaving here keeps chooser null, and stepScene then does nothing of its own.
    if (players.size() < 4) return;
    teammateFighter = players[0];
    chooser = players[1];
    opponentFighter = players[2];
    joiner = players[3];
    // Catching is switched off for all four; the pick-up is decided by the box test in
    // checkMoveStop.
    for (FootyPlayer* player : players) player->canCatchBall = false;
    if (chooser->sprite) chooser->sprite->setName(ChooserName);
    markUserPlayer(chooser);

    barTime = ChoiceTime;
    stoppedCount = 0;
    // The fight's dust comes once the fighters meet.
    engine::Director::getInstance()->preparePictures({dust_cloud::PictureName});
    runAnimation();
}

void SelectFightScene::runAnimation() {
    for (FootyPlayer* player : players) player->animate();
    teammateFighter->moveTo(fightPoint, 0.0f);
    opponentFighter->moveTo(fightPoint, 0.0f);
}

void SelectFightScene::addGroundTexture() {
    // Starting at the excluded number makes the loop draw at least once. The draw gives 1 to 4 and
    // a 3 is drawn again, leaving 1, 2 and 4 equally likely.
    int picture = 3;
    while (picture == 3) picture = (engine::cRandom() & 3) + 1;
    groundImageName = "ground_" + std::to_string(picture) + ".png";
    groundSprite = engine::Sprite::create(groundImageName);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size frame = groundSprite->getContentSize();
    // A picture without a size keeps its scale, which avoids dividing by zero.
    if (frame.width > 0.0f && frame.height > 0.0f) {
        groundSprite->setScaleX(window.width / frame.width);
        groundSprite->setScaleY(window.height / frame.height);
    }
    groundSprite->setPosition(window.width / 2.0f, window.height / 2.0f);
    gameNode->addChild(groundSprite, 0);
}

void SelectFightScene::stepScene(float dt) {
    InGameScene::stepScene(dt);
    if (ended || !chooser) return;
    // The fighters are sent to the meeting point again each frame until they have been counted
    // standing in two frames; only after that does the joiner set off.
    if (stoppedCount <= 1) {
        teammateFighter->moveTo(fightPoint, 0.0f);
        opponentFighter->moveTo(fightPoint, 0.0f);
    } else if (joiner->sprite && joiner->sprite->isVisible()) {
        joiner->moveTo(fightPoint, 0.0f);
        // Into the dust: he is part of the scuffle now.
        if (joiner->state == PlayerState::Stop) hide(joiner);
    }
    // The count goes on rising in later frames; playerMoved acts on the first one alone.
    if (teammateFighter->state == PlayerState::Stop && opponentFighter->state == PlayerState::Stop) playerMoved();
    // The choice is judged only in frames that begin without steering, so the chooser can be
    // dragged across the ball or the fight without taking it. Reaching the target also ends the
    // steering, even with the finger still down, and the next frame judges where he stands.
    if (selecting) {
        chooser->moveTo(target, 0.0f);
        if (chooser->state == PlayerState::Stop) selecting = false;
    } else {
        checkMoveStop();
    }
    // Looked at last, so a choice made in the same frame wins over the clock. The clock does not
    // wait for the finger: it ends the scene while the user is still steering.
    if (!ended && timeUp) endScreen(StatusChoiceTimeUp);
}

void SelectFightScene::playerMoved() {
    ++stoppedCount;
    if (stoppedCount != 1) return;
    dust = dust_cloud::start(gameNode, fightPoint, scaleDiagonal);
    hide(teammateFighter);
    hide(opponentFighter);
    // The countdown appears half a second after the dust, under a key that endScreen uses to
    // cancel it if the choice comes sooner.
    scheduleOnce([this](float) { addProgressBar(); }, 0.5f, "addProgressBar");
}

void SelectFightScene::addProgressBar() {
    if (ended) return;
    // The callback only raises a flag; the ending itself is left to stepScene, which weighs it
    // against the choice.
    progressBar = countdown_bar::start(gameNode, engine::Vec2(50.0f, 30.0f), 5, barTime, [this] { timeUp = true; });
}

engine::Rect SelectFightScene::fightBox() const {
    if (!dust) return engine::Rect();
    // A particle node has no content of its own: the box is the fight point
    // itself, which the chooser's box must reach.
    const engine::Size size = dust->getContentSize();
    const float scale = dust->getScale();
    return engine::Rect(fightPoint.x - size.width / 2.0f, fightPoint.y - size.height / 2.0f, size.width * scale,
                        size.height * scale);
}

engine::Rect SelectFightScene::ballBox() const {
    if (!ball || !ball->sprite || !ball->shadow) return engine::Rect();
    const engine::Size shadow = ball->shadow->getBoundingBox().size;
    const engine::Vec2 at = ball->sprite->getPosition();
    // Not centred on the ball: with a 20 x 10 shadow and the ball at (100, 100) it covers x 80 to
    // 130 and y 90 to 115.
    return engine::Rect(at.x - shadow.width, at.y - shadow.height, 2.5f * shadow.width, 2.5f * shadow.height);
}

engine::Rect SelectFightScene::chooserBox() const {
    if (!chooser || !chooser->sprite || !chooser->shadow) return engine::Rect();
    const engine::Size shadow = chooser->shadow->getBoundingBox().size;
    const engine::Vec2 at = chooser->sprite->getPosition();
    // With a 30 x 15 shadow and the chooser at (100, 100) it covers x 80 to 140 and y 90 to 120.
    // It needs only his sprite and shadow, not the dust.
    return engine::Rect(at.x - shadow.width / 1.5f, at.y - shadow.height / 1.5f, 2.0f * shadow.width,
                        2.0f * shadow.height);
}

void SelectFightScene::checkMoveStop() {
    // No dust means no scuffle yet, so standing by the ball early decides nothing.
    if (!dust) return;
    const engine::Rect chooserAt = chooserBox();
    // The fight is tested first and wins when the chooser's box touches both.
    if (chooserAt.intersectsRect(fightBox())) {
        hide(chooser);
        dust_cloud::growIntoBiggerFight(dust, scaleDiagonal);
        endScreen(StatusJoinedFight);
    } else if (chooserAt.intersectsRect(ballBox())) {
        playerCatchBallWithBehavior(FootyPlayer::CaughtOnContact, chooser);
        endScreen(StatusTookLooseBall);
    }
}

// Called only from the frame step, past its check for a chooser, so the joiner is set by then.
void SelectFightScene::endScreen(int status) {
    if (ended) return;
    ended = true;
    result = status;
    selecting = false;
    // Stops the frame step, so no later frame can move players or judge again. The bar runs its
    // actions on its own node and has to be stopped separately, or its callback could still fire.
    unschedule("step");
    unschedule("addProgressBar");
    stopAllActions();
    if (progressBar) progressBar->stopAllActions();
    joiner->setNewState(PlayerState::Stop);
    bridge::ManagerWrapper::finishGameSceneWithStatus(result);
    // Scheduled after the clean-up above, so that nothing there cancels it; the host has the
    // status before the screen leaves.
    scheduleOnce([this](float) { back(); }, 1.5f, "back");
}

// Only the visibility changes and the player stays in the match. For the joiner it also serves as
// the mark that he has arrived, since stepScene moves him only while he is visible.
void SelectFightScene::hide(FootyPlayer* player) {
    if (player->sprite) player->sprite->setVisible(false);
    if (player->shadow) player->shadow->setVisible(false);
}

bool SelectFightScene::onTouchBegan(engine::Touch* touch) {
    // The touch only records where to go; the walking is done by stepScene.
    target = convertToNodeSpace(touch->getLocation());
    selecting = true;
    return true;
}

void SelectFightScene::onTouchMoved(engine::Touch* touch) {
    target = convertToNodeSpace(touch->getLocation());
    selecting = true;
}

void SelectFightScene::onTouchEnded(engine::Touch*) {
    selecting = false;
    // Sending him to his own position halts him where he is, and the next frame judges the choice
    // from there.
    if (chooser && chooser->sprite) chooser->moveTo(chooser->sprite->getPosition(), 0.0f);
}
