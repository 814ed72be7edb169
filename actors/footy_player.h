#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "actors/actor_codes.h"
#include "engine/animation.h"
#include "engine/geometry.h"
#include "engine/sprite.h"
#include "framework/frame_cycle.h"
#include "framework/game_object.h"

// A footballer: a body that runs to a target at one of two speeds, stops,
// waits for the ball, catches and kicks, drawn as layers of sprites that all
// play the same frames so the scene can tint each layer on its own.
class FootyPlayer : public GameIsoObject {
public:
    // How the player meets the ball (set by the scenes; moveTo sets Waiting).
    // The last two take the ball.
    static constexpr int CatchWaiting = 10;
    static constexpr int ContestLost = 11;
    static constexpr int CaughtOnContact = 12;
    static constexpr int MarkInContest = 13;

    static FootyPlayer* create();
    bool init() override;

    // previousState = state, state = name, hasKicked cleared; "stop", "slow"
    // and "fast" set the speed.
    void setNewState(const std::string& name);
    // One movement step towards a screen point; called every frame while the
    // player moves. A range above 0 stops a player further away than it.
    void moveTo(engine::Vec2 target, float range);
    void stop();
    void wait();
    void kick();
    void stopSliding();

    void animate();
    void stopAnimation();

    // The drawn layers, in the order their cycles start.
    enum class Layer : std::uint8_t { Body, Shirt, Pattern, Boots, Hair, Shorts };
    // One cycle for the layer, by state and direction, built the first time
    // and then kept (the layer's style, hair or shirt pattern, as it is now);
    // also sets the mirroring of every layer. Null when there is nothing to play.
    engine::Animation* getFrames(Layer layer);
    // A cycle built afresh, for the layer whose frame names end in `suffix`.
    engine::Animation* getStopAnimation(const std::string& suffix);
    engine::Animation* getRunAnimation(const std::string& suffix);
    engine::Animation* getWaitAnimation(const std::string& suffix);
    engine::Animation* getCatchAnimation(const std::string& suffix);
    engine::Animation* getKickAnimation(const std::string& suffix);

    int hairStyle = 1;
    float screenScale = 1.0f;
    std::map<std::string, std::vector<int>> stateFrames;
    engine::Sprite* bodySprite = nullptr;
    bool hasKicked = false;
    int shirtStyle = 0;
    engine::Sprite* shirtSprite = nullptr;
    engine::Sprite* shirt1Sprite = nullptr;
    engine::Sprite* shirt2Sprite = nullptr;
    engine::Sprite* shortSprite = nullptr;
    engine::Sprite* bootsSprite = nullptr;
    engine::Sprite* hairSprite = nullptr;
    std::string previousState;
    std::string state = PlayerState::Start;
    std::string previousDirection;
    std::string direction = PlayerDirection::Down;
    float baseSpeed = 0.0f;
    float speed = 0.0f;
    engine::Vec2 lastVelocity;
    engine::Vec2 moveTarget;
    engine::Vec2 dropTarget;
    bool isTeammate = false;
    bool hasBall = false;
    int catchBehavior = 0;
    bool canCatchBall = false;

private:
    static constexpr int LayerCycleTag = 0x91a;
    // Which frames a cycle shows, apart from its layer and direction.
    enum class Cycle : std::uint8_t { None, Stand, Wait, Run, CatchBall, CatchLost, CatchMark, CatchEmptyHanded, Kick };

    // The sprite of the pattern layer of shirtStyle.
    engine::Sprite* patternSprite() const;
    // The style that names a layer's frames (hair, shirt pattern), 0 for the others.
    int layerStyle(Layer layer) const;
    // What the layer's frame names end in, for its style.
    std::string layerSuffix(Layer layer, int style) const;
    Cycle currentCycle() const;
    engine::Animation* buildCycle(Cycle cycle, const std::string& suffix);
    // Starts the loop of one layer; it re-reads state and direction each cycle.
    void startLayer(engine::Sprite* layer, Layer which);
    // The layer's next cycle, null when it should not loop again.
    engine::Animation* nextCycle(engine::Sprite* layer, Layer which, int style);
    engine::Animation* cycleFor(Layer layer, int style);
    bool wantsNewCycle() const;
    void restartAnimation();
    void setMirrored(bool mirrored);
    void zeroLinearVelocity();
    // Frames "player_run_<dir>_0<n><suffix>.png" for each number.
    engine::Animation* runFrames(const std::vector<int>& numbers, const std::string& suffix, float delay) const;
    // "right" for "left": the left frames are the right ones mirrored.
    std::string frameDirection() const;

    AnimationCycles cycles_;
};
