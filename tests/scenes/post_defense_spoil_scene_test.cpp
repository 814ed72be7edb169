// The spoil close-up pushed over a real marking forward on the demo pack:
// how its ball flies, which taps count and which hit, that each outcome is
// settled once and reported through the scene underneath, which says what
// the outcome means.
#include "scenes/post_defense_spoil_scene.h"

#include <gtest/gtest.h>

#include "engine/label.h"

#include "scenes/defense_spoil_scene.h"
#include "scenes/marking_forward_scene.h"
#include "steered_scene_fixture.h"
#include "support/scene_probe.h"

namespace {

using engine::Vec2;

class SpoilCloseUpTest : public SteeredSceneTest {
protected:
    void start(int moveKind = 0) { open<MarkingForwardScene>(moveKind); }
    template <class T>
    void open(int moveKind = 0, const std::string& level = "markingforward") {
        scene = startScene<T>(level);
        ASSERT_NE(scene, nullptr);
        probe(scene).openSpoilCloseUp(moveKind);
        director->runFrame(0);
        closeUp = dynamic_cast<PostDefenseSpoilScene*>(runningLayer());
        ASSERT_NE(closeUp, nullptr);
        host.clearCalls();
    }
    Vec2 ballAt() const { return probe(closeUp).ball()->sprite->getPosition(); }
    // A point of the ball's picture, `fx` and `fy` of its half sizes from
    // its centre, turned with the picture.
    Vec2 onPicture(float fx, float fy) const {
        const engine::Size size = probe(closeUp).ball()->sprite->getContentSize();
        return probe(closeUp).ball()->sprite->convertToWorldSpace(
            Vec2(size.width * (1.0f + fx) / 2.0f, size.height * (1.0f + fy) / 2.0f));
    }
    bool bannerShows(const std::string& text) const {
        return director->getRunningScene()->findDescendantByName(text) != nullptr;
    }

    InGameScene* scene = nullptr;
    PostDefenseSpoilScene* closeUp = nullptr;
};

TEST_F(SpoilCloseUpTest, BallCrossesTheScreenSpinningFromTheSideMoveKindSays) {
    struct Case {
        int moveKind;
        float startX;
        float direction;
    };
    for (const Case c : {Case{0, 50.0f, 1.0f}, Case{1, 610.0f, -1.0f}, Case{4, 610.0f, -1.0f}}) {
        start(c.moveKind);
        EXPECT_EQ(director->getRunningScene()->findDescendantByName(PostDefenseSpoilScene::BallName),
                  probe(closeUp).ball()->sprite);
        EXPECT_NEAR(probe(closeUp).ball()->body->GetPosition().x * GameArea2D::PointsPerMetre, c.startX, 2.0f)
                << "one frame in";
        const float x = ballAt().x;
        const float rotation = probe(closeUp).ball()->sprite->getRotation();
        runSeconds(0.5f);
        EXPECT_GT((ballAt().x - x) * c.direction, 20.0f) << "kind " << c.moveKind;
        EXPECT_FLOAT_EQ(probe(closeUp).ball()->sprite->getRotation(), rotation - 8.0f * 30.0f) << "8 degrees a frame";
        EXPECT_EQ(probe(closeUp).status(), PostDefenseSpoilScene::Flying);
    }
}

// The sweet spot is a small ellipse a little ahead of the centre along the
// spin: the centre always hits, a far corner of the picture never does, and
// a point past the picture's box is not a tap on the ball at all.
TEST_F(SpoilCloseUpTest, HitTestTurnsWithTheBall) {
    start();
    for (const float rotation : {0.0f, 30.0f, 90.0f, 135.0f, 200.0f, -75.0f, -300.0f}) {
        probe(closeUp).ball()->sprite->setRotation(rotation);
        const Vec2 centre = ballAt();
        EXPECT_TRUE(closeUp->isTouchPositionInBallBox(centre)) << rotation;
        EXPECT_TRUE(closeUp->isTouchPositionInSweetSpot(centre)) << rotation;
        for (const Vec2 corner : {onPicture(0.9f, 0.9f), onPicture(-0.9f, 0.9f), onPicture(-0.9f, -0.9f)}) {
            EXPECT_TRUE(closeUp->isTouchPositionInBallBox(corner)) << rotation;
            EXPECT_FALSE(closeUp->isTouchPositionInSweetSpot(corner)) << rotation;
        }
        const engine::Rect box = probe(closeUp).ball()->sprite->getBoundingBox();
        EXPECT_FALSE(closeUp->isTouchPositionInBallBox(Vec2(box.getMaxX() + 2.0f, centre.y))) << rotation;
        EXPECT_FALSE(closeUp->isTouchPositionInBallBox(Vec2(centre.x, box.getMinY() - 2.0f))) << rotation;
    }
}

TEST_F(SpoilCloseUpTest, TapPastThePicturesBoxIsIgnored) {
    start();
    runSeconds(0.5f);
    const engine::Rect box = probe(closeUp).ball()->sprite->getBoundingBox();
    tapAt(Vec2(box.getMaxX() + 10.0f, ballAt().y));
    EXPECT_FALSE(probe(closeUp).touched());
    EXPECT_EQ(probe(closeUp).status(), PostDefenseSpoilScene::Flying);
    EXPECT_EQ(probe(closeUp).splash(), nullptr);
}

struct TapCase {
    const char* name;
    float fx, fy;  // of the picture's half sizes from its centre
    int status;
    int reported;
    const char* banner;
};

TEST_F(SpoilCloseUpTest, TapIsSettledOnceAndReportedByTheCloseUp) {
    for (const TapCase c : {TapCase{"centre", 0.0f, 0.0f, PostDefenseSpoilScene::Hit, 16, "Mark Successfully"},
                            TapCase{"corner", 0.7f, -0.7f, PostDefenseSpoilScene::Missed, 21, "Fail to catch"}}) {
        start();
        runSeconds(0.3f);
        tapAt(onPicture(c.fx, c.fy));
        EXPECT_TRUE(probe(closeUp).touched()) << c.name;
        EXPECT_EQ(probe(closeUp).status(), c.status) << c.name;
        EXPECT_TRUE(reports().empty()) << "the splash plays first";
        // A second tap on the ball changes nothing.
        tapAt(ballAt());
        EXPECT_EQ(probe(closeUp).status(), c.status) << c.name;

        runSeconds(1.5f);
        EXPECT_EQ(probe(closeUp).status(), PostDefenseSpoilScene::Shown) << c.name;
        EXPECT_EQ(reports(), (std::vector<std::string>{"finishGameSceneWithStatus(" + std::to_string(c.reported) + ")"}))
            << c.name;
        EXPECT_TRUE(bannerShows(c.banner)) << c.name;
        runSeconds(2.0f);
        EXPECT_EQ(reports(), (std::vector<std::string>{"finishGameSceneWithStatus(" + std::to_string(c.reported) + ")",
                                                       "back()"}))
            << c.name;
        runSeconds(2.0f);
        EXPECT_EQ(reports().size(), 2u) << c.name << ": back once";
        EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing) << "the close-up settles the mark, not the scene";
    }
}

// The scene underneath names its success: a spoil in defence, a mark up forward.
TEST_F(SpoilCloseUpTest, SuccessIsNamedByTheSceneUnderneath) {
    open<DefenseSpoilScene>(0, "defensespoil");
    tapAt(ballAt());
    runSeconds(1.5f);
    EXPECT_TRUE(bannerShows("Solid Defence"));
    EXPECT_EQ(reports(), (std::vector<std::string>{"finishGameSceneWithStatus(16)"}));
}

// The banner is the field's: over everything on the close-up, its text
// ringed as the field banners' is.
TEST_F(SpoilCloseUpTest, TheBannerLiesOverEverythingWithItsTextRinged) {
    open<DefenseSpoilScene>(0, "defensespoil");
    tapAt(ballAt());
    runSeconds(1.5f);
    engine::Node* banner = closeUp->findDescendantByName("Solid Defence");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), closeUp->hudNode);
    EXPECT_GT(closeUp->hudNode->getLocalZOrder(), closeUp->gameNode->getLocalZOrder());
    const engine::Label* text = nullptr;
    for (engine::Node* child : banner->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) text = label;
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->getContrastOutline(), 0.0f);
}

// A ball that leaves by a side untouched is a failure the host hears of,
// and a tap on it afterwards is not judged.
TEST_F(SpoilCloseUpTest, EscapedBallIsAFailureReportedOnce) {
    start();
    while (probe(closeUp).status() == PostDefenseSpoilScene::Flying) director->runFrame(0);
    EXPECT_GT(ballAt().x, 640.0f);
    EXPECT_FALSE(probe(closeUp).touched());
    EXPECT_EQ(reports(), (std::vector<std::string>{"finishGameSceneWithStatus(21)"}));
    runSeconds(0.6f);
    EXPECT_TRUE(bannerShows("Fail to catch"));
    tapAt(ballAt());
    EXPECT_FALSE(probe(closeUp).touched());
    runSeconds(3.0f);
    EXPECT_EQ(reports(), (std::vector<std::string>{"finishGameSceneWithStatus(21)", "back()"}));
}

TEST_F(SpoilCloseUpTest, TutorialIsFinishedOnceThenTheScreenGoesBack) {
    profile.answers["getIsTutorial"] = true;
    start();
    tapAt(ballAt());
    runSeconds(5.0f);
    EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"finishGameSceneWithStatus", "finishTutorial", "back"}));
}

// Two contacts in one frame, or a contact and the nearness test, ask twice:
// one close-up shows, and popping it finds the scene underneath.
TEST_F(SpoilCloseUpTest, OneCloseUpAnAttempt) {
    start();
    EXPECT_TRUE(probe(scene).spoilCloseUpOpened());
    probe(scene).openSpoilCloseUp(0);
    director->runFrame(0);
    EXPECT_EQ(runningLayer(), closeUp) << "no second close-up";
    closeUp->switchScene();
    director->runFrame(0);
    EXPECT_EQ(runningLayer(), scene);
    probe(scene).openSpoilCloseUp(0);
    director->runFrame(0);
    EXPECT_EQ(runningLayer(), scene) << "the attempt is the close-up's";
}

// A marking forward that settles the close-up's outcome with the verdict it
// is given, noting each outcome the close-up hands it.
class VerdictMarking : public MarkingForwardScene {
public:
    SpoilCloseUpVerdict settleSpoilCloseUp(bool hit) override {
        outcomes.push_back(hit);
        return verdict;
    }

    SpoilCloseUpVerdict verdict;
    std::vector<bool> outcomes;

protected:
    VerdictMarking() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

// The close-up shows the scene's text and goes where the scene says: back
// to the host, or popped back to the scene; it reports nothing itself.
TEST_F(SpoilCloseUpTest, TheSceneUnderneathSaysWhatTheOutcomeMeans) {
    struct Case {
        const char* name;
        bool hit;
        InGameScene::SpoilCloseUpVerdict verdict;
        std::vector<std::string> reportsAfter;
        bool popsBackToTheScene;
    };
    const Case cases[] = {
        {"hit, handed back", true, {"Taken", true}, {"back()"}, false},
        {"miss, popped back", false, {"Dropped", false}, {}, true},
    };
    for (const Case& c : cases) {
        open<VerdictMarking>();
        auto* marking = static_cast<VerdictMarking*>(scene);
        marking->verdict = c.verdict;
        runSeconds(0.3f);
        tapAt(c.hit ? ballAt() : onPicture(0.7f, 0.7f));
        runSeconds(1.2f);
        EXPECT_EQ(marking->outcomes, std::vector<bool>{c.hit}) << c.name;
        EXPECT_TRUE(bannerShows(c.verdict.text)) << c.name;
        EXPECT_TRUE(reports().empty()) << c.name;
        runSeconds(3.0f);
        EXPECT_EQ(reports(), c.reportsAfter) << c.name;
        EXPECT_EQ(runningLayer() == marking, c.popsBackToTheScene) << c.name;
        EXPECT_EQ(marking->outcomes.size(), 1u) << c.name << ": settled once";
    }
}

}  // namespace
