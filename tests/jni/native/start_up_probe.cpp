// Test probe of footy_test.HostActivity for the start-up that the first
// surface runs: what the running scene shows and what start-up left behind.
#include "app/jni/activity_native.h"
#include "app/loading_scene.h"
#include "app/resource_loader.h"
#include "bridge/jni/java_text.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "framework/sound_list.h"

#include <jni.h>

#include <string>

namespace {

// "none", or the picture's z-order.
std::string pictureState(engine::Scene* scene, const char* name) {
    const engine::Node* picture = scene ? scene->findDescendantByName(name) : nullptr;
    return picture ? std::to_string(picture->getLocalZOrder()) : "none";
}

}  // namespace

// "small=Z full=Z folders=A,B,... sounds=N loaded=N busy=B": the loading
// scene's pictures in the running scene, the search folders, the sound list's
// size and the resource loader's names.
FOOTY_ACTIVITY_NATIVE(jstring, startUpState)(JNIEnv* env, jobject) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::string folders;
    for (const std::string& folder : engine::FileUtils::shared().getSearchPaths()) {
        folders += (folders.empty() ? "" : ",") + folder;
    }
    const auto* sounds = dynamic_cast<const SoundListSource*>(engine::Application::getInstance());
    const ResourceLoader* loader = ResourceLoader::getInstance();
    return bridge::jni::javaString(
        env, "small=" + pictureState(scene, LoadingScene::SmallPictureName) +
                 " full=" + pictureState(scene, LoadingScene::FullPictureName) + " folders=" + folders +
                 " sounds=" + (sounds ? std::to_string(sounds->getSoundList().size()) : "none") +
                 " loaded=" + std::to_string(loader->getTotal()) + " busy=" + (loader->getIsBusy() ? "true" : "false"));
}
