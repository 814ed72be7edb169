/*
 * Runs the static install of both close-up scenes in turn.
 */
#include "app/close_up_openers.h"

#include "scenes/footy_ball_touch_scene.h"
#include "scenes/post_defense_spoil_scene.h"

void installCloseUpOpeners() {
    FootyBallTouchScene::install();
    PostDefenseSpoilScene::install();
}
