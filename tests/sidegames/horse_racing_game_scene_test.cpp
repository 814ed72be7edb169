// The horse race played through the desktop player's session over the demo
// pack: what the host hears and when, the order it is told, fields of other
// sizes, a track that stops short, and a second race of the same horses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/label.h"
#include "engine/ref.h"
#include "side_game_session.h"
#include "sidegames/horse_racing_game_scene.h"
#include "sidegames/horse_roster.h"

namespace {

using sidegames_test::playSession;
using sidegames_test::raceResultNames;
using sidegames_test::SessionResult;

// The race layer inside the scene the entry builds, held for a look afterwards.
struct HeldRace {
    // The counted reference keeps the layer alive after the session is over, so its fields can
    // still be read.
    engine::RefPtr<HorseRacingGameScene> layer;

    // Expects the layer to be the scene's first child; a scene with no children must not be
    // passed. The scene is handed back unchanged so the call can wrap the entry inside the
    // session's lambda.
    engine::Scene* keep(engine::Scene* scene) {
        layer = dynamic_cast<HorseRacingGameScene*>(scene->getChildren().front());
        return scene;
    }
    // Ranks by where the horses stand at the time of the call, so it gives the finishing order
    // when asked after the session.
    std::vector<std::string> namesInTrackOrder() const {
        std::vector<std::string> names;
        for (const Horse* horse : HorseRacingGameScene::rankByTrackX(layer->horses)) names.push_back(horse->name);
        return names;
    }
};

// A field as the host hands it: "Horse0", "Horse1", … of mixed speeds, the
// user's horses at the given places.
struct HostField {
    // Holds the references that keep the horses alive, while the raw pointers beside it are what
    // the race takes. The field must therefore outlive the session that races it.
    std::vector<engine::RefPtr<Horse>> held;
    std::vector<Horse*> horses;
};

HostField hostField(int size, const std::vector<int>& highlighted) {
    HostField field;
    for (int i = 0; i < size; ++i) {
        // The second argument runs 1 to 5 and starts again: Horse4 gets 5 and Horse5 gets 1. A
        // highlighted index past the end of the field matches no horse.
        field.held.emplace_back(Horse::horseWithName("Horse" + std::to_string(i), 1 + i % 5, 100));
        field.held.back()->highlighted = std::find(highlighted.begin(), highlighted.end(), i) != highlighted.end();
        field.horses.push_back(field.held.back().get());
    }
    return field;
}

// The race of `field` played with the generators seeded `seed`; `layer`
// holds its layer.
SessionResult playRaceOf(const HostField& field, std::uint32_t seed, engine::RefPtr<HorseRacingGameScene>& layer) {
    // The scene is put together by hand, so that the layer races the given field and not the one
    // the host would supply. The layer goes out through the reference parameter, for the caller to
    // look at once the session has ended.
    return playSession(
        [&] {
            layer = HorseRacingGameScene::create();
            engine::Scene* scene = engine::Scene::create();
            layer->raceWith(field.horses);
            scene->addChild(layer);
            return scene;
        },
        seed);
}

std::string resultText(const SessionResult& result) {
    return sidegames_test::onlyArgumentOf(result, "finishRaceHorses");
}

TEST(HorseRank, LargestTrackXFirstBySwapsIntoEachPlace) {
    struct Case {
        std::vector<float> trackX;
        std::vector<int> expected;  // indices into trackX
    };
    // Level horses do not keep their order, because a swap throws the displaced horse to wherever
    // the faster one stood. In {30, 50, 30, 50, 10, 50} horses 1, 3 and 5 swap into the first
    // three places, which leaves 0, 4, 2 behind them; horse 2 then swaps with 4, giving 0, 2, 4.
    // For {1, 1, 2} a stable sort would answer {2, 0, 1}, so it cannot replace the swaps.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, {5, 4, 3, 2, 1, 0}},
        {{6, 5, 4, 3, 2, 1}, {0, 1, 2, 3, 4, 5}},
        {{30, 50, 30, 50, 10, 50}, {1, 3, 5, 0, 2, 4}},
        {{7, 7, 7}, {0, 1, 2}},
        // The leader swapped into first place sends the first of two level horses behind the second.
        {{1, 1, 2}, {2, 1, 0}},
        {{-5, 0}, {1, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<engine::RefPtr<Horse>> held;
        std::vector<Horse*> field;
        for (float x : c.trackX) {
            held.emplace_back(Horse::horseWithName("h", 1, 100));
            held.back()->trackX = x;
            field.push_back(held.back().get());
        }
        const std::vector<Horse*> ranked = HorseRacingGameScene::rankByTrackX(field);
        ASSERT_EQ(ranked.size(), c.expected.size());
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            // Pointers are compared, since these horses all share one name.
            EXPECT_EQ(ranked[i], field[static_cast<std::size_t>(c.expected[i])]) << "place " << i;
        }
    }
    // Empties the shared pool so that nothing autoreleased here is carried into the next test.
    engine::AutoreleasePool::shared().drain();
}

TEST(HorseRace, RunsToTheLineAndReportsEachHorseOnceInTrackOrder) {
    HeldRace race;
    const SessionResult result =
        playSession([&race] { return race.keep(HorseRacingGameScene::createSceneHorseRace()); }, 7);
    EXPECT_EQ(result.code, ExitCode::HandedBack);
    // Asserted and not just expected, because the reports are indexed next.
    ASSERT_EQ(result.reports().size(), 3u) << result.log;
    EXPECT_EQ(result.reports()[0], "hideLoadingScene()");
    EXPECT_EQ(result.reports()[1], "finishHorseRacing(\"hello world\")");
    EXPECT_EQ(result.count("getHorses"), 1u);

    const std::vector<std::string> sent = raceResultNames(resultText(result));
    EXPECT_EQ(sent, race.namesInTrackOrder());
    // The set drops repeats, so the six names in it together with a sent size of 6 prove that no
    // horse is missing or told twice.
    const std::set<std::string> once(sent.begin(), sent.end());
    EXPECT_EQ(once, (std::set<std::string>{"Lightning", "Thunder", "Comet", "Shadow", "Blaze", "Breeze"}));
    EXPECT_EQ(sent.size(), 6u);
    // The pack's line passes the whole field before the track stops.
    for (const Horse* horse : race.layer->horses) EXPECT_TRUE(horse->finished) << horse->name;
    // The race ended because the horses finished, not because the track ran out; the stopped track
    // has a test of its own below.
    EXPECT_FALSE(race.layer->scrollStopped);
    EXPECT_EQ(race.layer->raceState, 2);
    // The cash marker rides in the user's row.
    const Horse* users = race.layer->cashMarkerHorse;
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->name, "Lightning");
    // Horse numbers start at 1 and the labels at 0, hence the minus one.
    EXPECT_FLOAT_EQ(race.layer->cashMarker->getPosition().y,
                    race.layer->nameLabels[static_cast<std::size_t>(users->number - 1)]->getPosition().y);
}

// The standings stay readable while places change: at no frame of the race
// does one name lie over another.
TEST(HorseRace, NoNameOfTheStandingsLiesOverAnother) {
    HeldRace race;
    // Counts the frames that were really checked. If the layer were never held, the observer would
    // return early each time and the test would pass without looking at anything.
    int framesLooked = 0;
    const auto box = [](const engine::Label* label) { return label->getBoundingBox(); };
    playSession([&race] { return race.keep(HorseRacingGameScene::createSceneHorseRace()); }, 7, defaultHostProfile(),
                60.0, [&](std::uint64_t frame) {
                    // The observer does nothing until the entry has built the layer.
                    if (!race.layer) return;
                    ++framesLooked;
                    const std::vector<engine::Label*>& names = race.layer->nameLabels;
                    // Starting j after i takes each pair once and never a label with itself; six
                    // names make 15 pairs a frame.
                    for (std::size_t i = 0; i < names.size(); ++i)
                        for (std::size_t j = i + 1; j < names.size(); ++j)
                            EXPECT_FALSE(box(names[i]).intersectsRect(box(names[j])))
                                << names[i]->getString() << " over " << names[j]->getString() << " at frame " << frame;
                });
    EXPECT_GT(framesLooked, 60);
}

TEST(HorseRace, ASecondRaceRunsTheSameHorsesAfreshWithoutAskingTheHostAgain) {
    // Declared outside the first session and kept through the second, so that the first race's
    // layer is still alive until it is let go on purpose at the end.
    HeldRace first;
    const SessionResult one =
        playSession([&first] { return first.keep(HorseRacingGameScene::createSceneHorseRace()); }, 3);
    const std::vector<Horse*> field = HorseRoster::getHorses();
    ASSERT_EQ(field.size(), 6u);
    // The coats are noted between the races, to be compared with what the same horses wear after
    // the second one.
    std::vector<int> coats;
    for (const Horse* horse : field) {
        EXPECT_TRUE(horse->finished);
        coats.push_back(horse->colourIndex);
    }

    HeldRace second;
    // Freshness has to be judged inside the entry, before a frame has moved anything: by the end
    // of the session the horses have run and are finished again. The flag carries the verdict out
    // of the lambda, and one stale horse is enough to turn it false.
    bool freshAtSetUp = true;
    const SessionResult two = playSession(
        [&] {
            engine::Scene* scene = second.keep(HorseRacingGameScene::createSceneHorseRace());
            for (const Horse* horse : second.layer->horses) {
                freshAtSetUp = freshAtSetUp && !horse->finished && horse->trackX == 30.0f && horse->body &&
                               horse->gameArea == second.layer.get();
            }
            return scene;
        },
        3);
    EXPECT_TRUE(freshAtSetUp) << "finished, trackX, body and scene are the new race's";
    EXPECT_EQ(two.count("getHorses"), 0u);
    // Compares pointers and order, so equal names on newly made horses would not pass.
    EXPECT_EQ(second.layer->horses, field);
    EXPECT_EQ(two.count("finishHorseRacing"), 1u);
    EXPECT_EQ(raceResultNames(resultText(two)).size(), 6u);
    for (std::size_t i = 0; i < field.size(); ++i) {
        EXPECT_EQ(field[i]->colourIndex, coats[i]);
        ASSERT_NE(field[i]->horseSprite, nullptr);
        // The sheet holds a row for each coat, so the top of the shown frame's rectangle tells
        // which coat the sprite wears.
        const engine::SpriteFrame* shown = field[i]->horseSprite->getSpriteFrame();
        ASSERT_NE(shown, nullptr) << field[i]->name;
        EXPECT_EQ(shown->getRect().origin.y, Horse::coatRowY(coats[i])) << field[i]->name << ": its own coat";
        EXPECT_TRUE(field[i]->finished);
    }
    // The first race's world going while the second's lives leaves the new bodies alone.
    first.layer.reset();
    // The horses belong to both races in turn, so taking down the older world must not clear a
    // body that the newer one has given them.
    for (const Horse* horse : field) EXPECT_NE(horse->body, nullptr) << horse->name;
}

TEST(HorseRace, FieldsOfOtherSizesRaceWhatTheyHaveUpToSix) {
    // Covers an empty field, short fields, exactly six, and eight, where Horse6 and Horse7 stay
    // out because the highlighted Horse0 is already among the first six.
    for (int count : {0, 1, 2, 4, 6, 8}) {
        const HostField field = hostField(count, {0});
        engine::RefPtr<HorseRacingGameScene> layer;
        const SessionResult result = playRaceOf(field, 5, layer);
        const std::size_t racing = std::min<std::size_t>(static_cast<std::size_t>(count), 6);
        EXPECT_EQ(result.code, ExitCode::HandedBack) << count;
        EXPECT_EQ(result.count("finishHorseRacing"), 1u) << count;
        EXPECT_EQ(result.count("finishRaceHorses"), 1u) << count;
        std::vector<std::string> sent = raceResultNames(resultText(result));
        // Sorted because this test asks who raced, not in what order. The expected names need no
        // sorting, as their single digits already rise.
        std::sort(sent.begin(), sent.end());
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < racing; ++i) expected.push_back("Horse" + std::to_string(i));
        EXPECT_EQ(sent, expected) << count << " horses";
        EXPECT_EQ(layer->nameLabels.size(), racing);
        EXPECT_EQ(layer->rankSlots.size(), racing);
        int rankTexts = 0;
        for (engine::Node* child : layer->getChildren()) {
            const auto* label = dynamic_cast<engine::Label*>(child);
            // A rank text is recognised by its shape, three characters led by a digit. The size is
            // checked before the first character is read, and the cast is needed because isdigit
            // is undefined for negative char values.
            if (label && label->getString().size() == 3 && std::isdigit(static_cast<unsigned char>(label->getString()[0]))) {
                ++rankTexts;
            }
        }
        EXPECT_EQ(rankTexts, static_cast<int>(racing)) << "one rank row a horse";
        if (count == 0) { EXPECT_EQ(result.frames, 0u) << "no horses end the race at once"; }
    }
    engine::AutoreleasePool::shared().drain();
}

TEST(HorseRace, TheUsersHorseAlwaysRacesAndTheHostsOrderStaysOtherwise) {
    struct Case {
        int fieldSize;
        std::vector<int> highlighted;  // indices in the field
        std::vector<int> racing;       // indices in the field, in race order
    };
    // The first six in the host's order race. If none of them is highlighted, the first
    // highlighted horse further back takes the sixth place: of 12 horses with 9 and 11
    // highlighted, 9 replaces 5 and 11 stays out. With 1 and 9 highlighted nothing changes, since
    // 1 races already. A field of four races whole.
    const Case cases[] = {
        {8, {}, {0, 1, 2, 3, 4, 5}},
        {8, {2}, {0, 1, 2, 3, 4, 5}},
        {8, {5}, {0, 1, 2, 3, 4, 5}},
        {8, {6}, {0, 1, 2, 3, 4, 6}},
        {12, {11}, {0, 1, 2, 3, 4, 11}},
        {12, {9, 11}, {0, 1, 2, 3, 4, 9}},
        {12, {1, 9}, {0, 1, 2, 3, 4, 5}},
        {4, {3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        const HostField field = hostField(c.fieldSize, c.highlighted);
        std::vector<Horse*> expected;
        for (int i : c.racing) expected.push_back(field.horses[static_cast<std::size_t>(i)]);
        EXPECT_EQ(HorseRacingGameScene::chooseRacers(field.horses), expected) << c.fieldSize << " horses";
    }

    // Played: the seventh horse, the user's, races with its sign and cash marker and is in the result.
    const HostField field = hostField(9, {6});
    engine::RefPtr<HorseRacingGameScene> layer;
    const SessionResult result = playRaceOf(field, 3, layer);
    EXPECT_EQ(result.code, ExitCode::HandedBack);
    const std::vector<std::string> sent = raceResultNames(resultText(result));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Horse6"), sent.end()) << resultText(result);
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "Horse5"), sent.end()) << resultText(result);
    EXPECT_EQ(layer->cashMarkerHorse, field.horses[6]);
    EXPECT_NE(layer->cashMarker, nullptr);
    engine::AutoreleasePool::shared().drain();
}

TEST(HorseRace, ATrackThatStopsWithHorsesShortOfTheLineStillEnds) {
    HeldRace race;
    const SessionResult result = playSession(
        [&race] {
            engine::Scene* scene = race.keep(HorseRacingGameScene::createSceneHorseRace());
            // Moved after the scene is built and before its first frame, so the whole race runs
            // with the line out of reach.
            race.layer->finishLineX = 1.0e6f;  // a map whose line the scroll never brings on screen
            return scene;
        },
        9);
    EXPECT_EQ(result.code, ExitCode::HandedBack);
    EXPECT_TRUE(race.layer->scrollStopped);
    EXPECT_EQ(result.count("finishHorseRacing"), 1u);
    // With the line out of reach, the order told to the host is still the order along the track.
    EXPECT_EQ(raceResultNames(resultText(result)), race.namesInTrackOrder());
    const double seconds = static_cast<double>(result.frames) / 60.0;
    // The lower bound shows that the race went on until the scroll was over; the upper one leaves
    // 1.2 seconds for the next rank update.
    EXPECT_GT(seconds, HorseRacingGameScene::ScrollSeconds);
    EXPECT_LT(seconds, HorseRacingGameScene::ScrollSeconds + 1.2) << "the first rank update after the stop ends it";
}

TEST(HorseRace, LeavingTwiceReportsOnce) {
    const SessionResult result = playSession(
        [] {
            engine::Scene* scene = HorseRacingGameScene::createSceneHorseRace();
            auto* layer = dynamic_cast<HorseRacingGameScene*>(scene->getChildren().front());
            // The second back() must find the race already reported, and so must a rank update
            // that comes after leaving. All three calls are made before the session has run a
            // frame of this scene.
            layer->back();
            layer->back();
            layer->handleRank();
            return scene;
        },
        1);
    EXPECT_EQ(result.count("finishHorseRacing"), 1u);
    EXPECT_EQ(result.count("finishRaceHorses"), 1u);
}

}  // namespace
