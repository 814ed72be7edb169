#pragma once

#include "actors/footy_player.h"
#include "engine/geometry.h"

class InGameScene;

// The player the user steers with a finger in the moments where the user
// runs instead of kicking (the defensive spoil, the marking forward, the
// pace drills): one of the user's side, placed from the level file, kept out
// of the scene's `players`. While the finger is down and the play runs it
// runs to the finger; when the finger lifts it stops at once.
class SteeredPlayer {
public:
    // Name of the player's sprite, for scripts.
    static constexpr const char* NodeName = "user";

    // Puts the player at `designPoint` (320 x 480 design points) in the
    // host's teammate shirt, colours and speed, and starts its animation.
    // A player placed before is removed first.
    FootyPlayer* place(InGameScene& scene, engine::Vec2 designPoint);
    // Takes the player's body, sprite and shadow away.
    void remove(InGameScene& scene);

    // The finger went down at `point` (scene coordinates): the play starts.
    void touchBegan(engine::Vec2 point);
    // The finger moved; `startsPlay` lets a move start the play as a press does.
    void touchMoved(engine::Vec2 point, bool startsPlay);
    // The finger lifted: the player stops where it is.
    void touchEnded();
    // Every frame: while the finger is down, run to it while `playing`, else
    // stand; a standing player does not slide.
    void follow(bool playing);

    // Whether the player's sprite is within `distance` of `point`.
    bool isWithin(float distance, engine::Vec2 point) const;
    engine::Vec2 position() const;

    FootyPlayer* player = nullptr;
    // The finger is down.
    bool touching = false;
    // The first touch has come: the scene's clock and its opponents may go.
    bool started = false;
    // Where the finger is, or was last; the player's start point until then.
    engine::Vec2 target;
};
