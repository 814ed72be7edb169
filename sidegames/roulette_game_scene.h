#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "framework/game_area_2d.h"

// The roulette wheel: one second after it is shown the pocket wheel turns,
// a ball circles the rim, slows, falls between the bars and lands in a
// pocket; the pocket's colour goes to the host, a banner says whether the
// user's colour came up, and the run ends. Nothing here takes input.
// Physics positions are screen points over 32 on both axes (no isometric
// squash); every size is scaled by the window diagonal (scaleDiagonal).
class RouletteGameScene : public GameArea2D {
public:
    static constexpr int PocketCount = 38;
    static constexpr float PocketDegrees = 9.473684f;
    // The spin's extra pockets are drawn from 0 to SpinChoices − 1.
    static constexpr int SpinChoices = 7;
    // Colour codes per pocket: 0 and 1 the two ordinary colours, 2 the two specials.
    static constexpr std::array<int, PocketCount> PocketColourTable = {
        1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};

    static RouletteGameScene* create();
    // An engine scene holding a roulette layer that has run its recipe.
    static engine::Scene* createScene();

    bool init() override;
    void runRecipe() override;
    void handleCollisionGameObject(GameObject* a, GameObject* b) override;

    void addBackground();
    void addWheel();
    void addInnerWheel();
    void addBars();
    void addDetectZones();
    void addRouletteBallAtPosition(engine::Vec2 position);

    // One spin; a spin after the first rebuilds the ball, the wheel and the hub.
    void play();
    // Turns the pocket wheel by a whole turn and 0 to 6 pockets.
    void rotateInnerWheel();
    void moveRouletteBallArround(GameIsoObject* object);
    void changeBallSpeed(float factor);
    void moveBallIn();

    // Reads the pocket under `zone`, reports its colour and shows the banner.
    void identifyColor(GameIsoObject* zone);
    void displayResult(const std::string& text);
    void doneDisplayResult(engine::Node* banner);
    // Hands the screen back and ends the run; once.
    void back();

    // The pocket read through the detect zone `zoneIndex` when the pocket
    // wheel has turned `pocketSteps` whole pockets in all: |i − k| mod 38
    // with k the turn's offset.
    static int pocketAt(int zoneIndex, long long pocketSteps);
    // Whole pockets the pocket wheel has turned over every spin so far.
    long long getPocketSteps() const { return pocketSteps; }

    engine::Vec2 wheelCenter;
    GameIsoObject* wheel = nullptr;
    GameIsoObject* innerWheel = nullptr;
    GameIsoObject* hub = nullptr;
    GameIsoObject* rouletteBall = nullptr;
    std::vector<GameIsoObject*> detectZones;
    std::vector<int> pocketColours;
    int betColour = 0;
    int resultColour = 0;
    float spinAngle = 0.0f;
    float spinDuration = 0.0f;
    float spinTime = 0.0f;
    float slowDownTimer = 0.0f;
    bool ballStopped = false;
    std::string backgroundImageName = "casino_table.png";

protected:
    RouletteGameScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    // The spin's stages, before the ball is shown where the step left it:
    // the pull towards the pockets aims from where it was last shown.
    void afterWorldStep(float dt) override;

private:
    // A static circle body at the wheel's centre for `object`, in the wheel filter.
    void addWheelBody(GameIsoObject* object, float radius, float density, float friction, float restitution);
    // The track's inner wall and the bouncy hub; set up once and again by a later spin.
    void addOuterWheelBody();
    void addHubBody();
    // An object whose static edge runs from the centre out to `radius` at
    // `degrees` clockwise from straight up (a bar or a detect zone).
    GameIsoObject* addSpoke(double degrees, float radius);
    // A game object of this scene, held by it (GameArea2D::keep).
    GameIsoObject* makeObject();

    // The wheel, the pocket wheel and the ball, in the game node's own
    // coordinates, shown in the room of the table above its betting layout,
    // shrunk where the wheel drawn at the diagonal's scale would not fit it.
    // Only the showing changes: every position and size the play reads
    // stays the game node's.
    engine::Node* wheelStage = nullptr;
    void addWheelStage();
    // Counted in whole pockets, so no rounding of the angle moves the offset.
    long long pocketSteps = 0;
    bool leaving = false;
};
