/*
 * Checks the players' looks, speeds and physics bodies, and what is laid over the field: the
 * lives, the back button, the tutorial text and the result banner. The tests set the host's
 * answers or write a level or help file first, start a scene on a MatchStage, and then read
 * sprites and nodes through probe or send touches. Loops over windows or cases build a new stage
 * each time, so nothing carries over from one round to the next. Layout is compared in window
 * points, with y growing upwards from the bottom left corner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/label.h"
#include "match/tutorial_callout.h"

#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

// Style 1 adds shirt2Sprite and style 2 adds shirt1Sprite; 0 and the out-of-the-way 7 add neither,
// so an unknown style gives a plain shirt.
TEST(Players, DressedInTheHostsColoursWithTheirShirtStyle) {
    for (const int style : {0, 1, 2, 7}) {
        MatchStage stage;
        stage.host.setAnswer("getTeammateShirt", style);
        // Kept at 1 in every round, so the opponent has the shirt2Sprite that is read without a
        // null check below.
        stage.host.setAnswer("getOpponentShirt", 1);
        TestMatchScene* scene = stage.start();
        ASSERT_EQ(probe(scene).players().size(), 3u);
        FootyPlayer* teammate = probe(scene).players()[0];
        // Teammates come before opponents in the list. The default level has two and one, which
        // puts the opponent at index 2.
        FootyPlayer* opponent = probe(scene).players()[2];
        EXPECT_TRUE(teammate->isTeammate);
        EXPECT_FALSE(opponent->isTeammate);
        EXPECT_EQ(teammate->shirtSprite->getColor(), engine::Color3B(20, 60, 160));
        EXPECT_EQ(teammate->shortSprite->getColor(), engine::Color3B(15, 25, 70));
        EXPECT_EQ(opponent->shirtSprite->getColor(), engine::Color3B(200, 30, 30));
        EXPECT_EQ(teammate->shirt2Sprite != nullptr, style == 1) << style;
        EXPECT_EQ(teammate->shirt1Sprite != nullptr, style == 2) << style;
        // The sprite is null for the other styles, so its colour can be asked only here.
        if (style == 1) { EXPECT_EQ(teammate->shirt2Sprite->getColor(), engine::Color3B(255, 255, 255)); }
        EXPECT_EQ(opponent->shirt2Sprite->getColor(), engine::Color3B(250, 210, 20));
        // The factors come from the host's "1.6;1.4": 2.0 times 1.6 gives 3.2 for teammates, 2.0
        // times 1.4 gives 2.8 for opponents.
        EXPECT_FLOAT_EQ(teammate->baseSpeed, 2.0f * 1.6f);
        EXPECT_FLOAT_EQ(opponent->baseSpeed, 2.0f * 1.4f);
        // One question per player.
        EXPECT_EQ(stage.callsNamed("getTeammateShirt").size(), 2u);
        EXPECT_EQ(stage.callsNamed("getOpponentShirt").size(), 1u);
    }
}

// Gives the host lists that are too short. The scene must still build all three players and log
// one line for each short list.
TEST(Players, ShortHostListsTakeDefaultsAndSaySo) {
    MatchStage stage;
    stage.host.setAnswer("getTeammateColors", std::string("1,2,3"));
    stage.host.setAnswer("getOpponentColors", std::string(""));  // reads as one black colour
    stage.host.setAnswer("getTeamSpeed", std::string("2.5"));
    TestMatchScene* scene = stage.start();
    ASSERT_EQ(probe(scene).players().size(), 3u);
    EXPECT_EQ(probe(scene).players()[0]->shirtSprite->getColor(), engine::Color3B(1, 2, 3));
    // The one speed given goes to the teammates: 2.0 times 2.5 is 5.
    EXPECT_FLOAT_EQ(probe(scene).players()[0]->baseSpeed, 5.0f);
    // The opponents' entry is missing, so the test asks only that the default lets them move.
    EXPECT_GT(probe(scene).players()[2]->baseSpeed, 0.0f);
    EXPECT_EQ(stage.logLinesContaining("teammate colours: 1 entries"), 1u);
    EXPECT_EQ(stage.logLinesContaining("opponent colours: 1 entries"), 1u);
    EXPECT_EQ(stage.logLinesContaining("team speeds: 1 entries"), 1u);
}

TEST(Players, BodiesStayRoundOnEveryWindow) {
    for (const engine::Size window : {engine::Size(320, 480), engine::Size(240, 320), engine::Size(640, 1136)}) {
        MatchStage stage(window);
        TestMatchScene* scene = stage.start();
        for (FootyPlayer* player : probe(scene).players()) {
            const b2Fixture* fixture = player->body->GetFixtureList();
            EXPECT_GT(fixture->GetShape()->m_radius, 0.0f) << window.width;
            // In Box2D, fixtures that share a negative group index never collide, whatever their
            // category and mask bits say. The next test relies on this.
            EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
        }
    }
}

TEST(Players, PlayersNeverTouchEachOther) {
    MatchStage stage;
    TestLevel level;
    level.teammates = {{100, 300}};
    // Both players start on the same spot, the strongest overlap there is. If they could touch,
    // the solver would push them apart within the 30 frames, so equal positions afterwards show
    // that no contact acted.
    level.opponents = {{100, 300}};
    // Overwrites the default level file, so start can be called without a name.
    stage.writeLevels("testlevel", {level});
    TestMatchScene* scene = stage.start();
    stage.seconds(0.5f);
    EXPECT_EQ(probe(scene).players()[0]->body->GetPosition(), probe(scene).players()[1]->body->GetPosition());
}

TEST(Hud, LivesSitInTheTopBarOnlyOnA568HighWindowWithGoals) {
    struct Case {
        engine::Size window;
        bool haveGoal;
        bool bar;
    };
    // The first case meets both conditions; the second lacks only the goals and the third only the
    // window height, so each condition is shown to matter by itself.
    for (const Case c : {Case{{320, 568}, true, true}, Case{{320, 568}, false, false}, Case{{640, 960}, true, false}}) {
        MatchStage stage(c.window);
        TestLevel level;
        level.haveGoal = c.haveGoal;
        stage.writeLevels("testlevel", {level});
        TestMatchScene* scene = stage.start();
        probe(scene).addHUDLayer();
        EXPECT_EQ(probe(scene).hudBar() != nullptr, c.bar);
        ASSERT_EQ(probe(scene).lifeStars().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* star = probe(scene).lifeStars()[i];
            if (c.bar) {
                EXPECT_EQ(star->getParent(), probe(scene).hudBar());
                // Measured within the bar: the stars stand at x 70, 90 and 110.
                EXPECT_EQ(star->getPosition(), engine::Vec2(70.0f + 20.0f * i, 37.0f));
            } else {
                EXPECT_EQ(star->getParent(), scene->gameNode);
                // Without a bar the stars hang from the game node, 45 points below the top edge:
                // on the 960 high window at y 915 with x 30, 50 and 70.
                EXPECT_EQ(star->getPosition(), engine::Vec2(30.0f + 20.0f * i, c.window.height - 45.0f));
            }
        }
    }
}

// A node's content in window points.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Maps two opposite corners and sorts them, so a flipped node still gives a positive size. The
    // result fits nodes that are not turned; a slanted one would need all four corners.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Lets rounding in the transforms pass, so a node lying exactly on the edge counts as inside.
    constexpr float Slack = 0.01f;
    return inner.getMinX() >= outer.getMinX() - Slack && inner.getMaxX() <= outer.getMaxX() + Slack &&
           inner.getMinY() >= outer.getMinY() - Slack && inner.getMaxY() <= outer.getMaxY() + Slack;
}

TEST(Hud, BackButtonAndLivesCaptionStayInsideTheWindowAndTheBar) {
    for (const engine::Size window : {engine::Size(320, 480), engine::Size(320, 568), engine::Size(640, 960),
                                      engine::Size(640, 1136)}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        MatchStage stage(window);
        TestLevel level;
        level.haveGoal = true;
        stage.writeLevels("testlevel", {level});
        TestMatchScene* scene = stage.start();
        probe(scene).addHUDLayer();
        const engine::Rect screen(0.0f, 0.0f, window.width, window.height);
        engine::Node* back = scene->findDescendantByName("back");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(inside(worldRect(back), screen));
        // The remaining checks concern the caption in the bar, which exists only on the 568 high
        // window; on the others the back button is all there is to check.
        if (!probe(scene).hudBar()) continue;
        const engine::Label* caption = nullptr;
        // The caption is recognised by its type, since the stars in the bar are sprites. With
        // several labels the last one would be taken.
        for (engine::Node* child : probe(scene).hudBar()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) caption = label;
        ASSERT_NE(caption, nullptr);
        const engine::Rect text = worldRect(caption);
        EXPECT_TRUE(inside(text, worldRect(probe(scene).hudBar())));
        EXPECT_LT(text.getMaxX(), worldRect(probe(scene).lifeStars()[0]).getMinX()) << "the caption clear of the stars";
        // Drawn size over content size is the scale in each direction. Equal ratios mean that the
        // caption was shrunk evenly, not just narrowed to fit.
        EXPECT_NEAR(text.size.width / caption->getContentSize().width,
                    text.size.height / caption->getContentSize().height, 0.01f)
            << "not squashed";
    }
}

// The phone shapes the module is played on.
const engine::Size PhoneShapes[] = {{640, 960}, {640, 1136}, {720, 1280}, {1080, 2400}, {768, 1024}};

// Scales a design length by the window's diagonal, so it does not depend on whether a window is
// tall or broad. A diagonal equal to DesignDiagonal gives 1.
float diagonalScale(engine::Size window) {
    return std::hypot(window.width, window.height) / GameArea2D::DesignDiagonal;
}

TEST(Hud, TheBackButtonAnswersAFinger40PointsFromTheCornerOnEveryShape) {
    for (const engine::Size window : PhoneShapes) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        MatchStage stage(window);
        TestMatchScene* scene = stage.start();
        const float reach = 40.0f * diagonalScale(window);
        // The corner is the bottom right one: the finger is the same distance in from the right
        // edge and up from the bottom.
        const engine::Vec2 finger(window.width - reach, reach);
        stage.touch(engine::TouchPhase::Began, finger);
        stage.touch(engine::TouchPhase::Ended, finger);
        // Press and release together must make one call, neither none nor one for each phase.
        EXPECT_EQ(stage.callsNamed("back").size(), 1u);
        // The kick buttons keep clear of it: the touch chose no kick.
        EXPECT_EQ(probe(scene).torpedoMenu()->getColor(), engine::Color3B::White);
        EXPECT_TRUE(probe(scene).torpedoMenu()->isEnabled());
    }
}

// The counterpart of the test above: a finger 50 scaled points away must not go back, where one at
// 40 does.
TEST(Hud, TheBackButtonTakesNoTouchBeyondItsReach) {
    MatchStage stage;
    stage.start();
    const float beyond = 50.0f * diagonalScale(engine::Size(640, 960));
    // Each finger is too far off in one direction only. The first is near the bottom but too far
    // left, the second near the right edge but too high, so the button's width and height are both
    // tested.
    for (const engine::Vec2 finger : {engine::Vec2(640 - beyond, 20), engine::Vec2(620, beyond)}) {
        stage.touch(engine::TouchPhase::Began, finger);
        stage.touch(engine::TouchPhase::Ended, finger);
    }
    EXPECT_TRUE(stage.callsNamed("back").empty());
}

// With one point per letter a width is a letter count. "Drag back" has 9 letters and just fits 9,
// so a line may fill the width exactly. Runs of spaces and line breaks count as one gap, and those
// at the ends vanish. A word wider than the limit stays whole on a line of its own, and an empty
// text gives no lines.
TEST(Hud, TutorialTextWrapsAtWordsToTheWidth) {
    // Every letter one point wide.
    const auto measure = [](const std::string& line) { return static_cast<float>(line.size()); };
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Drag back from the ball", 9, {"Drag back", "from the", "ball"}},
        {"Drag back from the ball", 100, {"Drag back from the ball"}},
        {"  Tap   the\nball ", 8, {"Tap the", "ball"}},
        {"Unbreakably long word", 4, {"Unbreakably", "long", "word"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tutorial_callout::wrapWords(c.text, c.width, measure), c.lines) << c.text;
    }
}

// The tutorial's box on the scene, or null.
engine::Node* tutorialBox(TestMatchScene* scene) {
    // A box that is still in the tree but hidden counts as none, so a test that wants it removed
    // has to search by name as well.
    engine::Node* box = scene->findDescendantByName(tutorial_callout::NodeName);
    return box && box->isVisible() ? box : nullptr;
}

// A help file with a single text, which is index 0 of the Tutorials list.
const char* const DragBackHelp =
    "<?xml version=\"1.0\"?><plist><dict><key>Tutorials</key><array>"
    "<string>Drag back from the ball and let go to kick, then tap the ball as it drops.</string>"
    "</array></dict></plist>";

// The box should hang from the given corner, but is moved sideways to stay in the window and goes
// above the corner when there is no room below.
TEST(Hud, TutorialTextStaysInsideTheWindowAndClearOfWhatItPointsAt) {
    struct Case {
        const char* name;
        engine::Vec2 corner;  // from the top left, as the scenes give it
        engine::Size size;
        bool under;           // room under the corner: the box hangs from it
    };
    // On the 640 by 960 stage sizes are doubled, so 165 by 150 asks for 330 by 300. From x 600
    // that would pass the right edge. A corner at 800 from the top leaves 160 points below it, too
    // few for a height of 300.
    const Case cases[] = {
        {"RoomBelow", {100, 100}, {165, 150}, true},
        {"PastTheRightEdge", {600, 100}, {165, 150}, true},
        {"PastTheLeftEdge", {-80, 100}, {165, 150}, true},
        {"NoRoomBelow", {100, 800}, {145, 150}, false},
        {"WiderThanTheWindow", {0, 100}, {400, 150}, true},
        {"OverTheKickButtons", {300, 850}, {165, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchStage stage;
        stage.writeText("help.plist", DragBackHelp);
        TestMatchScene* scene = stage.start();
        probe(scene).displayInstruction(c.corner, c.size, 0, 8);
        engine::Node* box = tutorialBox(scene);
        ASSERT_NE(box, nullptr);
        const engine::Rect drawn = worldRect(box);
        EXPECT_TRUE(inside(drawn, engine::Rect(0, 0, 640, 960)));
        // Corners are given from the top and rectangles measured from the bottom: 100 from the top
        // is y 860.
        const float cornerY = 960.0f - c.corner.y;
        if (c.under) {
            // The top edge of a hanging box must meet the corner exactly, while a box placed above
            // only has to clear it.
            EXPECT_NEAR(drawn.getMaxY(), cornerY, 0.01f);
        } else {
            EXPECT_GT(drawn.getMinY(), cornerY) << "above the corner, clear of the player under it";
        }
        for (const engine::Node* item : probe(scene).torpedoMenu()->getChildren()) {
            EXPECT_GE(drawn.getMinY(), worldRect(item).getMaxY() - 0.01f) << "clear of the kick buttons";
        }
        // The width may stop at the window: 400 asks for 800 and gets 640. Height has no such
        // limit, and a box may be larger than asked.
        EXPECT_GE(drawn.size.width, std::min(c.size.width * 2.0f, 640.0f) - 0.01f) << "the asked size, scaled";
        EXPECT_GE(drawn.size.height, c.size.height * 2.0f - 0.01f);
        for (engine::Node* child : box->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                EXPECT_TRUE(inside(worldRect(label), drawn)) << "the text inside its box";
            }
        }
    }
}

// Covers both ways the box goes away: a touch, which must also reach the ball beneath it, and a
// result, with no touch at all.
TEST(Hud, TutorialTextGoesAtTheFirstTouchWhichStillPlaysOrAtTheResult) {
    for (const bool touched : {true, false}) {
        SCOPED_TRACE(touched ? "touched" : "result");
        MatchStage stage;
        stage.writeText("help.plist", DragBackHelp);
        TestMatchScene* scene = stage.start();
        const engine::Vec2 ball = probe(scene).ball()->sprite->getPosition();
        // Over the ball, as the free kick puts it.
        probe(scene).displayInstruction(engine::Vec2(ball.x - 2.0f, 960.0f - ball.y - 3.0f), engine::Size(165, 150), 0,
                                        8);
        // Half a second passes first, to show that the box does not leave by itself in that time.
        stage.frames(30);
        ASSERT_NE(tutorialBox(scene), nullptr);
        if (touched) {
            // Only the press is sent, with no release, because aiming has to begin with that same
            // touch.
            stage.touch(engine::TouchPhase::Began, ball);
            EXPECT_TRUE(probe(scene).isAiming()) << "the touch went on to the ball";
        } else {
            probe(scene).setGameSceneState(InGameScene::Goal);
        }
        stage.frames(2);
        EXPECT_EQ(tutorialBox(scene), nullptr);
        EXPECT_EQ(scene->findDescendantByName(tutorial_callout::NodeName), nullptr) << "and removed";
    }
}

// The result banner lies over everything on the field, players included.
TEST(Hud, TheResultBannerLiesOverThePlayers) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    probe(scene).displayGameStateResult("Goal");
    ASSERT_NE(probe(scene).resultBox(), nullptr);
    // The banner hangs from hudNode and the players from gameNode, so comparing the order of these
    // two nodes settles what lies on top.
    EXPECT_EQ(probe(scene).resultBox()->getParent(), scene->hudNode);
    EXPECT_GT(scene->hudNode->getLocalZOrder(), scene->gameNode->getLocalZOrder());
    EXPECT_EQ(probe(scene).players().front()->sprite->getParent(), scene->gameNode);
}

TEST(Hud, LosingAndRegainingALifeSwapsTheStarInItsSlot) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    probe(scene).addHUDLayer();
    engine::Sprite* gold = probe(scene).lifeStars()[0];
    // removeLife takes a slot counted from 0, while addLife below takes a number of lives counted
    // from 1. removeLife(0) and addLife(1) therefore act on the same star.
    probe(scene).removeLife(0);
    engine::Sprite* grey = probe(scene).lifeStars()[0];
    EXPECT_NE(grey, gold);
    EXPECT_EQ(grey->getPosition(), gold->getPosition());
    // One below the 100 of a gold star, so the grey star lies under the old one while that fades.
    EXPECT_EQ(grey->getLocalZOrder(), 99);
    stage.seconds(2.0f);
    // After two seconds the lost star is fully faded, and the grey one alone is seen in the slot.
    EXPECT_EQ(gold->getOpacity(), 0);

    probe(scene).addLife(1);
    EXPECT_NE(probe(scene).lifeStars()[0], grey);
    EXPECT_EQ(probe(scene).lifeStars()[0]->getPosition(), grey->getPosition());
    EXPECT_EQ(probe(scene).lifeStars()[0]->getLocalZOrder(), 100);
    // Out-of-range slots change nothing.
    const std::vector<engine::Sprite*> before = probe(scene).lifeStars();
    // addLife accepts 1 to 3 and removeLife 0 to 2, so these four calls are the nearest values
    // outside either range. Comparing the sprite pointers would reveal even a star swapped for one
    // that looks the same.
    probe(scene).addLife(0);
    probe(scene).addLife(4);
    probe(scene).removeLife(3);
    probe(scene).removeLife(-1);
    EXPECT_EQ(probe(scene).lifeStars(), before);
}

// One case shows a text; the others break one step each on the way to it: the file, the list, the
// index and the type of the entry.
TEST(Hud, TutorialTextsGoToTheHostOrAreSkippedWithALogLine) {
    struct Case {
        const char* name;
        const char* help;  // null: no help file
        int index;
        bool shown;
    };
    const Case cases[] = {
        {"Shown", "<dict><key>Tutorials</key><array><string>Drag back</string></array></dict>", 0, true},
        {"NoFile", nullptr, 0, false},
        {"NoList", "<dict><key>Other</key><array/></dict>", 0, false},
        {"IndexTooHigh", "<dict><key>Tutorials</key><array><string>Drag back</string></array></dict>", 1, false},
        {"NotText", "<dict><key>Tutorials</key><array><integer>3</integer></array></dict>", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchStage stage;
        // Adds the XML header and the plist element around the case's dictionary. With a null help
        // nothing is written, which makes the NoFile case.
        if (c.help) stage.writeText("help.plist", std::string("<?xml version=\"1.0\"?><plist>") + c.help + "</plist>");
        TestMatchScene* scene = stage.start();
        probe(scene).displayInstruction(engine::Vec2(10, 20), engine::Size(165, 150), c.index, 8);
        const auto shown = stage.callsNamed("displayInstruction");
        // A skipped text must not reach the host, not even as an empty string.
        EXPECT_EQ(shown.size(), c.shown ? 1u : 0u);
        if (c.shown) { EXPECT_EQ(std::get<std::string>(shown[0].arguments.at(0)), "Drag back"); }
        // A text that was shown logs nothing, and a skipped one logs one line whatever the cause.
        EXPECT_EQ(stage.logLinesContaining("tutorial text"), c.shown ? 0u : 1u);
        EXPECT_EQ(tutorialBox(scene) != nullptr, c.shown) << "a box only with a text";
    }
}

}  // namespace
