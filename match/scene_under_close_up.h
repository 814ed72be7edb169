#pragma once

#include <string>

#include "engine/geometry.h"
#include "framework/game_object.h"

// What a close-up sees of the match scene or drill it is pushed over (the
// scene underneath): the kick it shows, the attempt it settles, and the way
// back to the host. Every match scene is one (InGameScene); a close-up asks
// nothing else of it.
class SceneUnderCloseUp {
public:
    // The kick type (FootyBall's) of the ball about to be kicked; `fallback`
    // when the scene has no ball.
    virtual int kickTypeOfBall(int fallback) const = 0;
    // The speed the kick close-up's ball drops at: the host's, or 10 (from
    // then on) when the host gave none.
    virtual float closeUpBallDropSpeed() = 0;
    // The kick close-up's ball was touched at `point`: the kick is struck on
    // `ball` there.
    virtual void kickCloseUpBallTouched(GameIsoObject* ball, engine::Vec2 point) = 0;
    // The kick close-up has left: the scene kicks when its ball was struck,
    // else the aim is dropped.
    virtual void kickCloseUpLeft(bool struck) = 0;

    // Where the kick close-up goes once its ball fell untouched: back to
    // the host, or popped back to the scene underneath.
    enum class KickCloseUpExit { HandBack, PopBack };
    // The kick close-up's ball fell untouched: the scene settles the miss
    // and says where the close-up goes.
    virtual KickCloseUpExit settleKickCloseUpMiss() = 0;

    // What the spoil close-up does once its ball was struck: its banner, and
    // whether it then hands the screen back to the host or pops back.
    struct SpoilCloseUpVerdict {
        std::string text;
        bool handsBack = true;
    };
    // Whether the attempt is still open: nothing has ended it yet.
    virtual bool attemptOpen() const = 0;
    // The spoil close-up's ball was struck on its sweet spot (`hit`), or
    // elsewhere, or escaped: the scene settles its attempt and says what
    // the close-up does.
    virtual SpoilCloseUpVerdict settleSpoilCloseUp(bool hit) = 0;
    // The spoil close-up popped back: the scene handles its game state
    // 0.5 s later, once the close-up has gone.
    virtual void spoilCloseUpLeft() = 0;

    // Leaves the scene for the host; only the first call acts.
    virtual void back() = 0;

protected:
    ~SceneUnderCloseUp() = default;
};
