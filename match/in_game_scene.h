#pragma once

#include <functional>
#include <memory>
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
#include "framework/isometric_contact_listener.h"

// How the kick close-up's ball enters the screen.
enum TypeMoveBall : int {
    MoveBallLeftHalf = 2,
    MoveBallRightHalf = 3,
    MoveBallAnywhere = 4,
};

// The goal-kicking match scene every match moment and drill derives from:
// the field read from a level file, both teams and the umpire, the kick
// controls, the ball's flight and landing, the frame step, the game state
// with its report to the host, and the heads-up display.
//
// Game objects made here are held by the scene until it removes them; the
// lists below point at them. The ball's sprite and shadow stay held while a
// player carries the ball (they are then off the game node), so a scene can
// still read them.
class InGameScene : public GameArea2D, public SnapVectorReceiver {
public:
    // Game states (`gameState`).
    static constexpr int Playing = 0;
    static constexpr int Pass = 1;
    static constexpr int Behind = 2;
    static constexpr int Goal = 3;
    static constexpr int FailToDefend = 4;
    static constexpr int TackleSuccess = 5;
    static constexpr int FailToDefendAlt = 6;
    static constexpr int Turnover = 7;
    static constexpr int Finished = 8;
    static constexpr int SolidDefence = 17;
    static constexpr int OppositionGoal = 19;
    static constexpr int OppositionBehind = 20;

    // Status codes reported to the host for the results.
    static constexpr int StatusGoal = 10;
    static constexpr int StatusAssist = 11;
    static constexpr int StatusBehind = 12;
    static constexpr int StatusBehindAfterPass = 13;
    static constexpr int StatusPass = 14;
    static constexpr int StatusTackleSuccess = 15;
    static constexpr int StatusSolidDefence = 17;
    static constexpr int StatusTurnover = 18;
    static constexpr int StatusFailToDefend = 21;
    static constexpr int StatusOppositionGoal = 22;
    static constexpr int StatusOppositionBehind = 23;

    // Tag of the ball trail among the scene layer's children.
    static constexpr int BallStreakTag = 999;

    // What the scene does for one result state.
    struct GameStateReport {
        std::string sound;
        std::string text;
        int status = 0;
    };
    // The report of `state`, or none for a state with no result.
    static bool reportForGameState(int state, bool passedToTeammate, float kickDistance, GameStateReport& report);

    // Opens the kick close-up over `scene` once an aimed kick is released.
    using KickCloseUpOpener = std::function<void(InGameScene& scene, int moveKind)>;
    // The close-up's unit installs its opener here; null removes it.
    static void setKickCloseUpOpener(KickCloseUpOpener opener);

    ~InGameScene() override;
    bool init() override;

    // ---- virtual operations, in slot order ----
    // Set-up: atlases, worlds, field, ball, players, posts, boundaries, kick
    // menu, wind, back button; then tells the host it may hide its loading
    // screen. The derived scene reads the level file first; a refused file
    // builds nothing (see levelFileRefused).
    void runRecipe() override;
    // One frame: physics, height, drawing, depth order, landing prediction,
    // deferred passes, trail, game state, exit timer, players facing the ball.
    void step(float dt) override;
    // Ball over a boundary line while playing: Turnover.
    void handleZMissWithGameObject(GameObject* a, GameObject* b) override;
    // A kick in the air that hits anything has landed for the prediction.
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;

    // Ground, crowd and wind display; sets crowdHeight, metersPerPixel and the ground scales.
    virtual void addGroundTexture();
    // Reads the level file name.extension for the host's level. A missing
    // required entry, a wind outside -5..5 or a value of the wrong type
    // refuses the file (see refuseLevelFile).
    virtual void getInfoFromFile(const std::string& name, const std::string& extension);
    // Turns a result state into its report, in the same frame; checks the ball at rest.
    virtual void handleGameState();
    // The result banner named `text`; gameState becomes Finished.
    virtual void displayGameStateResult(const std::string& text);
    // The ball came down on the ground: bounce or roll. Other objects are ignored.
    virtual void handleCollisionWithGroundWithObj(GameObject* object);
    virtual void setGameSceneState(int state);
    // Another attempt; the base resets.
    virtual void retry();
    // The derived scene's end-of-play rules; nothing in the base.
    virtual void checkGameStatus();
    // Opens the kick close-up: the installed opener, or (with none) the aim is
    // dropped with a log line.
    virtual void openKickCloseUp(int moveKind);
    // Whether the close-up's ball enters at random from one side when there
    // is wind (the free kick and the loose ball say yes).
    virtual bool kickCloseUpVariesWithWind() const { return false; }

    // ---- level file and field ----
    void setupGroundMeterHeight(const std::string& key, const std::string& fileName, const std::string& extension);
    void initWeather();
    // Behind-left, goal-left, goal-right, behind-right, in screen points.
    std::vector<engine::Vec2> postPositions() const;
    void addPosts();
    GameIsoObject* addPostAtPoint(engine::Vec2 point, float height);
    GameIsoObject* addGoalZoneAtPoint(engine::Vec2 point, float width);
    void addBoundaries();
    GameIsoObject* addBoundaryDetectLine(engine::Vec2 a, engine::Vec2 b);
    // Logs one line naming the file, section, key and level, and gives the
    // screen back to the host (once). No status is reported. Derived scenes
    // use it for their own required keys.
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
    static FootyPlayer* getClosestPlayerToPosition(const std::vector<FootyPlayer*>& list, engine::Vec2 point);

    // ---- kick controls and aiming ----
    void addKickMenu();
    void droppuntButtonPressed();
    void snapkickButtonPressed();
    void torpedoButtonPressed();
    void enableKickTypeButtons();
    void changeKickPressed();
    void addBallTouchArea();
    void addInteractiveBall();
    void addArrowAtPoint(engine::Vec2 point);
    void scaleArrow(engine::Vec2 point, float userPower);
    void removeArrow();
    void setBallTouchPostion(engine::Vec2 point);
    void setInteractiveObject(GameIsoObject* object);
    void setSnapVector(engine::Vec2 vector) override;
    void refreshWind();
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // ---- ball flight, landing and catching ----
    void addBallAtPoint(engine::Vec2 point);
    void animateBall();
    // The kick, once the close-up has left after the ball was struck.
    void moveBall();
    void identifyBallDropPosition(engine::Vec2 point);
    void addSignAtPoint(engine::Vec2 point, const std::string& pictureName);
    // A new flight body for the ball in the second world, where the ball
    // lies; the old one is destroyed first. For every kick of the ball.
    void renewFlightBody();
    void checkBallStop();
    void playerCatchBallWithBehavior(int behavior, FootyPlayer* player);
    // Metres from the kick's start to `point`, measured once per kick.
    float getDistanceBallFly(engine::Vec2 point);

    // ---- frame step and game state ----
    void finshGameScene(const std::string& sound, const std::string& text, int status);
    void doneEffectDisplayGameState(engine::Node* node);
    // A fresh attempt in the same scene, from the level file read again.
    void reset();
    // Leaves the scene for the host; only the first call acts.
    void back();

    // ---- heads-up display ----
    void addBackButton();
    void addHUDLayer();
    void addLivesHUD();
    void addLife(int slotNumber);
    void removeLife(int index);
    void removeSpriteFinishAnimation(engine::Node* node);
    void addScoreHUD() {}
    void addScore() {}
    // Tutorial text `index` of the help file through the host; a missing
    // text is logged and nothing is shown.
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
    float kickPower = 0.0f;
    engine::Vec2 ballTouchPosition;
    GameIsoObject* interactiveObject = nullptr;
    engine::Vec2 kickStartPosition;
    bool distanceRecorded = false;
    float kickDistance = 0.0f;
    b2Vec2 windForce{0.0f, 0.0f};
    b2Vec2 snapVector{0.0f, 0.0f};

    // ---- ball flight, landing and catching ----
    FootyBall* ball = nullptr;
    FootyBall* predictionBall = nullptr;
    engine::Vec2 ballDropPosition;
    engine::Sprite* dropSign = nullptr;
    bool landingMarked = false;
    engine::MotionStreak* ballStreak = nullptr;
    float stopTimer = 0.0f;

    // ---- frame step and game state ----
    int gameState = Playing;
    int velocityIterations = 8;
    int positionIterations = 3;
    float exitTimer = 0.0f;
    float directionTimer = 0.0f;
    bool tutorialFinished = false;
    bool exiting = false;
    bool showKickMenu = false;
    bool passedToTeammate = false;
    float ballDropSpeed = 0.0f;
    engine::Sprite* resultBox = nullptr;

    // ---- heads-up display ----
    engine::Sprite* hudBar = nullptr;
    std::vector<engine::Sprite*> lifeStars;

protected:
    InGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // Holds a game object for as long as the scene uses it.
    template <class T>
    T* keep(T* object) {
        if (object) heldObjects.emplace_back(object);
        return object;
    }
    // Destroys the object's body and lets go of it; its nodes are the caller's.
    void discard(GameObject* object);
    // Removes `node` from its parent if it has one; null or detached does nothing.
    static void detach(engine::Node* node);

private:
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
    // Steps the second world until `body` is below the ground, pushing it by
    // `force` every sub-step; its landing point.
    b2Vec2 flyToGround(b2Body* body, b2Vec2 force);
    void placeObject(b2Body* body, GameIsoObject* object);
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
    void removeDropSign();
    void removeBallStreak();
    bool barLayout() const;
    engine::Vec2 lifePosition(int index) const;
    void fitCaptionToBar(engine::Label* caption) const;
    engine::Sprite* addStar(const std::string& picture, int index, int zOrder);

    std::vector<engine::RefPtr<GameObject>> heldObjects;
    std::unique_ptr<IsometricContactListener> mainContacts;
    std::unique_ptr<IsometricContactListener> secondContacts;
    engine::RefPtr<engine::Node> ballSpriteHold;
    engine::RefPtr<engine::Node> ballShadowHold;
    engine::RefPtr<FootyBall> placeholderBall;
    engine::RefPtr<FootyBall> predictionHold;
    engine::RefPtr<GameIsoObject> interactiveHold;
    engine::RefPtr<engine::Node> interactiveSpriteHold;
    std::string levelFileName;
    int levelOfFile = 0;
    bool builtHaveGoal = false;
    std::string builtGroundImage;
    bool tutorialAsked = false;
    bool inTutorial = false;
};
