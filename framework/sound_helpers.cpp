/*
 * Plays a random variant of a named sound, looked up in the sound list that the application object
 * supplies, and loads the help data.
 */
#include "framework/sound_helpers.h"

#include <cstdlib>
#include <set>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "framework/sound_list.h"

namespace {

const engine::ValueVector* variantsOf(const std::string& name) {
    // An application that is not a SoundListSource is treated like an unknown name.
    const auto* source = dynamic_cast<const SoundListSource*>(engine::Application::getInstance());
    if (!source) return nullptr;
    const engine::ValueMap& list = source->getSoundList();
    const auto found = list.find(name);
    if (found == list.end() || found->second.type() != engine::Value::Type::Vector) return nullptr;
    return &found->second.asValueVector();
}

}  // namespace

void playSoundWithName(const std::string& name) {
    const engine::ValueVector* variants = variantsOf(name);
    if (!variants || variants->empty()) {
        static std::set<std::string> reported;
        // insert reports true only for a name not seen before, which limits the log to one line
        // per name.
        if (reported.insert(name).second) engine::log("sound \"%s\" has no files in the sound list", name.c_str());
        return;
    }
    // lrand48 is never negative and the list is not empty here, so the index is valid: a draw of 7
    // with 3 variants picks index 1.
    const std::size_t index = static_cast<std::size_t>(lrand48()) % variants->size();
    engine::audio().playEffect((*variants)[index].asString(), false, 1.0f, 0.0f, 1.0f);
}

engine::ValueMap getHelperData() {
    return engine::FileUtils::shared().getValueMapFromFile("help.plist");
}
