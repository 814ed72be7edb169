/*
 * Builds a scene that shows the engine's drawing features side by side: sprites, atlas frames,
 * nested transforms, text, a tile map, particles, a menu, a progress bar and a motion streak. The
 * entry point at the end derives one scale from the world's width, and the helpers use it to turn
 * positions and sizes on a 320-wide design grid into world units. Pictures are painted at run time
 * by the cairo routines, so no image files have to be supplied. The helpers attach their nodes to
 * the scene with explicit z orders, which decide what covers what. A helper that cannot get its
 * main pictures or its map returns early, and the remaining ones still run.
 */
#include "demo_scene.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "demo_pictures.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/motion_streak.h"
#include "engine/progress_timer.h"
#include "engine/log.h"
#include "engine/particle_presets.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/tile_map.h"

namespace demo {

namespace {

constexpr float DesignWidth = 320.0f;
constexpr std::uint32_t RandomSeed = 20260;

// Places things on the design grid, scaled to the world.
struct Layout {
    // World units per design unit: a world 640 wide gives 2, so design (160, 455) lands at (320,
    // 910). Height plays no part, so a world must be over 455 design units tall for the title to
    // be on screen.
    float scale;
    engine::Vec2 at(float x, float y) const { return engine::Vec2(x * scale, y * scale); }
    float size(float points) const { return points * scale; }
    // Textures need whole pixels, while the painter keeps the exact scale. At scale 1.17 a 40-unit
    // picture gets 47 pixels for a drawing 46.8 wide.
    int pixels(float points) const { return static_cast<int>(std::lround(points * scale)); }
    // A picture painted in design units at the world's resolution, so it is
    // shown one texture pixel a screen pixel: sharp, and the cheapest to draw.
    engine::Texture* paint(float width, float height, const std::function<void(cairo_t*)>& painter) const {
        // The scale is set before the painter runs, so line widths grow with the picture.
        // Capturing by reference is fine because paintTexture calls back before it returns. The
        // result is null when cairo fails.
        return paintTexture(pixels(width), pixels(height), [&](cairo_t* cr) {
            cairo_scale(cr, scale, scale);
            painter(cr);
        });
    }
};

engine::Label* addLabel(engine::Node* parent, const Layout& layout, const std::string& text, float fontSize,
                        engine::Vec2 designPosition, engine::Color3B colour = engine::Color3B::White) {
    // Takes design units for both font size and position, so callers must not scale them first. Z
    // order 5 puts the text in front of sprites, particles and menu.
    engine::Label* label = engine::Label::createWithSystemFont(text, "Helvetica", layout.size(fontSize));
    label->setPosition(layout.at(designPosition.x, designPosition.y));
    label->setColor(colour);
    parent->addChild(label, 5);
    return label;
}

// A shirt number: a label that turns and scales with its shirt.
void addNumber(engine::Sprite* shirt, const Layout& layout) {
    engine::Label* number = engine::Label::createWithSystemFont("7", "Helvetica-Bold", layout.size(14));
    // The position is in the shirt's own coordinates, not on the design grid: a content size of 80
    // x 80 puts the number at (40, 32).
    const engine::Size size = shirt->getContentSize();
    number->setPosition(size.width * 0.5f, size.height * 0.4f);
    shirt->addChild(number);
}

engine::Sprite* addSprite(engine::Node* parent, const Layout& layout, engine::Sprite* sprite, engine::Vec2 designPosition,
                          const std::string& caption) {
    sprite->setPosition(layout.at(designPosition.x, designPosition.y));
    parent->addChild(sprite, 2);
    // The caption hangs 30 design units below the sprite's position, so a sprite at y 390 is
    // labelled at 360. It is a child of the parent, not of the sprite, so turning or flipping the
    // sprite leaves the text upright.
    addLabel(parent, layout, caption, 10, designPosition - engine::Vec2(0, 30));
    return sprite;
}

// The sprite row: one picture shown plain, tinted, rotated and flipped, and
// two frames of an atlas, one stored upright and one turned a quarter.
void addSprites(engine::Node* root, const Layout& layout) {
    engine::Texture* shirt = layout.paint(40, 40, [](cairo_t* cr) { paintShirt(cr, 40, 40, 0.1, 0.2, 0.6); });
    // Tints multiply, so the tinted shirt starts white.
    engine::Texture* whiteShirt = layout.paint(40, 40, [](cairo_t* cr) { paintShirt(cr, 40, 40, 1, 1, 1); });
    engine::Texture* arrow = layout.paint(40, 28, [](cairo_t* cr) { paintArrow(cr, 40, 28); });
    // Checked before anything is added, so a failed picture drops the whole row, atlas and nested
    // group included, instead of leaving half of it.
    if (!shirt || !whiteShirt || !arrow) return;

    addNumber(addSprite(root, layout, engine::Sprite::createWithTexture(shirt), {35, 390}, "plain"), layout);
    addSprite(root, layout, engine::Sprite::createWithTexture(whiteShirt), {85, 390}, "tinted")
        ->setColor(engine::Color3B(230, 40, 40));
    // Shares its texture with the plain shirt; rotation belongs to the sprite, so the other one is
    // unaffected.
    engine::Sprite* rotated = addSprite(root, layout, engine::Sprite::createWithTexture(shirt), {135, 390}, "rotated");
    rotated->setRotation(30.0f);
    addNumber(rotated, layout);
    engine::Sprite* plainArrow = engine::Sprite::createWithTexture(arrow);
    // Sits 24 units above the flipped arrow, without a caption, to compare the two directions.
    plainArrow->setPosition(layout.at(185, 414));
    root->addChild(plainArrow, 2);
    addSprite(root, layout, engine::Sprite::createWithTexture(arrow), {185, 390}, "flipped")->setFlippedX(true);

    // The atlas: a flag upright on the left, the same flag turned clockwise on the right.
    const auto flagAtlas = [](cairo_t* cr) {
        paintFlag(cr, 32, 40);
        // Together the two calls send a flag point (x, y) to (72 - y, x), so the 32 x 40 flag
        // fills x 32 to 72 and y 0 to 32. The move has to come before the turn; the other way
        // round it would run along the turned axes.
        cairo_translate(cr, 32 + 40, 0);  // turn the second copy a quarter clockwise into 40 x 32
        cairo_rotate(cr, M_PI / 2);
        paintFlag(cr, 32, 40);
    };
    engine::Texture* atlas = layout.paint(72, 40, flagAtlas);
    if (!atlas) return;
    using engine::Rect;
    using engine::Size;
    // Rounded the same way as the atlas texture, so the frame edges follow its pixels: at scale 2
    // the frame is 64 x 80 in an atlas of 144 x 80.
    const float frameWidth = static_cast<float>(layout.pixels(32)), frameHeight = static_cast<float>(layout.pixels(40));
    const Size frameSize(frameWidth, frameHeight);
    engine::SpriteFrame* upright =
        engine::SpriteFrame::create(atlas, Rect(0, 0, frameWidth, frameHeight), false, {}, frameSize);
    // The rectangle keeps the flag's upright size, and the flag says it is stored turned. At scale
    // 2 it reads 64 x 80 from x 64, though the pixels it covers there are 80 wide and 64 high.
    // Shown properly, this sprite looks the same as the upright one.
    engine::SpriteFrame* turned =
        engine::SpriteFrame::create(atlas, Rect(frameWidth, 0, frameWidth, frameHeight), true, {}, frameSize);
    addSprite(root, layout, engine::Sprite::createWithSpriteFrame(upright), {240, 390}, "atlas");
    addSprite(root, layout, engine::Sprite::createWithSpriteFrame(turned), {285, 390}, "turned");

    // Nested transforms: a scaled, rotated holder whose child is placed from its corner.
    engine::Sprite* holder = engine::Sprite::createWithTexture(shirt);
    holder->setPosition(layout.at(270, 300));
    // Children inherit this scale and turn: the ball below, itself at 0.6, appears at 0.6 * 1.2 =
    // 0.72 of its painted size.
    holder->setScale(1.2f);
    holder->setRotation(-15.0f);
    root->addChild(holder, 2);
    addNumber(holder, layout);
    engine::Sprite* ball = engine::Sprite::createWithTexture(layout.paint(24, 16, [](cairo_t* cr) { paintBall(cr, 24, 16); }));
    ball->setScale(0.6f);
    ball->setPosition(engine::Vec2(0, 0));  // the holder's bottom-left corner
    holder->addChild(ball);
    addLabel(root, layout, "nested", 10, {270, 262});
}

// A band of ground tiles along the bottom, read from map text like a ".tmx" file.
void addTileMap(engine::Node* root, const Layout& layout) {
    // The process id in the name keeps two demos running at once from deleting each other's
    // tileset.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("footy-drawing-demo-" + std::to_string(getpid()));
    std::error_code ignored;
    // An error here needs no check of its own, because writing the PNG into a missing folder fails
    // and is logged.
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path tileset = folder / "ground.png";
    // Painted at one pixel a unit, unlike the other pictures; the finished map is scaled as a
    // whole instead.
    if (!paintPng(64, 16, paintGroundTiles, tileset.string())) {
        engine::log("demo: cannot write %s", tileset.c_str());
        return;
    }
    // These must agree with the width and height written out in the XML below.
    constexpr int Columns = 20, Rows = 3;
    std::string csv;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // Tile numbers start at 1, matching firstgid, so 1 is the light grass and 2 the dark.
            // The later tests overwrite this choice: the middle row is line throughout, and the
            // top row gets posts at columns 7 and 12.
            int tile = column % 2 == 0 ? 1 : 2;
            if (row == 1) tile = 3;                                        // the boundary line
            if (row == 0 && (column == 7 || column == 12)) tile = 4;       // goal posts
            // Commas separate values across row ends too; only the very last value goes without
            // one.
            csv += std::to_string(tile) + (row == Rows - 1 && column == Columns - 1 ? "" : ",");
        }
        csv += "\n";
    }
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="20" height="3" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="ground" tilewidth="16" tileheight="16">
  <image source="ground.png" width="64" height="16"/>
 </tileset>
 <layer name="ground" width="20" height="3">
  <data encoding="csv">
)" + csv + R"(</data>
 </layer>
</map>
)";
    // No ground.tmx is written. Its path tells the loader which folder the relative image name
    // "ground.png" belongs to, so the PNG has to exist until this call is done.
    engine::TileMap* map = engine::TileMap::createWithXml(xml, (folder / "ground.tmx").string());
    std::filesystem::remove_all(folder, ignored);  // the tileset is decoded and cached by now
    if (!map) return;
    // 20 tiles of 16 make 320, exactly the design width, so the layout's scale stretches the band
    // across the world. It is 48 units high, which leaves its caption at y 56 just above it.
    map->setScale(layout.scale);
    map->setPosition(0, 0);
    root->addChild(map, 1);
    addLabel(root, layout, "tile map", 10, {30, 56});
}

// The presets, adjusted to their spots the way scenes adjust them.
void addParticles(engine::Node* root, const Layout& layout) {
    struct Emitter {
        engine::ParticleConfig config;
        engine::Vec2 position;
        const char* caption;
    };
    // The presets are copied into local configs, so these changes do not reach other users of
    // them.
    engine::ParticleConfig galaxy = engine::particle_presets::Galaxy;
    galaxy.totalParticles = 120;
    galaxy.startSize = 18.0f;
    galaxy.startSizeVariance = 6.0f;
    galaxy.speed = 40.0f;
    engine::ParticleConfig smoke = engine::particle_presets::Smoke;
    // At 14 particles a second living about 2.5 s, some 35 are alive at once, which stays under
    // this limit of 50.
    smoke.totalParticles = 50;
    smoke.emissionRate = 14.0f;
    smoke.life = 2.5f;
    smoke.startSize = 24.0f;
    smoke.endSize = 40.0f;
    smoke.positionVariance = engine::Vec2(8.0f, 0.0f);
    engine::ParticleConfig rain = engine::particle_presets::Rain;
    // Spreads the drops 45 units to either side of x 265, from 220 to 310, inside the 320-wide
    // grid.
    rain.positionVariance = engine::Vec2(45.0f, 0.0f);
    rain.life = 0.7f;
    rain.emissionRate = 120.0f;
    for (const Emitter& emitter : {Emitter{galaxy, {60, 150}, "galaxy"}, Emitter{smoke, {160, 110}, "smoke"},
                                   Emitter{rain, {265, 165}, "rain"}}) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(emitter.config);
        system->setPosition(layout.at(emitter.position.x, emitter.position.y));
        // Sizes, speeds and spreads in the configs are in design units, so the system itself is
        // scaled and not its numbers.
        system->setScale(layout.scale);
        root->addChild(system, 3);
    }
    addLabel(root, layout, "galaxy", 10, {60, 100});
    addLabel(root, layout, "smoke", 10, {160, 96});
    addLabel(root, layout, "rain", 10, {265, 62});
}

// A menu of label items (one disabled) and a picture item, a progress bar
// filling up, and a ball circling with a trail.
void addWidgets(engine::Node* root, const Layout& layout) {
    engine::MenuItemLabel* kick =
        engine::MenuItemLabel::create(engine::Label::createWithSystemFont("Kick", "Helvetica", layout.size(16)));
    engine::MenuItemLabel* change = engine::MenuItemLabel::create(
        engine::Label::createWithSystemFont("Change Kick", "Helvetica", layout.size(16)));
    change->setEnabled(false);
    engine::Texture* button = layout.paint(32, 32, [](cairo_t* cr) {
        // Halves the units again, so the button is drawn in a 64 x 64 box. The ring reaches 28 + 4
        // / 2 = 30 from the centre at 32, which keeps it clear of the edge.
        cairo_scale(cr, 0.5, 0.5);
        cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        paintBall(cr, 64, 64);
    });
    engine::Sprite* normal = engine::Sprite::createWithTexture(button);
    engine::Sprite* pressed = engine::Sprite::createWithTexture(button);
    // Tints multiply, so the shared picture is darkened to 180 / 255, about 71 percent, without
    // painting a second one.
    pressed->setColor(engine::Color3B(180, 180, 180));
    engine::MenuItemSprite* ballButton = engine::MenuItemSprite::create(normal, pressed);
        kick->setPosition(layout.at(-90, 0));
    change->setPosition(layout.at(0, 0));
    ballButton->setPosition(layout.at(90, 0));
    engine::Menu* menu = engine::Menu::create(kick, change, ballButton);
    // Item positions are offsets from this point: the items at -90, 0 and 90 end up at design x
    // 45, 135 and 225.
    menu->setPosition(layout.at(135, 245));
    root->addChild(menu, 4);

    engine::Texture* barPicture = layout.paint(160, 14, [](cairo_t* cr) {
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 160, 0);
        cairo_pattern_add_color_stop_rgb(fill, 0, 0.9, 0.15, 0.1);
        cairo_pattern_add_color_stop_rgb(fill, 1, 0.2, 0.85, 0.2);
        cairo_rectangle(cr, 0, 0, 160, 14);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this only gives up ours.
        cairo_pattern_destroy(fill);
    });
    engine::LayerColor* barBack = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160), layout.size(164), layout.size(18));
    // A layer is placed by its bottom-left corner and the bar by its centre. The backing spans x
    // 18 to 182 and y 203 to 221, so its middle is (100, 212), the bar's position, with a border
    // of 2 units all round.
    barBack->setPosition(layout.at(18, 203));
    root->addChild(barBack, 4);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::createWithTexture(barPicture));
    // With the midpoint on the left edge and change along x only, the bar grows rightwards at full
    // height. It takes 3 seconds, so after 1.5 the left 80 of its 160 units show.
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPosition(layout.at(100, 212));
    bar->runAction(engine::ProgressFromTo::create(3.0f, 0.0f, 100.0f));
    root->addChild(bar, 5);
    addLabel(root, layout, "progress", 10, {100, 192});

    // The streak follows its own position; the ball rides on the same path.
    const engine::Vec2 centre = layout.at(282, 218);
    const float radiusX = layout.size(28), radiusY = layout.size(12);
    engine::MotionStreak* streak =
        engine::MotionStreak::create(0.5f, layout.size(2), layout.size(8), engine::Color3B(255, 230, 60), nullptr);
    // The starting point matches angle 0 of the orbit below, so neither the streak nor the ball
    // jumps on the first tick.
    streak->setPosition(centre + engine::Vec2(radiusX, 0));
    root->addChild(streak, 3);
    engine::Sprite* ball = engine::Sprite::createWithTexture(layout.paint(24, 16, [](cairo_t* cr) { paintBall(cr, 24, 16); }));
    ball->setPosition(streak->getPosition());
    root->addChild(ball, 4);
    // The running time is shared with the scheduled function, which goes on being called after
    // this function has returned.
    auto elapsed = std::make_shared<float>(0.0f);
    // The angle comes from the total time, so the path does not depend on the frame rate. At 3
    // radians a second a lap takes about 2.1 s, and the 0.5 s trail covers roughly a quarter of
    // it. The function keeps plain pointers, so the ball must live as long as the streak's
    // schedule runs.
    streak->schedule(
        [streak, ball, centre, radiusX, radiusY, elapsed](float dt) {
            *elapsed += dt;
            const float angle = *elapsed * 3.0f;
            const engine::Vec2 at = centre + engine::Vec2(std::cos(angle) * radiusX, std::sin(angle) * radiusY);
            streak->setPosition(at);
            ball->setPosition(at);
        },
        "orbit");
    addLabel(root, layout, "streak", 10, {282, 194});
}

// A box that draws nothing itself still shows what it holds.
void addTexts(engine::Node* root, const Layout& layout) {
    addLabel(root, layout, "footyplay drawing demo", 20, {160, 455});
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 110), layout.size(190), layout.size(44));
    panel->setPosition(layout.at(15, 280));
    root->addChild(panel, 4);
    engine::Label* bold = engine::Label::createWithSystemFont("Goal!", "Helvetica-Bold", layout.size(22));
    bold->setColor(engine::Color3B(255, 220, 40));
    // Measured from the panel's corner, not the scene's: with the panel at (15, 280) the text sits
    // at design (65, 302), halfway up the 44-unit panel. The panel is not scaled itself, so
    // offsets and font sizes still need the layout.
    bold->setPosition(layout.at(50, 22));
    panel->addChild(bold);
    engine::Label* lines = engine::Label::createWithSystemFont("two lines\nof text", "Arial", layout.size(11));
    lines->setPosition(layout.at(140, 22));
    panel->addChild(lines);
}

}  // namespace

engine::Scene* createScene(engine::Size worldSize) {
    // Seeded before anything is built, so that engine random draws, such as those behind the
    // particles, begin from the same state on every call.
    engine::seedRandom(RandomSeed);
    const Layout layout{worldSize.width / DesignWidth};
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // Lies behind everything else, as the nodes added to the scene by the helpers use z orders 1
    // to 5. The order of the calls below therefore only settles overlaps between nodes of equal z
    // order.
    scene->addChild(engine::LayerColor::create(engine::Color4B(28, 92, 48, 255)), -10);
    addTileMap(scene, layout);
    addSprites(scene, layout);
    addTexts(scene, layout);
    addParticles(scene, layout);
    addWidgets(scene, layout);
    return scene;
}

}  // namespace demo
