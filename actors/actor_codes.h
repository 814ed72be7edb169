#pragma once

// The actors' codes, in one place: the ball's flight states and the names of
// the player's states and directions (the player's frames are named after them).

// Where the ball is in its flight (`FootyBall::flightState`). The scenes set them.
namespace BallFlight {
inline constexpr int New = 0;
// Placed on its spot and not yet kicked: aiming may start.
inline constexpr int Placed = 1;
// Kicked low: it rolls along the ground.
inline constexpr int KickedLow = 2;
// Kicked high and in the air: its landing is predicted.
inline constexpr int InAir = 3;
// Came down after a high kick, or touched something in the air.
inline constexpr int Landed = 4;
}  // namespace BallFlight

// The player's states (`FootyPlayer::state`).
namespace PlayerState {
inline constexpr const char* Start = "start";
inline constexpr const char* Stop = "stop";
inline constexpr const char* Slow = "slow";
inline constexpr const char* Fast = "fast";
inline constexpr const char* Wait = "wait";
inline constexpr const char* Catch = "catch";
inline constexpr const char* Kick = "kick";
}  // namespace PlayerState

// The way the player faces (`FootyPlayer::direction`).
namespace PlayerDirection {
inline constexpr const char* Up = "up";
inline constexpr const char* Down = "down";
inline constexpr const char* Left = "left";
inline constexpr const char* Right = "right";
}  // namespace PlayerDirection
