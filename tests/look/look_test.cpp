// What the player sees: every entry point of the launch table, on every
// phone shape (PhoneShapes) and through both renderers (the desktop's
// software one and the phone's GL ES one), plays its demo script from the
// pack (a scene without one runs by itself), with the host profile the demo
// names, if any, and seed 7; every half second of it is drawn offscreen and
// measured. The frames a quarter in, half way and at the end go into the build tree (tests/look/ENTRY_WxH_RENDERER-
// quarter.png, -middle.png, -end.png) for a person to look at.
//
// The measures, each simple and each aimed at a fault seen before:
// - Seams: no row or column with a run of near-black pixels across half the
//   window or more. Catches tiles drawn with gaps between them (a grid of
//   black lines) and a background that does not reach the window's edge (a
//   black band).
// - Bands: no strip of flat white rows along the top or bottom edge, a
//   hundredth of the height or more. Catches the white background showing
//   where the crowd strip stops short of a taller window's top.
// - Inside: every label and menu item shown lies inside the window. Catches
//   a button hanging off the edge and a caption scaled past its bar.
// - Contrast: every label shown stands out from what lies right round its
//   glyphs: the contrast ratio between the text's colour and the mean of the
//   pixels just outside the glyphs is at least 3 (the least that large text
//   needs to be read). Catches white text over white lines, a dark name on a
//   dark panel. Labels that overlap another label are left out.
// The demo plays to its end on every shape: the scene hands the screen
// back, never the script running out before it does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch_table.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/menu_item.h"
#include "engine/offscreen.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "player/host_profile.h"
#include "player/input_script.h"
#include "player/play_session.h"

#include "entry_play.h"

namespace {

constexpr std::uint32_t Seed = 7;
constexpr std::uint64_t MeasureEvery = 30;
constexpr float MinimumContrast = 3.0f;
// A channel this dark or darker is as good as black.
constexpr int NearBlack = 16;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    bool nearBlack(int x, int y) const {
        const std::uint8_t* p = at(x, y);
        return p[0] <= NearBlack && p[1] <= NearBlack && p[2] <= NearBlack;
    }
};

float linear(float channel) {
    const float c = channel / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(float r, float g, float b) {
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

float contrastRatio(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// The longest run of near-black pixels along each row and each column, as
// long as half the window or more.
std::vector<std::string> seams(const Frame& frame) {
    std::vector<std::string> found;
    auto longestRun = [&](int count, auto nearBlackAt) {
        int longest = 0, run = 0;
        for (int i = 0; i < count; ++i) {
            run = nearBlackAt(i) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    for (int y = 0; y < frame.height; ++y) {
        const int run = longestRun(frame.width, [&](int x) { return frame.nearBlack(x, y); });
        if (2 * run >= frame.width) found.push_back("row " + std::to_string(y) + ": " + std::to_string(run) + " px");
    }
    for (int x = 0; x < frame.width; ++x) {
        const int run = longestRun(frame.height, [&](int y) { return frame.nearBlack(x, y); });
        if (2 * run >= frame.height) found.push_back("column " + std::to_string(x) + ": " + std::to_string(run) + " px");
    }
    return found;
}

// A strip of whole rows of flat white along the top or the bottom edge, a
// hundredth of the height or more: the white background left showing where
// the pictures over it stop short of a taller window's edge.
std::vector<std::string> flatBands(const Frame& frame) {
    auto whiteRow = [&](int y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* p = frame.at(x, y);
            if (p[0] < 250 || p[1] < 250 || p[2] < 250) return false;
        }
        return true;
    };
    int top = 0, bottom = 0;
    while (top < frame.height && whiteRow(top)) ++top;
    while (bottom < frame.height - top && whiteRow(frame.height - 1 - bottom)) ++bottom;
    std::vector<std::string> found;
    if (100 * top >= frame.height) found.push_back("the top " + std::to_string(top) + " rows");
    if (100 * bottom >= frame.height) found.push_back("the bottom " + std::to_string(bottom) + " rows");
    return found;
}

bool shown(const engine::Node* node) {
    if (node->getOpacity() == 0) return false;
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The node's content in window points.
engine::Rect windowRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                      engine::Vec2(size.width, size.height)}) {
        const engine::Vec2 p = node->convertToWorldSpace(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

void collect(engine::Node* node, std::vector<engine::Label*>& labels, std::vector<engine::MenuItem*>& items) {
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getTexture() && shown(label)) {
        labels.push_back(label);
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && shown(item)) items.push_back(item);
    for (engine::Node* child : node->getChildren()) collect(child, labels, items);
}

std::string describe(const engine::Node* node) {
    std::ostringstream out;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out << "label \"" << label->getString() << "\"";
    else out << "item \"" << node->getName() << "\"";
    const engine::Rect r = windowRect(node);
    out << " at " << r.origin.x << "," << r.origin.y << " size " << r.size.width << "x" << r.size.height;
    return out.str();
}

std::vector<std::string> outsideTheWindow(const std::vector<engine::Label*>& labels,
                                          const std::vector<engine::MenuItem*>& items, engine::Size window) {
    constexpr float Slack = 1.0f;
    std::vector<std::string> found;
    auto check = [&](const engine::Node* node) {
        const engine::Rect r = windowRect(node);
        if (r.size.width <= 0.0f || r.size.height <= 0.0f) return;
        if (r.getMinX() < -Slack || r.getMinY() < -Slack || r.getMaxX() > window.width + Slack ||
            r.getMaxY() > window.height + Slack) {
            found.push_back(describe(node));
        }
    };
    for (const engine::Label* label : labels) check(label);
    for (const engine::MenuItem* item : items) check(item);
    return found;
}

// The label's glyph coverage (0..255) under a window pixel.
int coverageAt(const engine::Label& label, int x, int y, int frameHeight) {
    const engine::Vec2 local =
        label.convertToNodeSpace(engine::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(frameHeight - y) - 0.5f));
    const engine::Texture& texture = *label.getTexture();
    const int tx = static_cast<int>(std::floor(local.x));
    const int ty = static_cast<int>(std::floor(static_cast<float>(texture.height()) - local.y));
    if (tx < 0 || ty < 0 || tx >= texture.width() || ty >= texture.height()) return 0;
    return texture.pixels()[(static_cast<std::size_t>(ty) * texture.width() + tx) * 4 + 3];
}

// The contrast ratio between the text's colour and the mean luminance of
// the pixels right round its glyphs; 0 when too little of the text shows to
// tell. The renderer may land a picture up to a pixel from where its
// transform puts it, so the glyphs' solid pixels are taken a pixel inside
// their solid part, and the ring round them starts a pixel beyond any ink:
// it is the first pixel outside the glyphs grown by one.
float textContrast(const engine::Label& label, const Frame& frame) {
    constexpr int Margin = 3;
    const engine::Rect r = windowRect(&label);
    const int left = std::max(0, static_cast<int>(r.getMinX()) - Margin);
    const int right = std::min(frame.width - 1, static_cast<int>(r.getMaxX()) + Margin);
    const int top = std::max(0, frame.height - static_cast<int>(r.getMaxY()) - Margin);
    const int bottom = std::min(frame.height - 1, frame.height - static_cast<int>(r.getMinY()) + Margin);
    if (left > right || top > bottom) return 0.0f;
    const int w = right - left + 1, h = bottom - top + 1;
    std::vector<int> coverage(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) coverage[y * w + x] = coverageAt(label, left + x, top + y, frame.height);
    // Whether every pixel within `reach` of (x, y) passes, or any does.
    auto every = [&](int x, int y, int reach, auto test) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (!test(nx >= 0 && ny >= 0 && nx < w && ny < h ? coverage[ny * w + nx] : 0)) return false;
            }
        return true;
    };
    const auto solid = [](int c) { return c >= 230; };
    const auto bare = [](int c) { return c <= 10; };

    double coreR = 0, coreG = 0, coreB = 0, ringLuminance = 0;
    int cores = 0, rings = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = frame.at(left + x, top + y);
            if (every(x, y, 1, solid)) {
                coreR += p[0], coreG += p[1], coreB += p[2];
                ++cores;
            } else if (every(x, y, 1, bare) && !every(x, y, 2, bare)) {
                ringLuminance += luminance(p[0], p[1], p[2]);
                ++rings;
            }
        }
    }
    if (cores < 20 || rings < 20) return 0.0f;
    const float text = luminance(static_cast<float>(coreR / cores), static_cast<float>(coreG / cores),
                                 static_cast<float>(coreB / cores));
    return contrastRatio(text, static_cast<float>(ringLuminance / rings));
}

// The desktop's software renderer and the phone's GL ES one.
struct Renderer {
    const char* name;
    std::unique_ptr<engine::OffscreenSurface> (*create)(int width, int height);
};
const Renderer Renderers[] = {{"Software", &engine::OffscreenSurface::create},
                              {"Gles", &engine::createGlesOffscreenSurface}};

struct LookCase {
    std::string entry;
    engine::Size window;
    Renderer renderer;
    std::string name() const { return entry + "_" + shapeName(window) + "_" + renderer.name; }
    // The picture kept of the run at `moment`, in the folder look/.
    std::string pictureName(const std::string& moment) const { return name() + "-" + moment + ".png"; }
};

std::vector<LookCase> lookCases() {
    std::vector<LookCase> cases;
    for (const EntryPoint& entry : entryPoints()) {
        for (const engine::Size window : PhoneShapes) {
            for (const Renderer& renderer : Renderers) cases.push_back({std::string(entry.name), window, renderer});
        }
    }
    return cases;
}

class Look : public ::testing::TestWithParam<LookCase> {
protected:
    OnTheDemoPack pack_;
    std::unique_ptr<engine::OffscreenSurface> surface_;

    SessionSettings settings() const {
        SessionSettings s;
        s.windowSize = GetParam().window;
        s.seed = Seed;
        s.maxSeconds = 120.0;
        const std::string demo =
            engine::FileUtils::shared().fullPathForFilename("demo/" + GetParam().entry + ".input");
        if (!demo.empty()) {
            ParsedScript script = readInputScript(demo);
            EXPECT_TRUE(script.script) << script.error;
            if (script.script) s.script = std::move(script.script);
        }
        // The host the demo is written for (the arcade's), if it names one.
        const EntryPoint* entry = findEntryPoint(GetParam().entry);
        if (entry && !entry->demo.hostProfile.empty()) {
            const std::string profile =
                engine::FileUtils::shared().fullPathForFilename("demo/" + std::string(entry->demo.hostProfile));
            const std::optional<std::string> problem = readHostProfile(profile, s.profile);
            EXPECT_FALSE(problem) << *problem;
        }
        return s;
    }

    // Plays the entry once; `afterFrame` sees every frame.
    std::uint64_t play(std::function<void(std::uint64_t)> afterFrame) {
        const EntryPoint* entry = findEntryPoint(GetParam().entry);
        EXPECT_NE(entry, nullptr);
        if (!entry) return 0;
        SessionSettings s = settings();
        std::uint64_t frames = 0;
        s.afterFrame = [&frames, afterFrame = std::move(afterFrame)](std::uint64_t frame) {
            frames = frame;
            if (afterFrame) afterFrame(frame);
        };
        std::ostringstream hostLog;
        const ExitCode end = playEntryPoint(*entry, std::move(s), hostLog);
        EXPECT_EQ(end, ExitCode::HandedBack) << "the demo plays to its end";
        return frames;
    }

    // Draws the running scene and measures it; a picture is kept under the
    // name of the moment, if it has one.
    void look(std::uint64_t frameNumber, const std::string& moment) {
        const engine::Size window = GetParam().window;
        // One surface a run: a GL ES one is slow to make.
        if (!surface_) {
            surface_ = GetParam().renderer.create(static_cast<int>(window.width), static_cast<int>(window.height));
        }
        ASSERT_NE(surface_, nullptr);
        engine::OffscreenSurface* surface = surface_.get();
        engine::Director* director = engine::Director::getInstance();
        ASSERT_NE(director->getRunningScene(), nullptr);
        director->drawRunningScene(surface->renderer());
        if (!moment.empty()) {
            std::filesystem::create_directories("look");
            surface->savePng("look/" + GetParam().pictureName(moment));
        }
        const Frame frame{surface->width(), surface->height(), surface->readPixels()};
        ASSERT_FALSE(frame.rgba.empty());

        SCOPED_TRACE("frame " + std::to_string(frameNumber) + (moment.empty() ? "" : " (" + moment + ")"));
        for (const std::string& seam : seams(frame)) ADD_FAILURE() << "a line of near-black pixels: " << seam;
        for (const std::string& band : flatBands(frame)) ADD_FAILURE() << "a flat white band: " << band;
        std::vector<engine::Label*> labels;
        std::vector<engine::MenuItem*> items;
        collect(director->getRunningScene(), labels, items);
        for (const std::string& out : outsideTheWindow(labels, items, window))
            ADD_FAILURE() << "outside the window: " << out;
        for (const engine::Label* label : labels) {
            // Text sliding over other text (the race's names changing rows) is left out.
            const bool overlaps = std::any_of(labels.begin(), labels.end(), [&](const engine::Label* other) {
                return other != label && windowRect(other).intersectsRect(windowRect(label));
            });
            if (overlaps) continue;
            const float contrast = textContrast(*label, frame);
            if (contrast == 0.0f) continue;
            EXPECT_GE(contrast, MinimumContrast) << describe(label);
        }
    }
};

TEST_P(Look, FramesOfTheDemoShowNoSeamsNothingCutOffAndReadableText) {
    const std::uint64_t frames = play(nullptr);
    ASSERT_GT(frames, 0u);
    // Every half second is measured; a quarter in, half way and the last
    // frame (the result) are kept as pictures.
    play([&](std::uint64_t frame) {
        if (frame == frames / 4) look(frame, "quarter");
        else if (frame == frames / 2) look(frame, "middle");
        else if (frame == frames) look(frame, "end");
        else if (frame % MeasureEvery == 0) look(frame, "");
    });
}

// The testing guide names the kept pictures as they are written.
TEST(LookPictures, AreNamedInTheTestingGuideAsTheyAreWritten) {
    std::ifstream in(std::filesystem::path(FOOTY_SOURCE_DIR) / "docs" / "testing.md");
    const std::string guide((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Renderer& renderer : Renderers) {
        EXPECT_NE(guide.find("`" + std::string(renderer.name) + "`"), std::string::npos) << renderer.name;
    }
    const LookCase example{"goTackle", engine::Size(640, 960), Renderers[1]};
    EXPECT_NE(guide.find("`" + example.pictureName("end") + "`"), std::string::npos) << example.pictureName("end");
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, Look, ::testing::ValuesIn(lookCases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
