#pragma once

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/value.h"
#include "framework/sound_list.h"

// The module's application object: brings the engine up once per process and
// keeps the sound list for as long as it lives.
class AppDelegate : public engine::Application, public SoundListSource {
public:
    // The folders of a resource root that resources are searched in, in order.
    static const std::vector<std::string>& searchFolders();

    // Frame interval 1/60 s; search folders "GameScenes", "fonts", "Icons",
    // "Sounds"; "sound_list.plist" read into the sound list, which stays empty
    // when the file is missing or broken; the loading scene becomes the first
    // scene (at the next frame; an entry point asked for before it replaces
    // it); the close-ups the match scenes push are installed. Always succeeds. Call it once, after the resource roots are set.
    bool applicationDidFinishLaunching() override;
    // Stops and restarts the frame loop and holds the sound; the running
    // scene and what it played resume where they were.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Sound name to the list of its variant files.
    const engine::ValueMap& getSoundList() const override { return soundList_; }

private:
    engine::ValueMap soundList_;
};
