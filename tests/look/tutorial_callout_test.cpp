// A tutorial shows its instruction on screen. Every entry point of the
// launch table is played for a second and a half, untouched, with seed 7, in
// tutorial mode and out of it, on every phone shape, and both frames are
// drawn by the software renderer: where the scene hands the host a tutorial
// text, the scene's own box holds that text, inside the window, in letters
// as large as the result banner's and at least 4.5 times brighter than its
// backing, and the frame there differs from the frame without the tutorial.
// Where there is no text, there is no box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch_table.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "framework/game_area_2d.h"
#include "match/tutorial_callout.h"
#include "player/play_session.h"

#include "entry_play.h"

namespace {

constexpr std::uint32_t Seed = 7;
constexpr std::uint64_t LookedAtFrame = 90;

float luminance(engine::Color4B c) {
    auto linear = [](std::uint8_t channel) {
        const float v = static_cast<float>(channel) / 255.0f;
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// What one run showed at the frame looked at.
struct Seen {
    bool instructionToHost = false;
    std::optional<engine::Rect> box;  // the callout, window points
    std::string text;                 // its words, one space between them
    float fontSize = 0.0f;
    float bannerSize = 0.0f;          // the result banner's text size on this window
    engine::Color4B textColour;
    engine::Color4B backing;          // a pixel of the box just inside its edge
    std::vector<std::uint8_t> rgba;
};

struct CalloutCase {
    std::string entry;
    engine::Size window;
    std::string name() const { return entry + "_" + shapeName(window); }
};

std::vector<CalloutCase> calloutCases() {
    std::vector<CalloutCase> cases;
    for (const EntryPoint& entry : entryPoints())
        for (const engine::Size window : PhoneShapes) cases.push_back({std::string(entry.name), window});
    return cases;
}

std::string joinedWords(const std::string& text) {
    std::istringstream words(text);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

class TutorialCallout : public ::testing::TestWithParam<CalloutCase> {
protected:
    OnTheDemoPack pack_;

    Seen play(bool tutorial) {
        const EntryPoint* entry = findEntryPoint(GetParam().entry);
        EXPECT_NE(entry, nullptr);
        Seen seen;
        if (!entry) return seen;
        const engine::Size window = GetParam().window;
        SessionSettings s;
        s.windowSize = window;
        s.seed = Seed;
        s.maxSeconds = static_cast<double>(LookedAtFrame) / 60.0;
        s.profile.answers["getIsTutorial"] = tutorial;
        std::unique_ptr<engine::OffscreenSurface> surface =
            engine::OffscreenSurface::create(static_cast<int>(window.width), static_cast<int>(window.height));
        s.afterFrame = [&](std::uint64_t frame) {
            if (frame != LookedAtFrame) return;
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            ASSERT_NE(scene, nullptr);
            engine::Director::getInstance()->drawRunningScene(surface->renderer());
            seen.rgba = surface->readPixels();
            engine::Node* box = scene->findDescendantByName(tutorial_callout::NodeName);
            if (!box || !box->isVisible()) return;
            const engine::Vec2 a = box->convertToWorldSpace(engine::Vec2());
            const engine::Vec2 b = box->convertToWorldSpace(
                engine::Vec2(box->getContentSize().width, box->getContentSize().height));
            seen.box = engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
            for (engine::Node* child : box->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) {
                    seen.text = joinedWords(label->getString());
                    seen.fontSize = label->getSystemFontSize();
                    seen.textColour = engine::Color4B(label->getColor().r, label->getColor().g, label->getColor().b, 255);
                }
            }
            const float diagonal = std::hypot(window.width, window.height) / GameArea2D::DesignDiagonal;
            seen.bannerSize = 20.0f * diagonal;
            // Just inside the yellow edge, clear of the text.
            const float inset = std::max(4.0f, 0.2f * seen.fontSize);
            seen.backing = surface->pixelAt(static_cast<int>(a.x + inset), static_cast<int>(window.height - b.y + inset));
        };
        std::ostringstream hostLog;
        playEntryPoint(*entry, std::move(s), hostLog);
        const std::string log = hostLog.str();
        seen.instructionToHost = log.find("\"call\":\"displayInstruction\"") != std::string::npos;
        if (seen.instructionToHost) {
            // The text the host was handed: the first argument.
            const std::string key = "\"call\":\"displayInstruction\",\"args\":[\"";
            const std::size_t at = log.find(key) + key.size();
            const std::string handed = log.substr(at, log.find('"', at) - at);
            EXPECT_EQ(seen.text, joinedWords(handed)) << "the box holds the host's text";
        }
        return seen;
    }
};

TEST_P(TutorialCallout, ATutorialShowsItsTextInAReadableBoxInsideTheWindow) {
    const Seen without = play(false);
    EXPECT_FALSE(without.box) << "no box outside a tutorial";
    const Seen with = play(true);
    if (!with.instructionToHost) {
        EXPECT_FALSE(with.box) << "no text, no box";
        return;
    }
    ASSERT_TRUE(with.box) << "the scene hands the host a text but draws none";
    const engine::Size window = GetParam().window;
    const engine::Rect box = *with.box;
    EXPECT_GE(box.getMinX(), -0.5f);
    EXPECT_GE(box.getMinY(), -0.5f);
    EXPECT_LE(box.getMaxX(), window.width + 0.5f);
    EXPECT_LE(box.getMaxY(), window.height + 0.5f);
    EXPECT_GE(with.fontSize, with.bannerSize - 0.01f) << "as large as the result banner's text";
    const float contrast =
        (luminance(with.textColour) + 0.05f) / (luminance(with.backing) + 0.05f);
    EXPECT_GE(contrast, 4.5f) << "text against its backing";

    // The box is there on screen: most of its pixels differ from the same
    // frame without the tutorial.
    ASSERT_EQ(with.rgba.size(), without.rgba.size());
    ASSERT_FALSE(with.rgba.empty());
    const int width = static_cast<int>(window.width), height = static_cast<int>(window.height);
    int inside = 0, changed = 0;
    for (int y = std::max(0, static_cast<int>(height - box.getMaxY())); y < std::min(height, static_cast<int>(height - box.getMinY())); ++y) {
        for (int x = std::max(0, static_cast<int>(box.getMinX())); x < std::min(width, static_cast<int>(box.getMaxX())); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            ++inside;
            if (!std::equal(&with.rgba[i], &with.rgba[i] + 3, &without.rgba[i])) ++changed;
        }
    }
    EXPECT_GT(changed * 2, inside) << changed << " of " << inside << " pixels changed";
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPointAndShape, TutorialCallout, ::testing::ValuesIn(calloutCases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
