/*
 * Drives one FootyPlayer on an ActorStage and checks the state, facing, speed and pictures that
 * result. The fixture registers the frame names first, then creates the player and gives it
 * sprites and a Box2D body, because the tests read both velocities and sprite frames. Calls such
 * as moveTo, kick and setNewState take effect on the player's fields at once, while timed results
 * appear after stage.runSeconds. The later tests look at the animations behind the layers: which
 * frames they hold, when they are reused and how they loop.
 */
#include "actors/footy_player.h"

#include <gtest/gtest.h>

#include "actor_stage.h"
#include "engine/c_random.h"
#include "engine/sprite.h"

namespace {

// Each suffix goes between the frame number and ".png", so "_shirt_1" gives
// "player_run_right_01_shirt_1.png". The three hair entries match hairStyle 1 to 3, and a style
// outside that range would have no frames here.
const char* const Suffixes[] = {"", "_shirt", "_shirt_1", "_boots", "_hair_1", "_hair_2", "_hair_3", "_short"};

// Every frame name the player's cycles use, for every layer.
void addPlayerFrames() {
    // One suffix yields 3 directions times 7 names (one stand, six run) plus 5 catch names, which
    // is 26; the eight suffixes together give 208.
    std::vector<std::string> names;
    for (const char* suffix : Suffixes) {
        // There is no "left" because a player facing left shows the "right" frames mirrored.
        for (const char* direction : {"up", "down", "right"}) {
            names.push_back(std::string("player_stand_") + direction + suffix + ".png");
            for (int i = 1; i <= 6; ++i) {
                names.push_back(std::string("player_run_") + direction + "_0" + std::to_string(i) + suffix + ".png");
            }
        }
        for (int i = 1; i <= 5; ++i) names.push_back("player_catch_0" + std::to_string(i) + suffix + ".png");
    }
    ActorStage::addFrames(names);
}

class PlayerTest : public ::testing::Test {
protected:
    // The order matters: the seed and the frames come before create(), and the sprites and shape
    // are ready before the body and fixture are made from them.
    void SetUp() override {
        // A fixed seed makes the random choices, and so any failure, repeat from run to run.
        engine::seedCRandom(11);
        addPlayerFrames();
        player = FootyPlayer::create();
        player->gameArea = stage.area;
        // The expected speeds in the tests are offsets from this 3.0, so changing it means
        // changing them too.
        player->baseSpeed = 3.0f;
        player->shirtStyle = 2;
        player->sprite = engine::Sprite::create();
        // The targets passed to moveTo are chosen relative to this point; (200, 120), for
        // instance, lies 100 to the right and 20 up.
        player->sprite->setPosition(100, 100);
        stage.area->gameNode->addChild(player->sprite);
        stage.area->gameNode->addChild(player);
        // The list holds the addresses of the player's pointers, so assigning through layer fills
        // the player's own fields instead of a local copy.
        for (engine::Sprite** layer : {&player->bodySprite, &player->shirtSprite, &player->shirt1Sprite,
                                       &player->shortSprite, &player->bootsSprite, &player->hairSprite}) {
            *layer = engine::Sprite::create();
            player->addChild(*layer);
        }
        // A static Box2D body keeps zero velocity whatever is set on it, so the running checks
        // need a dynamic one.
        player->bodyDef.type = b2_dynamicBody;
        player->circleShape.m_radius = 0.3f;
        player->fixtureDef.shape = &player->circleShape;
        // CreateFixture copies the shape, so the radius and the shape pointer must be set before
        // this call; later changes to circleShape would not reach the fixture.
        stage.area->world->CreateBody(&player->bodyDef)->CreateFixture(&player->fixtureDef);
    }

    b2Vec2 velocity() const { return player->body->GetLinearVelocity(); }
    // Leaves out player->sprite, which the mirroring test checks on its own.
    std::vector<engine::Sprite*> layers() const {
        return {player->bodySprite, player->shirtSprite, player->shirt1Sprite,
                player->shortSprite, player->bootsSprite, player->hairSprite};
    }

    ActorStage stage;
    // Declared after stage so that it is released first, while the stage and its world still
    // exist.
    engine::RefPtr<FootyPlayer> player;
};

TEST_F(PlayerTest, StartsStandingWithItsFrameTable) {
    EXPECT_EQ(player->state, "start");
    EXPECT_EQ(player->direction, "down");
    EXPECT_GE(player->hairStyle, 1);
    EXPECT_LE(player->hairStyle, 3);
    EXPECT_EQ(player->stateFrames["fast"].size(), 6u);
    EXPECT_EQ(player->stateFrames["kick"], (std::vector<int>{2, 3}));
}

TEST_F(PlayerTest, StateChangesSetTheSpeed) {
    // Base speed 3.0 less 0.05 gives 2.95 for "slow", and 3.0 plus 0.05 gives 3.05 for "fast" and
    // "catch"; "stop" ignores the base.
    const std::pair<const char*, float> cases[] = {{"slow", 2.95f}, {"fast", 3.05f}, {"catch", 3.05f}, {"stop", 0.0f}};
    for (const auto& [state, speed] : cases) {
        // Raised again before every change, so each pass shows that setNewState itself clears the
        // flag.
        player->hasKicked = true;
        player->setNewState(state);
        EXPECT_FLOAT_EQ(player->speed, speed) << state;
        EXPECT_FALSE(player->hasKicked);
    }
    // The last change went from "catch" to "stop", so the state before it is the one remembered.
    EXPECT_EQ(player->previousState, "catch");
}

TEST_F(PlayerTest, FirstStepTowardsANewTargetOnlyTurnsThenItRuns) {
    player->moveTo({100, 200}, 0);
    EXPECT_EQ(player->direction, "up");
    // Either running state is accepted, and the velocity check below uses the player's own speed
    // so that it holds for both.
    EXPECT_TRUE(player->state == "slow" || player->state == "fast");
    EXPECT_EQ(velocity().x, 0.0f);
    EXPECT_EQ(velocity().y, 0.0f);

    // The same target a second time is no longer new, so this call sets the body moving. The
    // velocity is speed divided by 0.5: 5.9 for "slow" at 2.95, or 6.1 for "fast" at 3.05.
    player->moveTo({100, 200}, 0);
    EXPECT_FLOAT_EQ(velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(velocity().y, player->speed / 0.5f);
}

TEST_F(PlayerTest, FacingFollowsTheLongerAxis) {
    // Offsets from (100, 100) are (100, 20), (-100, -20), (10, -100) and (-10, 200). The axis with
    // the larger absolute offset picks the facing and its sign picks the side, with y growing
    // upwards.
    const std::pair<engine::Vec2, const char*> cases[] = {
        {{200, 120}, "right"}, {{0, 80}, "left"}, {{110, 0}, "down"}, {{90, 300}, "up"}};
    for (const auto& [target, facing] : cases) {
        player->moveTo(target, 0);
        EXPECT_EQ(player->direction, facing);
    }
}

TEST_F(PlayerTest, ArrivalStopsOrWaitsForTheBall) {
    player->moveTo({100, 100}, 0);
    EXPECT_EQ(player->state, "stop");

    player->setNewState("slow");
    player->canCatchBall = true;
    // The target is off by one on each axis, about 1.4 away, and still counts as reached. With
    // canCatchBall set, arrival leads to "wait" instead of "stop".
    player->moveTo({101, 99}, 0);
    EXPECT_EQ(player->state, "wait");
    EXPECT_EQ(player->catchBehavior, FootyPlayer::CatchWaiting);
}

TEST_F(PlayerTest, TargetBeyondTheRangeStops) {
    player->setNewState("fast");
    // The target is 30 away and the range is 20, so the player gives up. Other tests pass 0 with
    // targets 100 or more away and still run, so 0 means no limit.
    player->moveTo({130, 100}, 20);
    EXPECT_EQ(player->state, "stop");
    EXPECT_EQ(velocity().x, 0.0f);
}

TEST_F(PlayerTest, KickSlidesAQuarterSecondBeforeStopping) {
    player->kick();
    // Neither this stop nor the moveTo below may cut the kick short; the state changes by time
    // alone.
    player->stop();
    EXPECT_EQ(player->state, "kick");
    player->moveTo({200, 100}, 0);
    stage.runSeconds(0.2f);
    EXPECT_EQ(player->state, "kick");
    // Brings the total to 0.3 s, past the quarter second, where 0.2 s was still inside it.
    stage.runSeconds(0.1f);
    EXPECT_EQ(player->state, "stop");
    EXPECT_EQ(player->previousState, "kick");
}

TEST_F(PlayerTest, FacingLeftMirrorsTheRightFramesOnEveryLayer) {
    player->moveTo({0, 100}, 0);
    ASSERT_EQ(player->direction, "left");
    for (engine::Sprite* layer : layers()) EXPECT_TRUE(layer->isFlippedX());
    EXPECT_TRUE(static_cast<engine::Sprite*>(player->sprite.get())->isFlippedX());
    // One frame of stage time lets the running animation put its first picture on the sprites;
    // moveTo has started it without a call to animate here.
    stage.runSeconds(1.0f / 60.0f);
    EXPECT_EQ(player->bodySprite->getSpriteFrame(), ActorStage::frame("player_run_right_01.png"));
    EXPECT_EQ(player->shirt1Sprite->getSpriteFrame(), ActorStage::frame("player_run_right_01_shirt_1.png"));

    // The offset is now straight up, and a facing other than left must clear the mirroring, or the
    // up frames would show flipped.
    player->moveTo({100, 300}, 0);
    for (engine::Sprite* layer : layers()) EXPECT_FALSE(layer->isFlippedX());
}

TEST_F(PlayerTest, LayersKeepLoopingUntilStoppedTwice) {
    player->setNewState("slow");
    player->animate();
    stage.runSeconds(3.0f);
    // A count of one shows that the loop is still going and that repeated cycles do not pile up
    // actions on a layer.
    for (engine::Sprite* layer : layers()) EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);

    player->stop();
    // A second stop in a row changes nothing: the remembered state stays "slow", so the loops have
    // not yet been told to end.
    player->stop();
    EXPECT_EQ(player->previousState, "slow");
    player->setNewState("stop");  // previous and current both "stop"
    // Three seconds are 2.4 cycles of 1.25 s, leaving 0.75 s of the current one; a full second
    // carries every layer past its end.
    stage.runSeconds(1.0f);
    for (engine::Sprite* layer : layers()) EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(PlayerTest, CatchShowsEmptyHandsFirstThenTheBall) {
    player->catchBehavior = 13;
    player->setNewState("catch");
    player->animate();
    // The player owns the ball as soon as animate is called, before the picture changes from frame
    // 04 to frame 05.
    EXPECT_TRUE(player->hasBall);
    stage.runSeconds(1.0f / 60.0f);
    EXPECT_EQ(player->bodySprite->getSpriteFrame(), ActorStage::frame("player_catch_04.png"));
    stage.runSeconds(1.0f);
    EXPECT_EQ(player->bodySprite->getSpriteFrame(), ActorStage::frame("player_catch_05.png"));
}

// Reuse is checked by comparing Animation pointers: the same state and facing must return the same
// object, even after other combinations were asked for in between.
TEST_F(PlayerTest, EachLayersCycleIsBuiltOncePerStateAndFacing) {
    using Layer = FootyPlayer::Layer;
    player->hairStyle = 2;
    player->setNewState("slow");
    player->direction = "down";
    engine::Animation* bodyDown = player->getFrames(Layer::Body);
    ASSERT_NE(bodyDown, nullptr);
    EXPECT_EQ(player->getFrames(Layer::Body), bodyDown) << "kept, not built again";
    ASSERT_EQ(bodyDown->getFrames().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bodyDown->getFrames()[static_cast<std::size_t>(i)].get(),
                  ActorStage::frame("player_run_down_0" + std::to_string(i + 1) + ".png"));
    }
    engine::Animation* hairDown = player->getFrames(Layer::Hair);
    ASSERT_NE(hairDown, nullptr);
    EXPECT_EQ(hairDown->getFrames()[0].get(), ActorStage::frame("player_run_down_01_hair_2.png"));

    player->direction = "up";
    EXPECT_EQ(player->getFrames(Layer::Body)->getFrames()[0].get(), ActorStage::frame("player_run_up_01.png"));
    player->direction = "right";
    engine::Animation* bodyRight = player->getFrames(Layer::Body);
    player->direction = "left";
    // Direction is set directly here, without moveTo, so it is getFrames that leaves the body
    // sprite mirrored.
    EXPECT_EQ(player->getFrames(Layer::Body), bodyRight) << "the left frames are the right ones mirrored";
    EXPECT_TRUE(player->bodySprite->isFlippedX());
    player->setNewState("fast");
    EXPECT_EQ(player->getFrames(Layer::Body)->getFrames().size(), 6u);
    // Six frames at a sixth of a second each make the fast cycle last one second.
    EXPECT_FLOAT_EQ(player->getFrames(Layer::Body)->getDelayPerUnit(), 1.0f / 6.0f);
    player->setNewState("slow");
    player->direction = "down";
    EXPECT_EQ(player->getFrames(Layer::Body), bodyDown);
    player->hairStyle = 3;  // another style names other frames
    EXPECT_EQ(player->getFrames(Layer::Hair)->getFrames()[0].get(), ActorStage::frame("player_run_down_01_hair_3.png"));
}

TEST_F(PlayerTest, LoopingLayersShowTheirRunFramesInOrderCycleAfterCycle) {
    player->direction = "down";
    player->setNewState("slow");
    player->animate();
    std::vector<engine::SpriteFrame*> shown;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        stage.runSeconds(1.0f / 60.0f);
        // Notes a picture only when it differs from the last one. Each lasts 0.25 s, or 15 of
        // these steps, so four seconds give about 16 entries, and the bound of 15 below allows for
        // the edges.
        if (shown.empty() || shown.back() != player->shortSprite->getSpriteFrame()) {
            shown.push_back(player->shortSprite->getSpriteFrame());
        }
    }
    // 1.25 s a cycle of five: three cycles and a bit in four seconds.
    ASSERT_GE(shown.size(), 15u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The number wraps after five: entry 4 is frame 05, entry 5 is frame 01 again and entry 7
        // is frame 03.
        EXPECT_EQ(shown[i], ActorStage::frame("player_run_down_0" + std::to_string(i % 5 + 1) + "_short.png")) << i;
    }
}

}  // namespace
