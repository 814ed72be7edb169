/*
 * Shows a background picture chosen by the screen's shape and loads sounds and match pictures
 * ahead of their use. init() puts the small picture up at once and schedules the rest: the full
 * picture after half a second, the preloading after one second. The delay lets frames be drawn
 * before the loading work starts. Nothing here moves on to another scene.
 */
#include "app/loading_scene.h"

#include <string>
#include <vector>

#include "app/resource_loader.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "framework/sound_list.h"
#include "match/match_atlases.h"

namespace {

// Preloaded one by one on the rendering thread before the sound list goes to the loader.
constexpr const char* CrowdAndPostSounds[] = {"Post.mp3",        "CrowdBooLong.mp3", "CrowdBooShort.mp3",
                                              "CrowdCheer_2.mp3", "CrowdGoal_0.mp3",  "CrowdGoal_1.mp3",
                                              "CrowdGoal_2.mp3"};

// Every variant file of every sound, entry by entry in the list's order.
std::vector<std::string> soundListFiles() {
    std::vector<std::string> files;
    // A cast across to the application's other base class. It gives null when there is no
    // application object or it offers no sound list, and the result is then an empty list.
    const auto* source = dynamic_cast<const SoundListSource*>(engine::Application::getInstance());
    if (!source) return files;
    for (const auto& [name, variants] : source->getSoundList()) {
        for (const engine::Value& file : variants.asValueVector()) {
            // Entries that are not text are skipped; a file listed twice is kept twice.
            if (file.type() == engine::Value::Type::String) files.push_back(file.asString());
        }
    }
    return files;
}

}  // namespace

engine::Scene* LoadingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer fails to initialise, the caller still gets a scene, only an empty one.
    if (LoadingScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() { return engine::create<LoadingScene>(); }

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    engine::logDebug("start loading screen");
    const std::string picture = pictureFor(engine::Director::getInstance()->getVisibleSize());
    addPicture(picture + "_small.jpg", 0, SmallPictureName);
    engine::logDebug("finish loading screen");
    // The picture name is captured by value because the callback runs after init() has returned.
    // Order 1 puts the full picture over the small one, which stays underneath.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this, picture] {
        addPicture(picture + ".jpg", 1, FullPictureName);
    })));
    // A separate action, not a continuation of the one above: both delays count from here, so
    // preloading starts about half a second after the full picture is added.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] {
                                           preloadSounds();
                                           preloadPictures();
                                       })));
    return true;
}

// Picks by height over width, each limit belonging to the taller picture. A 768 by 1024 screen
// gives 1.33 and background_1_3; 1080 by 1920 gives 1.78 and background_1_7. Anything wider than
// tall falls under the first limit.
const char* LoadingScene::pictureFor(engine::Size visible) {
    const float ratio = visible.height / visible.width;
    if (ratio < 1.25f) return "background_1_1";
    if (ratio < 1.5f) return "background_1_3";
    if (ratio < 1.7) return "background_1_5";
    if (ratio < 1.85) return "background_1_7";
    return "background_1_9";
}

void LoadingScene::addPicture(const std::string& file, int localZOrder, const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    sprite->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // A missing picture is an empty sprite: left unscaled rather than stretched by infinity.
    const engine::Size picture = sprite->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        const engine::Size window = director->getWinSize();
        // Each axis is scaled on its own to fill the window, so proportions may change: a 540 by
        // 960 picture in a 1080 by 2400 window is scaled by 2 across and 2.5 up.
        sprite->setScaleX(window.width / picture.width);
        sprite->setScaleY(window.height / picture.height);
    }
    addChild(sprite, localZOrder, name);
}

void LoadingScene::preloadSounds() {
    engine::logDebug("preload sounds...");
    for (const char* sound : CrowdAndPostSounds) engine::audio().preloadEffect(sound);
    // The empty callback means that nothing here waits for the loader or reacts to its result.
    ResourceLoader::getInstance()->preLoadEffect(soundListFiles(), [](bool) {});
}

void LoadingScene::preloadPictures() {
    // Only what is there: a pack without the match scenes is no fault here.
    const engine::FileUtils& files = engine::FileUtils::shared();
    for (const std::string& atlas : matchAtlasFiles()) {
        if (files.isFileExist(atlas)) engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
    }
    // Comes after the loop, once every atlas that exists has been given to the frame cache.
    engine::TextureCache::shared().decodeAll();
}
