#pragma once

#include <vector>

#include "actors/footy_player.h"
#include "engine/geometry.h"
#include "match/in_game_scene.h"
#include "match/level_file_reader.h"
#include "match/steered_player.h"

// The long kick the user's steered player runs under to take a mark (the
// marking forward and its drill): a cross shows where it will come down,
// the opponents run across the field until it goes, then the one nearest
// its landing chases it. The steered player reaching the ball in the air
// pushes the spoil close-up, which settles the mark; an opponent reaching it
// first, or the ball coming down unmarked, ends the play in the scene's
// fail state. The scene keeps the play's clock and sends the kick.
class MarkedKick {
public:
    // The points the kick may come down on, in design points: one at least.
    static constexpr LevelSection DropPositionsSection{"drop positions", "positions", LevelEntryType::Points,
                                                       LevelEntryNeed::Required};

    // The level's drop positions from `reader`; a level without one is refused.
    void readDropPositions(LevelFileReader& reader);
    // A new attempt on `scene`: the placed steered player may catch the
    // ball, the opponents listed, no chaser yet, a drop point drawn and the
    // cross on it.
    void deal(InGameScene& scene, SteeredPlayer& steered);
    // The kick to the drop point.
    void kick(InGameScene& scene) const;
    // The finger lifted: by the landing point the player waits there for the ball.
    void fingerLifted(const InGameScene& scene, SteeredPlayer& steered) const;
    // The finger is down and the player near enough the ball's shadow to go up for it.
    bool underTheBall(const InGameScene& scene, const SteeredPlayer& steered) const;
    // While play runs: the opponents run across the field until `kicked`,
    // then the chaser runs for the ball. `othersStand` stops the others
    // where they are once the chaser is chosen. Play over: everyone stops.
    void moveOpponents(InGameScene& scene, bool kicked, bool othersStand);
    // The ball reached `player`. The steered player with the ball in the air
    // pushes the close-up, an opponent takes the ball; either only decides
    // while `inPlay`, the opponent's take ending the play in `failState`.
    void ballReached(InGameScene& scene, const SteeredPlayer& steered, FootyPlayer* player, bool inPlay,
                     int failState) const;
    // A ball that touches the ground while `inPlay` ends the play in `failState`: it was not marked.
    void ballGrounded(InGameScene& scene, const GameObject* object, bool inPlay, int failState) const;

    // Where the kick comes down, in screen points.
    engine::Vec2 dropPoint;
    // Not owned: the opponent chasing the kick, chosen once an attempt.
    FootyPlayer* chaser = nullptr;
    // Not owned: every opponent of the level, in `players` order.
    std::vector<FootyPlayer*> opponents;
    // The level's candidate landing points, in design points.
    std::vector<engine::Vec2> dropPositions;

private:
    bool isOpponent(const FootyPlayer* player) const;
};
