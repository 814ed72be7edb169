// Test probes of footy_test.HostActivity for a host whose resources are an
// app package: where a named node of the running scene stands, for touches
// aimed at it, and the files opened under a folder, seen by the kernel.
#include "app/jni/activity_native.h"
#include "bridge/jni/java_text.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

#include <jni.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

int& watching() {
    static int descriptor = -1;
    return descriptor;
}

// The folder each watch stands for.
std::map<int, std::string>& watchedFolders() {
    static std::map<int, std::string> folders;
    return folders;
}

}  // namespace

// "x,y": the anchor of the first node of that name in view coordinates
// (origin top left), "" when the running scene has none.
FOOTY_ACTIVITY_NATIVE(jstring, viewPointOf)(JNIEnv* env, jobject, jstring name) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const engine::Node* node =
        scene ? scene->findDescendantByName(bridge::jni::nativeString(env, name).value_or(std::string())) : nullptr;
    if (!node) return bridge::jni::javaString(env, "");
    const engine::Size size = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPoint();
    const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(anchor.x * size.width, anchor.y * size.height));
    char point[64];
    std::snprintf(point, sizeof point, "%g,%g", static_cast<double>(world.x),
                  static_cast<double>(director->getWinSize().height - world.y));
    return bridge::jni::javaString(env, point);
}

// From now on every file opened under `folder` and its folders, by any
// process, is noted by the kernel (inotify); false when it cannot watch.
FOOTY_ACTIVITY_NATIVE(jboolean, watchOpens)(JNIEnv* env, jobject, jstring folder) {
    watching() = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watching() < 0) return JNI_FALSE;
    const std::filesystem::path root(bridge::jni::nativeString(env, folder).value_or(std::string()));
    std::error_code error;
    std::vector<std::filesystem::path> folders{root};
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) folders.push_back(it->path());
    }
    for (const std::filesystem::path& watched : folders) {
        const int watch = inotify_add_watch(watching(), watched.c_str(), IN_OPEN);
        if (watch < 0) return JNI_FALSE;
        watchedFolders()[watch] = watched.string();
    }
    return error ? JNI_FALSE : JNI_TRUE;
}

// The files opened under the watched folder since watchOpens, ";" after each; the watch ends.
FOOTY_ACTIVITY_NATIVE(jstring, opensSeen)(JNIEnv* env, jobject) {
    std::string seen;
    alignas(inotify_event) char buffer[16384];
    for (ssize_t length; (length = read(watching(), buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            seen += watchedFolders()[event->wd] + "/" + (event->len ? event->name : "") + ";";
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watching());
    watching() = -1;
    watchedFolders().clear();
    return bridge::jni::javaString(env, seen);
}
