#include "app/app_delegate.h"

#include "app/close_up_openers.h"
#include "app/loading_scene.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/resource_name.h"

namespace {

// The sound list with the file names it may not give (outside the
// resources) left out, each logged: a sound without them plays its others.
engine::ValueMap withResourceNamesOnly(engine::ValueMap list, const std::string& file) {
    for (auto& [sound, variants] : list) {
        if (variants.type() != engine::Value::Type::Vector) continue;
        engine::ValueVector kept;
        for (engine::Value& variant : variants.asValueVector()) {
            const bool refused = variant.type() == engine::Value::Type::String &&
                                 engine::resourceNameFrom(file, "sound \"" + sound + "\"", variant.asString()) !=
                                     variant.asString();
            if (!refused) kept.push_back(std::move(variant));
        }
        variants = engine::Value(std::move(kept));
    }
    return list;
}

}  // namespace

const std::vector<std::string>& AppDelegate::searchFolders() {
    static const std::vector<std::string> folders = {"GameScenes", "fonts", "Icons", "Sounds"};
    return folders;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setSearchPaths(searchFolders());
    soundList_ = withResourceNamesOnly(files.getValueMapFromFile("sound_list.plist"), "sound_list.plist");
    installCloseUpOpeners();
    // On screen until the host's first entry call replaces it, so that a host
    // shows a picture and the sounds get preloaded meanwhile. Built once the
    // folders are searched: its pictures live in one of them.
    director->runWithScene(LoadingScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::audio().pause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::audio().resume();
}
