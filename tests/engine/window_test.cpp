// Needs a display: skipped headless; CTest runs it again under xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "engine/director.h"
#include "engine/display.h"
#include "engine/layer.h"
#include "engine/texture_cache.h"
#include "engine/touch_listener.h"
#include "engine/window.h"

namespace drawing_test {
namespace {

using engine::Vec2;

struct SeenTouch {
    engine::TouchPhase phase;
    int id;
    Vec2 location;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is left out, but TearDown still runs,
        // then with an empty window_.
        if (!engine::hasDisplay()) GTEST_SKIP() << "no display";
        director_->reset();
        director_->setWindowSize(engine::Size(32, 48));  // two pixels a point on 64 x 96
        window_ = engine::Window::create("window test", 64, 96);
        ASSERT_NE(window_, nullptr);
        director_->setRenderer(&window_->renderer());
    }
    // The renderer belongs to window_, so the director drops its scene and the renderer, and the
    // pool is emptied, before the window is destroyed.
    void TearDown() override {
        director_->reset();
        director_->setRenderer(nullptr);
        engine::AutoreleasePool::shared().drain();
        window_.reset();
    }

    engine::Director* director_ = engine::Director::getInstance();
    std::unique_ptr<engine::Window> window_;
};

// SDL_PushEvent returns 1 once the event is queued, 0 if a filter drops it and a negative number
// on error. A failed ASSERT leaves only this helper; the calling test carries on.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y growing downwards, unlike
// the mouse's whole coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST_F(WindowTest, DrawsTheSceneAndCapturesTheFrame) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Red, 16, 24));  // the bottom-left quarter
    director_->runWithScene(scene);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("window-test-" + std::to_string(getpid()) + ".png");
    // The request has to come before runFrame, which draws the frame to be saved.
    window_->captureNextFrame(path.string());
    director_->runFrame(0.0f);

    engine::Texture* captured = engine::TextureCache::shared().addImage(path.string());
    ASSERT_NE(captured, nullptr);
    ASSERT_EQ(captured->width(), 64);
    ASSERT_EQ(captured->height(), 96);
    // Rows run from the top, 64 pixels of four bytes each: pixel (4, 92) starts at byte (92 * 64 +
    // 4) * 4 = 23568.
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &captured->pixels()[(static_cast<std::size_t>(y) * 64 + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    };
    // The 16 x 24 point layer covers 32 x 48 pixels: columns 0 to 31, rows 48 to 95. The last
    // three samples sit close around its top right corner, so a wrong scale or a flipped y shows
    // up.
    EXPECT_TRUE(colourNear(pixel(4, 92), Red));
    EXPECT_TRUE(colourNear(pixel(30, 50), Red));
    EXPECT_TRUE(colourNear(pixel(34, 50), Black));
    EXPECT_TRUE(colourNear(pixel(30, 46), Black));
    engine::TextureCache::shared().removeAll();
    std::filesystem::remove(path);
}

// Mouse presses and finger touches reach the scene's touch listeners in world
// points; made-up mouse events from touch screens are not counted twice.
TEST_F(WindowTest, TurnsMouseAndFingerEventsIntoTouches) {
    engine::Scene* scene = engine::Scene::create();
    director_->runWithScene(scene);
    director_->runFrame(0.0f);
    std::vector<SeenTouch> seen;
    engine::TouchListener* listener = engine::TouchListener::create();
    // The returned lambda outlives this call, so it copies phase; seen is held by reference and
    // must outlive the listener's calls.
    const auto record = [&seen](engine::TouchPhase phase) {
        return [&seen, phase](engine::Touch* touch) { seen.push_back({phase, touch->getId(), touch->getLocation()}); };
    };
    listener->onTouchBegan = [&](engine::Touch* touch) {
        record(engine::TouchPhase::Began)(touch);
        return true;
    };
    listener->onTouchMoved = record(engine::TouchPhase::Moved);
    listener->onTouchEnded = record(engine::TouchPhase::Ended);
    director_->getTouchDispatcher().addListener(listener, scene);

    // Pumping first moves pending system events into SDL's queue, where the flush can remove them
    // before the test's own are pushed.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window manager sent on opening
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 8, 88));
    push(mouseMotion(32, 48));
    SDL_Event fromTouch = mouseMotion(1, 1);
    // SDL puts this id on mouse events it makes from touches. Were this one counted, seen would
    // hold six entries instead of five.
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    push(fromTouch);
    push(mouseButton(SDL_MOUSEBUTTONUP, 60, 12));
    EXPECT_TRUE(window_->pollEvents());
    director_->runFrame(0.0f);

    push(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    push(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_TRUE(window_->pollEvents());
    director_->runFrame(0.0f);

    ASSERT_EQ(seen.size(), 5u);
    // Pixels halve into points and y is turned to grow upwards: the press at (8, 88) gives 8 / 2 =
    // 4 and (96 - 88) / 2 = 4. The finger at (0.25, 0.75) gives 0.25 * 32 = 8 and (1 - 0.75) * 48
    // = 12. Its id comes from seen[3], so the loop checks that down and up agree.
    const SeenTouch expected[] = {{engine::TouchPhase::Began, 0, {4, 4}},
                                  {engine::TouchPhase::Moved, 0, {16, 24}},
                                  {engine::TouchPhase::Ended, 0, {30, 42}},
                                  {engine::TouchPhase::Began, seen[3].id, {8, 12}},
                                  {engine::TouchPhase::Ended, seen[3].id, {16, 24}}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
        EXPECT_EQ(seen[i].id, expected[i].id) << i;
        EXPECT_NEAR(seen[i].location.x, expected[i].location.x, 0.01f) << i;
        EXPECT_NEAR(seen[i].location.y, expected[i].location.y, 0.01f) << i;
    }
    EXPECT_NE(seen[3].id, 0) << "fingers never share the mouse's id";
    EXPECT_FALSE(window_->isQuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window_->pollEvents());
    EXPECT_TRUE(window_->isQuitRequested());
}

// A plain TEST, because WindowTest skips itself in just the case needed here.
TEST(WindowWithoutDisplay, IsNotOpened) {
    if (engine::hasDisplay()) GTEST_SKIP() << "a display is there";
    EXPECT_EQ(engine::Window::create("nothing", 64, 64), nullptr);
}

}  // namespace
}  // namespace drawing_test
