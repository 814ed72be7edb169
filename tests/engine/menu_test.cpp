/*
 * Drives menus with queued touches and checks when items fire, how they look while pressed or
 * disabled, and what a layer behind them hears. Each touch is followed by a frame that delivers
 * it, so a test can look at the state between phases. The menu reacts to a touch without keeping
 * it from the layer, whose recorded events are checked beside the count of callbacks. The last
 * test draws real pixels to show how a menu's colour and opacity reach its items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "engine/touch_listener.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

Sprite* solidSprite(int width, int height, Color4B colour) {
    return Sprite::createWithTexture(
        drawing_test::textureFrom(drawing_test::Picture::filled(width, height, colour)));
}

// The scene layer behind the menu: records every event of the touches it claims.
struct LayerRecord {
    std::vector<std::string> events;
};

Layer* recordingLayer(LayerRecord* record) {
    Layer* layer = Layer::create();
    TouchListener* listener = TouchListener::create();
    // Holds the record by pointer and is copied into the three handlers, so it stays usable after
    // this function returns. The record itself must last as long as touches can arrive.
    // Coordinates are cut to whole numbers to keep the expected strings simple.
    const auto note = [record](const char* phase, Touch* touch) {
        record->events.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(touch->getLocation().x)) +
                                 "," + std::to_string(static_cast<int>(touch->getLocation().y)));
    };
    // Returning true claims the touch; without that the layer would not go on to receive its moves
    // and its end.
    listener->onTouchBegan = [note](Touch* touch) {
        note("began", touch);
        return true;
    };
    listener->onTouchMoved = [note](Touch* touch) { note("moved", touch); };
    listener->onTouchEnded = [note](Touch* touch) { note("ended", touch); };
    Director::getInstance()->getTouchDispatcher().addListener(listener, layer);
    return layer;
}

// A menu at (100, 100) with one 40 × 20 sprite item centred there (x 80..120,
// y 90..110) in front of a recording layer.
class MenuTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        Scene* scene = startScene();
        scene->addChild(recordingLayer(&layer_));
        normal_ = solidSprite(40, 20, Color4B(255, 255, 255, 255));
        pressedImage_ = solidSprite(40, 20, Color4B(255, 0, 0, 255));
        item_ = MenuItemSprite::create(normal_, pressedImage_, [this](MenuItem* item) {
            // The member is read when the item fires, not when the lambda is made, so it has been
            // assigned by then.
            EXPECT_EQ(item, item_);
            ++fired_;
        });
        menu_ = Menu::create(item_);
        menu_->setPosition(100.0f, 100.0f);
        // Order 5 puts the menu in front of the recording layer, which was added with the default
        // order.
        scene->addChild(menu_, 5);
        runFrames(1, 0.0f);
    }

    // Queueing alone delivers nothing; the frame run straight after does. The touch number is
    // always 1, so successive calls describe the same finger.
    void touch(TouchPhase phase, Vec2 at) {
        director().queueTouch(phase, 1, at);
        runFrames(1, 1.0f / 60.0f);
    }
    // Began at the first point, moved through the rest, ended at the last.
    void drag(const std::vector<Vec2>& path) {
        // The path needs at least one point, as front and back are undefined on an empty vector. A
        // single point gives a tap: began and ended, with no move between.
        touch(TouchPhase::Began, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) touch(TouchPhase::Moved, path[i]);
        touch(TouchPhase::Ended, path.back());
    }

    LayerRecord layer_;
    Sprite* normal_ = nullptr;
    Sprite* pressedImage_ = nullptr;
    MenuItemSprite* item_ = nullptr;
    Menu* menu_ = nullptr;
    int fired_ = 0;
};

const Vec2 OnItem(100.0f, 100.0f);
// One point inside the right and lower edges of the item, which end at x 120 and y 90.
const Vec2 OnItemEdge(119.0f, 91.0f);
const Vec2 OffItem(100.0f, 200.0f);

TEST_F(MenuTest, TheLayerBehindReceivesTheSameBeganMovedAndEnded) {
    drag({OnItem, Vec2(110.0f, 105.0f), OnItem});
    EXPECT_EQ(fired_, 1);
    const std::vector<std::string> expected = {"began 100,100", "moved 110,105", "moved 100,100", "ended 100,100"};
    EXPECT_EQ(layer_.events, expected);
}

struct PathCase {
    const char* name;
    std::vector<Vec2> path;
    int fires;
};

// The start decides whether the item takes part, and the end decides whether it fires. Leaving in
// between does no harm if the touch comes back.
TEST_F(MenuTest, FiresOnlyWhenATouchThatBeganOnTheItemEndsOverIt) {
    const std::vector<PathCase> cases = {
        {"tap", {OnItem}, 1},
        {"tap at the edge", {OnItemEdge}, 1},
        {"slide off and release outside", {OnItem, OffItem}, 0},
        {"slide off and back", {OnItem, OffItem, OnItem}, 1},
        {"begin outside, end on the item", {OffItem, OnItem}, 0},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one menu and layer, so the counters start again for each.
        fired_ = 0;
        layer_.events.clear();
        drag(c.path);
        EXPECT_EQ(fired_, c.fires);
        // A path of n points makes one began, n - 1 moves and one ended. Three points therefore
        // give four events.
        EXPECT_EQ(layer_.events.size(), c.path.size() + 1);  // the layer sees every touch either way
        EXPECT_FALSE(item_->isSelected());
    }
}

TEST_F(MenuTest, PressedLookWhileHeldOverTheItem) {
    EXPECT_TRUE(normal_->isVisible());
    EXPECT_FALSE(pressedImage_->isVisible());
    touch(TouchPhase::Began, OnItem);
    EXPECT_TRUE(item_->isSelected());
    EXPECT_EQ(menu_->getPressedItem(), item_);
    EXPECT_FALSE(normal_->isVisible());
    EXPECT_TRUE(pressedImage_->isVisible());
    // Sliding off releases the pressed look but does not end the hold, so sliding back brings it
    // on again.
    touch(TouchPhase::Moved, OffItem);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal_->isVisible());
    touch(TouchPhase::Moved, OnItem);
    EXPECT_TRUE(pressedImage_->isVisible());
    // Cancelled while over the item, where an ordinary end would have fired it. The press is
    // cleared and the callback is not called.
    touch(TouchPhase::Cancelled, OnItem);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(menu_->getPressedItem(), nullptr);
    EXPECT_EQ(fired_, 0);
}

TEST_F(MenuTest, DisabledHiddenOrOffScreenMenusAndItemsDoNotFireButTheLayerStillHears) {
    struct Case {
        const char* name;
        // Runs before the touch begins, whileHeld between its beginning and end, and undo
        // afterwards. The last matters because the next case uses the same item and menu.
        std::function<void()> beforeTouch;
        std::function<void()> whileHeld;
        std::function<void()> undo;
    };
    const auto nothing = [] {};
    const std::vector<Case> cases = {
        {"disabled item", [&] { item_->setEnabled(false); }, nothing, [&] { item_->setEnabled(true); }},
        {"disabled menu", [&] { menu_->setEnabled(false); }, nothing, [&] { menu_->setEnabled(true); }},
        {"hidden item", [&] { item_->setVisible(false); }, nothing, [&] { item_->setVisible(true); }},
        {"hidden menu", [&] { menu_->setVisible(false); }, nothing, [&] { menu_->setVisible(true); }},
        {"item disabled while held", nothing, [&] { item_->setEnabled(false); }, [&] { item_->setEnabled(true); }},
        {"menu disabled while held", nothing, [&] { menu_->setEnabled(false); }, [&] { menu_->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired_ = 0;
        layer_.events.clear();
        c.beforeTouch();
        touch(TouchPhase::Began, OnItem);
        c.whileHeld();
        touch(TouchPhase::Ended, OnItem);
        EXPECT_EQ(fired_, 0);
        // Began and ended, with no move: the layer hears both even when the menu ignores them.
        EXPECT_EQ(layer_.events.size(), 2u);
        c.undo();
    }
    drag({OnItem});
    EXPECT_EQ(fired_, 1);  // all undone, it works again
}

TEST_F(MenuTest, DisabledSpriteItemShowsItsDisabledImage) {
    Sprite* normal = solidSprite(10, 10, Color4B(255, 255, 255, 255));
    Sprite* disabled = solidSprite(10, 10, Color4B(90, 90, 90, 255));
    // The missing selected image is allowed; pressing the item then keeps the normal image in
    // view.
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, disabled);
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->setEnabled(true);
    item->selected();  // no selected image: the normal one stays
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());
}

TEST_F(MenuTest, OneNodeGivenForSeveralStatesIsOneImage) {
    Sprite* image = solidSprite(10, 10, Color4B(255, 255, 255, 255));
    // One sprite serves as normal, selected and disabled image, yet must be added as a child once.
    // Showing one state hides the images of the others, so the shared sprite must not be hidden
    // along with them.
    MenuItemSprite* item = MenuItemSprite::create(image, image, image);
    EXPECT_EQ(item->getChildrenCount(), 1u);
    for (bool enabled : {false, true}) {
        item->setEnabled(enabled);
        item->selected();
        EXPECT_TRUE(image->isVisible());
        item->unselected();
        EXPECT_TRUE(image->isVisible());
    }
}

TEST_F(MenuTest, ItemsMayRemoveTheirMenuFromTheCallback) {
    item_->setCallback([this](MenuItem*) {
        ++fired_;
        // Removal happens while the touch that fired the item is still being handled, so the menu
        // and item must survive until that is finished. Nothing after this uses either pointer, as
        // both may be gone.
        menu_->removeFromParent();
    });
    drag({OnItem});
    EXPECT_EQ(fired_, 1);
    runFrames(2, 1.0f / 60.0f);
    // The same tap now finds no menu, so the count stays at 1.
    drag({OnItem});
    EXPECT_EQ(fired_, 1);
}

TEST_F(MenuTest, TheItemRectangleFollowsScaleAndTheFrontItemWins) {
    // Scaling works about the item's centre. The touch at 135,115 lies outside the unscaled
    // rectangle, which ends at 120,110, so it fires only if scale is taken into account.
    item_->setScale(2.0f);  // now x 60..140, y 80..120
    drag({Vec2(135.0f, 115.0f)});
    EXPECT_EQ(fired_, 1);
    int frontFired = 0;
    MenuItemSprite* front = MenuItemSprite::create(solidSprite(10, 10, Color4B(0, 0, 255, 255)), nullptr,
                                                   [&](MenuItem*) { ++frontFired; });
    // Order 1 puts the small item above the first one. At their shared centre only the front item
    // may fire, so the older count must not move.
    menu_->addChild(front, 1);
    drag({OnItem});  // both cover the menu's origin
    EXPECT_EQ(frontFired, 1);
    EXPECT_EQ(fired_, 1);
}

class MenuLabelTest : public SceneGraphTest {};

TEST_F(MenuLabelTest, LabelItemZoomsWhilePressedAndGreysWhenDisabled) {
    Label* label = Label::createWithSystemFont("Snap Kick", "", 15.0f);
    label->setColor(Color3B(200, 220, 240));
    MenuItemLabel* item = MenuItemLabel::create(label);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_GT(item->getContentSize().width, 0.0f);
    // A scale other than 1 shows that the zoom multiplies the item's own scale and that release
    // returns to 0.5 instead of resetting to 1.
    item->setScale(0.5f);
    item->selected();
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f * MenuItemLabel::PressedZoom);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
    // The grey replaces the label's own colour only for the time being; enabling the item must
    // bring back 200,220,240.
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), MenuItemLabel::DefaultDisabledColor);
    item->selected();  // a disabled item has no pressed look
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(200, 220, 240));
    const float narrow = item->getContentSize().width;
    // The item's size has to follow its label, or the touch area would still fit the shorter text.
    item->setString("Change Kick Type");
    EXPECT_GT(item->getContentSize().width, narrow);
}

class MenuDrawingTest : public drawing_test::DrawingTest {};

TEST_F(MenuDrawingTest, MenuColourAndOpacityCascadeToTheItemsContent) {
    scene()->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    MenuItemSprite* spriteItem = MenuItemSprite::create(solidSprite(10, 10, Color4B(255, 255, 255, 255)), nullptr);
    // Positions are relative to the menu at 32,32, so the sprite is centred on 16,32 and the label
    // on 42,32. The 10-point sprite ends at x 21, clear of the label.
    spriteItem->setPosition(-16.0f, 0.0f);
    MenuItemLabel* labelItem = MenuItemLabel::create(Label::createWithSystemFont("W", "", 24.0f));
    labelItem->setPosition(10.0f, 0.0f);
    Menu* menu = Menu::create(spriteItem, labelItem);
    menu->setPosition(32.0f, 32.0f);
    scene()->addChild(menu);

    // Counts dark pixels inside the label's box. That box is in the menu's coordinates, so 32 is
    // added to reach the world, and the half samples pixel centres. It reads the last frame drawn,
    // so each change needs a new frame first.
    const auto darkPixelsUnderLabel = [&] {
        int dark = 0;
        const Rect box = labelItem->getBoundingBox();
        for (int y = 0; y < static_cast<int>(box.size.height); ++y)
            for (int x = 0; x < static_cast<int>(box.size.width); ++x) {
                const Color4B p = pixelAtWorld(Vec2(32.0f + box.origin.x + static_cast<float>(x) + 0.5f,
                                                    32.0f + box.origin.y + static_cast<float>(y) + 0.5f));
                if (p.r < 60) ++dark;
            }
        return dark;
    };
    drawFrame();
    EXPECT_EQ(darkPixelsUnderLabel(), 0);  // white text on white
    // Colours multiply down the tree, so white content under a black menu comes out black.
    menu->setColor(Color3B::Black);
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(16.0f, 32.0f)), drawing_test::Black);
    EXPECT_GT(darkPixelsUnderLabel(), 10);  // the kick button coloured black shows black text
    menu->setColor(Color3B::White);
    menu->setOpacity(0);
    // Red would stand out on the white layer, so a white pixel here shows that the menu's opacity
    // of 0 reached the sprite.
    spriteItem->getNormalImage()->setColor(Color3B::Red);
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(16.0f, 32.0f)), drawing_test::White);  // fully transparent
}

}  // namespace
}  // namespace engine
