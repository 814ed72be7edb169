#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "actors/footy_ball.h"
#include "actors/footy_player.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/motion_streak.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/value.h"
#include "framework/game_area_2d.h"
#include "match/level_file_reader.h"
#include "match/match_codes.h"
#include "match/scene_under_close_up.h"

// How the kick close-up's ball enters the screen.
enum TypeMoveBall : int {
    MoveBallLeftHalf = 2,
    MoveBallRightHalf = 3,
    MoveBallAnywhere = 4,
};

// The goal-kicking match scene every match moment and drill derives from:
// the field read from a level file, both teams and the umpire, the kick
// controls, the ball's flight and landing, the frame step, the game state
// with its report to the host, and the heads-up display. The game states and
// host status codes are MatchCodes (match/match_codes.h).
//
// The frame is GameArea2D's `step`; the match's hooks fill it in this order:
//   1. before the world step, the landing of the aim the finger moved to;
//   2. the main world steps; after it, each body's next Z miss is reported
//      again;
//   3. placement: every body's sprite and shadow follow it in the isometric
//      view, the ball with its height, wind and curl and the ground rules,
//      each at its drawing depth (Z order) by position;
//   4. the deferred passes (bodies destroyed, bodies created, queued actions);
//   5. the scene's step: the landing prediction of a high kick, the ball's
//      trail, the base's `handleGameState` (a result state becomes its
//      report in this same frame), the exit timer and the players turning
//      to face the ball.
// A derived scene's `stepScene` calls the base's first and then its own
// rules (`checkGameStatus`); a result state it sets there is reported by the
// next frame's `handleGameState`.
//
// Game objects made here are held by the scene (GameArea2D::keep) until it
// removes them; the members below that point at objects or nodes either
// point into those or hold what they point at (RefPtr). A game object holds
// its sprite and shadow, so the ball's stay readable while a player carries
// the ball (they are then off the game node).
//
// What a derived scene answers, in place of tests of which scene is running:
// the virtual operations under "hooks" below. Their base answers are the
// match's own.
class InGameScene : public GameArea2D, public SnapVectorReceiver, public MatchCodes, public SceneUnderCloseUp {
public:

    // Name of the sign where the ball will come down, for scripts.
    static constexpr const char* DropSignName = "landingCross";
    // Tag of the ball trail among the scene layer's children.
    static constexpr int BallStreakTag = 999;
    // Design points from the window's bottom right corner, across and up,
    // within which a touch presses the back button.
    static constexpr float BackButtonReach = 44.0f;
    // Name of the ring under the player the user steers.
    static constexpr const char* UserRingName = "userRing";

    // The close-ups a match scene pushes over itself.
    enum class CloseUp {
        // The boot meeting the ball, when an aimed kick is released.
        Kick,
        // The fist or hands meeting the ball, when the user's player reaches it.
        Spoil,
    };
    // Pushes the close-up over `scene`, `moveKind` telling where its ball comes from.
    using CloseUpOpener = std::function<void(SceneUnderCloseUp& scene, int moveKind)>;
    // Installed once at start-up (app/) for every scene; null removes it.
    // `pictures` are the ones the close-up shows: a scene prepares them when
    // it is built, so that the close-up's first frames draw at once.
    static void setCloseUpOpener(CloseUp kind, CloseUpOpener opener, std::vector<std::string> pictures = {});
    static void setKickCloseUpOpener(CloseUpOpener opener, std::vector<std::string> pictures = {}) {
        setCloseUpOpener(CloseUp::Kick, std::move(opener), std::move(pictures));
    }

    // Called whenever a scene refuses its level file (after its log line);
    // installed by whoever needs to know that a scene never played (the
    // desktop player's exit status); null removes it.
    static void setLevelRefusalListener(std::function<void()> listener);

    // The sections of the level file every match scene reads, in reading
    // order. A derived scene that reads more declares its own
    // `levelSections()` as joinSections(InGameScene::levelSections(), {...}).
    static const LevelSections& levelSections();

    // ---- what the engine calls: set-up, frame, contacts, touches ----
    // Set-up: atlases, worlds, field, ball, players, posts, boundaries, kick
    // menu, wind, back button; then tells the host it may hide its loading
    // screen. The derived scene reads the level file first; a refused file
    // builds nothing (see levelFileRefused).
    void runRecipe() override;
    // Ball over a boundary line while playing: Turnover.
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    // A kick in the air that hits anything has landed for the prediction.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // The swipe of the kick's aim.
    void setSnapVector(engine::Vec2 vector) override;

    // The one of `list` closest to `point` (the first of equals); null when none is placed.
    static FootyPlayer* getClosestPlayerToPosition(const std::vector<FootyPlayer*>& list, engine::Vec2 point);

protected:
    // The tests' view of the scene's state (tests/support/scene_probe.h).
    template <class Scene>
    friend class SceneProbe;
    // The marked kick plays its part of the scene's play on the scene's own state.
    friend class MarkedKick;
    // The steered player is placed and taken off through the scene.
    friend class SteeredPlayer;

    // ---- virtual operations, in slot order ----
    // Ground, crowd and wind display; sets crowdHeight, metersPerPixel and the ground scales.
    virtual void addGroundTexture();
    // Reads the level file name.extension for the host's level (asked once
    // here), the sections of levelSections(). A missing file, a missing
    // required entry, a wind outside -5..5 or a value of the wrong type
    // refuses the file (see refuseLevelFile) and changes nothing. A derived
    // scene that reads more calls this first, then openLevelFile.
    virtual void getInfoFromFile(const std::string& name, const std::string& extension);
    // Turns a result state into its report, in the same frame; checks the ball at rest.
    virtual void handleGameState();
    // The result banner named `text`; gameState becomes Finished.
    virtual void displayGameStateResult(const std::string& text);
    // The ball came down on the ground: bounce or roll. Other objects are ignored.
    virtual void handleCollisionWithGroundWithObj(GameObject* object);
    // Sets gameState; the close-ups settle an attempt of the scene underneath through it.
    virtual void setGameSceneState(int state);
    // Another attempt; the base resets (through the virtual reset).
    virtual void retry();
    // The derived scene's end-of-play rules, run after the base's frame; nothing in the base.
    virtual void checkGameStatus();
    // Opens the kick close-up: the installed opener, or (with none) the aim is
    // dropped with a log line.
    virtual void openKickCloseUp(int moveKind);
    // Opens the spoil close-up, once an attempt: the installed opener, or
    // (with none) a log line. From then on the close-up settles the attempt
    // (see spoilCloseUpOpened); reset allows the next.
    virtual void openSpoilCloseUp(int moveKind);
    // A fresh attempt in the same scene, from the level file read again. A
    // derived scene that deals its own state calls the base first.
    virtual void reset();

    // ---- hooks: what a derived scene answers ----
    // Whether the kick close-up's ball enters at random from one side when
    // there is wind (the free kick and the loose ball say yes).
    virtual bool kickCloseUpVariesWithWind() const { return false; }
    // Whether reset brings the kick-type menus back with the drop punt
    // chosen. The base: when the host plays arcade (asked on every reset).
    virtual bool kickMenusAfterReset() const;
    // The kick close-up's ball fell untouched: this scene settles the miss
    // and says where the close-up goes. The base, a match moment: the crowd
    // groans, the host hears a turnover (18) and the close-up hands back.
    KickCloseUpExit settleKickCloseUpMiss() override;
    // Whether every player addPlayers places must move for the scene to end
    // (players that run to meet): a team speed of 0 or less, as from a host
    // without getTeamSpeed, then runs at 1, logged.
    virtual bool everyPlayerMoves() const { return false; }
    // The spoil close-up's ball was struck on its sweet spot (`hit`), or
    // elsewhere, or escaped: this scene settles its attempt (reports,
    // counts, sets up the next) and says what the close-up does. The base,
    // a match moment: the host hears 16 or 21 and the close-up hands back.
    SpoilCloseUpVerdict settleSpoilCloseUp(bool hit) override;
    // What the spoil close-up shows over a match scene when the user's
    // player takes the ball cleanly: the marking forward's text here.
    virtual std::string spoilCloseUpSuccessText() const { return "Mark Successfully"; }

    // ---- what a close-up sees of this scene (public as SceneUnderCloseUp) ----
    int kickTypeOfBall(int fallback) const override;
    float closeUpBallDropSpeed() override;
    void kickCloseUpBallTouched(GameIsoObject* closeUpBall, engine::Vec2 point) override;
    void kickCloseUpLeft(bool struck) override;
    bool attemptOpen() const override { return gameState == Playing; }
    void spoilCloseUpLeft() override;

    // ---- level file and field ----
    // A line on the ground, in screen points, that notes what crosses it
    // without stopping it: the field's boundaries, a drill's gates.
    GameIsoObject* addDetectLine(engine::Vec2 a, engine::Vec2 b);
    // A reader of name.extension for the level getInfoFromFile read last,
    // refusing through refuseLevelFile.
    LevelFileReader openLevelFile(const std::string& name, const std::string& extension);

    // ---- players and umpire ----
    // After a ball through a side goal zone (goalZoneHit 0 or 2), the umpire
    // walks to the goal post on that side; through the middle he stays.
    void walkUmpireToGoalPostOfZone();
    // Once play has stopped: nobody runs, and everyone without the ball
    // stands, but `except` (a player still taking the ball).
    void stopPlayers(const FootyPlayer* except = nullptr);
    // The player in a contact of the ball with a player (the first of the
    // two that is one); null when the ball is not in the contact.
    FootyPlayer* playerTouchingBall(GameObject* a, GameObject* b) const;
    // One of the user's side at `point` (design points), dressed and paced as
    // addPlayers dresses the teammates (a speed of 0 or less, as from a host
    // without getTeamSpeed, runs at 1); not put into `players`.
    FootyPlayer* addUserSidePlayer(engine::Vec2 point);
    // Rings the ground under the player the user steers, pulsing as the
    // ball's touch area does; it goes with his shadow, under every player.
    static void markUserPlayer(FootyPlayer* player);

    // ---- kick controls and aiming ----
    // Selects the kick type the host chose (2 snap kick, 3 torpedo, any other
    // drop punt); one it imposes (not 0) leaves the kick menus disabled.
    void applyChosenKickType(int chosen);
    void addBallTouchArea();
    // Takes the ball's blinking touch area away, if it has one.
    void removeBallTouchArea();
    void removeArrow();

    // ---- ball flight, landing and catching ----
    void addBallAtPoint(engine::Vec2 point);
    // The kick, once the close-up has left after the ball was struck.
    void moveBall();
    // The sign (named DropSignName) at `point`, in place of any before it.
    void addSignAtPoint(engine::Vec2 point, const std::string& pictureName);
    // Takes the landing cross away, if there is one.
    void removeDropSign();
    // A pass lobbed from where the ball lies to `target` (screen points), as
    // the opposition's kicks go: a new flight body, the landing predicted
    // again, in the air when it rises fast enough, else low.
    void lobBallTo(engine::Vec2 target);
    // Whether the ball's picture is past a side or the bottom of the screen,
    // or the ground under it above the top.
    bool isBallOffScreen() const;
    void checkBallStop();
    void playerCatchBallWithBehavior(int behavior, FootyPlayer* player);
    // The contest for a ball in the air: `winner` takes it, every other
    // candidate misses it (the losers first, as once the ball is caught a
    // catch changes nobody).
    void settleContest(const std::vector<FootyPlayer*>& candidates, FootyPlayer* winner);
    // `player` kicks the ball towards a screen point, turned that way: a
    // fresh flight body, then a lob.
    void kickBallFrom(FootyPlayer* player, engine::Vec2 target);
    // Metres from the kick's start to `point`, measured once per kick.
    float getDistanceBallFly(engine::Vec2 point);

    // ---- frame step and game state ----
    // Leaves the scene for the host; only the first call acts.
    void back() override;

    // ---- heads-up display ----
    void addHUDLayer();
    void addLife(int slotNumber);
    void removeLife(int index);
    void addScore() {}
    // Tutorial text `index` of the help file through the host, and drawn by
    // the scene in a box with its top left corner at `position` (window
    // points from the top left) and `size` design points big, until the
    // first touch or the result; a missing text is logged and nothing is shown.
    void displayInstruction(engine::Vec2 position, engine::Size size, int index, int extra);
    bool isSpriteInGameNode(const engine::Node* node) const;


    // ---- level file and field ----
    std::string sceneName;
    std::vector<engine::Vec2> teammatePositions;
    std::vector<engine::Vec2> opponentPositions;
    engine::Vec2 ballStartPosition;
    bool haveGoal = false;
    std::string groundImageName;
    int wind = 0;
    int fieldMeters = 0;
    float metersPerPixel = 0.0f;
    float crowdHeight = 0.0f;
    float groundScaleX = 1.0f;
    float groundScaleY = 1.0f;
    engine::Sprite* windSprite = nullptr;
    engine::Label* windLabel = nullptr;
    std::vector<GameIsoObject*> posts;
    std::vector<GameIsoObject*> behindPosts;
    std::vector<GameIsoObject*> goalZones;
    std::vector<GameIsoObject*> boundaryLines;
    // The level file was refused: nothing was built and the screen went back.
    bool levelFileRefused = false;
    engine::Sprite* groundSprite = nullptr;
    engine::Sprite* crowdSprite = nullptr;
    engine::Sprite* crowdBackground = nullptr;

    // ---- players and umpire ----
    std::vector<FootyPlayer*> players;
    engine::Sprite* umpire = nullptr;
    int goalZoneHit = 0;
    engine::Vec2 zOrderBase{2000.0f, 4000.0f};

    // ---- kick controls and aiming ----
    engine::Menu* snapKickMenu = nullptr;
    engine::Menu* dropPuntMenu = nullptr;
    engine::Menu* torpedoMenu = nullptr;
    engine::MenuItemLabel* changeKickItem = nullptr;
    engine::Menu* changeKickMenu = nullptr;
    bool isAiming = false;
    GameIsoObject* arrow = nullptr;
    float arrowBaseLength = 62.0f;
    float arrowLength = 0.0f;
    engine::Vec2 swipePosition;
    // Where the finger moved the aim since its landing was last predicted.
    std::optional<engine::Vec2> aimToPredict;
    // Landing predictions of the aim so far.
    std::uint64_t aimPredictions = 0;
    float kickPower = 0.0f;
    engine::Vec2 ballTouchPosition;
    // The ball the kick is struck on (the close-up's); held, as the close-up
    // that made it may be gone by the kick.
    engine::RefPtr<GameIsoObject> interactiveObject;
    engine::Vec2 kickStartPosition;
    bool distanceRecorded = false;
    float kickDistance = 0.0f;
    b2Vec2 windForce{0.0f, 0.0f};
    b2Vec2 snapVector{0.0f, 0.0f};

    // ---- ball flight, landing and catching ----
    FootyBall* ball = nullptr;
    // The ball's twin in the second world that finds where a high kick lands.
    engine::RefPtr<FootyBall> predictionBall;
    engine::Vec2 ballDropPosition;
    engine::Sprite* dropSign = nullptr;
    bool landingMarked = false;
    engine::MotionStreak* ballStreak = nullptr;
    float stopTimer = 0.0f;

    // ---- frame step and game state ----
    int gameState = Playing;
    float exitTimer = 0.0f;
    float directionTimer = 0.0f;
    bool tutorialFinished = false;
    bool exiting = false;
    bool showKickMenu = false;
    bool passedToTeammate = false;
    float ballDropSpeed = 0.0f;
    engine::Sprite* resultBox = nullptr;
    // The spoil close-up was opened in this attempt: it settles the attempt,
    // so the scene's own rules decide nothing more.
    bool spoilCloseUpOpened = false;

    // ---- heads-up display ----
    engine::Sprite* hudBar = nullptr;
    std::vector<engine::Sprite*> lifeStars;
    // The tutorial's text on screen (tutorial_callout); it may have gone at a touch.
    engine::RefPtr<engine::Node> tutorialCallout;

    InGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // The frame's hooks (GameArea2D::step), in the order above. A refused
    // level file plays no frames.
    bool playsFrames() const override;
    void beforeWorldStep(float dt) override;
    void afterWorldStep(float dt) override;
    void placeObject(GameObject& object) override;
    void stepScene(float dt) override;

    // A kick close-up's miss that is this scene's own: `state` set now and
    // handled 0.5 s later, once the close-up has popped back here.
    KickCloseUpExit handleAfterKickCloseUp(int state);

private:
    // What the scene does for one result state.
    struct GameStateReport {
        std::string sound;
        std::string text;
        int status = 0;
    };
    // The report of `state`, or none for a state with no result.
    static bool reportForGameState(int state, bool passedToTeammate, float kickDistance, GameStateReport& report);

    // ---- level file and field ----
    void setupGroundMeterHeight(const std::string& key, const std::string& fileName, const std::string& extension);
    void initWeather();
    // Behind-left, goal-left, goal-right, behind-right, in screen points.
    std::vector<engine::Vec2> postPositions() const;
    void addPosts();
    GameIsoObject* addPostAtPoint(engine::Vec2 point, float height);
    GameIsoObject* addGoalZoneAtPoint(engine::Vec2 point, float width);
    void addBoundaries();
    // Logs one line naming the file, section, key and level (a problem of
    // the whole file names no section), lets the host hide its loading
    // screen and gives the screen back to it (once). No status is reported.
    // Every reader of openLevelFile refuses through it.
    void refuseLevelFile(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& problem);

    // ---- players and umpire ----
    void addPlayers();
    FootyPlayer* addPlayerAtPosition(engine::Vec2 point, int shirtStyle, const std::vector<engine::Color3B>& shirtColours,
                                     engine::Color3B shortsColour, float speed, bool isTeammate);
    void animatePlayers();
    void addUmpireAtPoint(engine::Vec2 point);
    void adjustPlayersDirection();
    void setZOrderByBodyPosition(GameIsoObject* object);

    // ---- kick controls and aiming ----
    void addKickMenu();
    void droppuntButtonPressed();
    void snapkickButtonPressed();
    void torpedoButtonPressed();
    void enableKickTypeButtons();
    void changeKickPressed();
    void addInteractiveBall();
    void addArrowAtPoint(engine::Vec2 point);
    void scaleArrow(engine::Vec2 point, float userPower);
    void setBallTouchPostion(engine::Vec2 point);
    void setInteractiveObject(GameIsoObject* object);
    void refreshWind();

    // ---- ball flight, landing and catching ----
    void animateBall();
    void identifyBallDropPosition(engine::Vec2 point);
    // The landing of the aim the finger last moved to, predicted once a
    // frame however many moves it brought: at the frame's step, or before
    // the next touch begins or ends, whichever comes first.
    void predictAimedLanding();
    // A new flight body for the ball in the second world, where the ball
    // lies; the old one is destroyed first. For every kick of the ball.
    void renewFlightBody();

    // ---- frame step and game state ----
    void finshGameScene(const std::string& sound, const std::string& text, int status);
    void doneEffectDisplayGameState(engine::Node* node);

    // ---- heads-up display ----
    // The back button: a small box at the bottom right corner, scaled with
    // the window, that answers a touch anywhere within BackButtonReach of the corner.
    void addBackButton();
    // Prepares the pictures the play shows later (the aim's, the result's,
    // a countdown's, the close-ups'), at the end of the scene's build.
    void prepareLaterPictures();
    void addLivesHUD();
    void removeSpriteFinishAnimation(engine::Node* node);
    void addScoreHUD() {}

    // Tells the host it may hide its loading screen, once a scene.
    void hideHostLoadingScreen();
    // The ball: body, flight body, sprite, shadow, touch area and trail away.
    void removeBall();
    void removePlayers();
    // Field pieces that depend on haveGoal and the ground picture.
    void removeField();
    // Umpire, posts, goal zones (with goals) and boundary lines.
    void addGoalEnd();
    // After a reset to a level with another ground or goal setting.
    void rebuildFieldIfChanged();
    // Height, wind and curl of the ball for one frame.
    void integrateBallHeight();
    // A high kick that came down or hit something: no more flight body or cross.
    void landHighKick();
    void predictLandingInAir();
    // Follows `body` in the second world until it is below the ground,
    // pushed by `force` every sub-step (see GroundFlight); its landing point.
    b2Vec2 flyToGround(b2Body* body, b2Vec2 force);
    float heightGravity() const;
    // The force the air puts on a ball in flight.
    b2Vec2 airForce() const;
    void destroyFlightBody();
    void destroyPredictionBody();
    // A body like the ball's in the second world.
    b2Body* createSecondWorldBody(GameObject* owner, b2Vec2 position, float angle);
    bool isBoundaryLine(const GameObject* object) const;
    // The play runs, the ball lies placed and free: aiming may start or go on.
    bool aimingAllowed() const;
    engine::Rect changeKickRect() const;
    void showChangeKickFeedback(engine::Vec2 point);
    void showKickMenus(bool shown);
    void hideChangeKick();
    void removeBallStreak();
    bool barLayout() const;
    // BackButtonReach in window points.
    float backButtonReach() const;
    engine::Vec2 lifePosition(int index) const;
    void fitCaptionToBar(engine::Label* caption) const;
    engine::Sprite* addStar(const std::string& picture, int index, int zOrder);

    // The hidden ball picture addInteractiveBall makes when no close-up struck the ball.
    engine::RefPtr<FootyBall> placeholderBall;
    std::string levelFileName;
    int levelOfFile = 0;
    bool builtHaveGoal = false;
    std::string builtGroundImage;
    bool tutorialAsked = false;
    bool inTutorial = false;
    bool loadingScreenHidden = false;
};
