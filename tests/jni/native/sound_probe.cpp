// Test probes of footy_test.HostActivity for the module's sound: its mix
// rendered on request instead of played, and a named sound played.
#include "app/jni/activity_native.h"
#include "bridge/jni/java_text.h"
#include "engine/audio.h"
#include "framework/sound_helpers.h"

#include <jni.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Null until renderSound runs. The pointer does not own the mix: ownership goes to setAudioEngine.
engine::RenderedAudioEngine*& renderedMix() {
    static engine::RenderedAudioEngine* mix = nullptr;
    return mix;
}

}  // namespace

FOOTY_ACTIVITY_NATIVE(void, renderSound)(JNIEnv*, jobject) {
    std::unique_ptr<engine::RenderedAudioEngine> mix = engine::createRenderedAudioEngine();
    // The address is taken before the move, which leaves mix null.
    renderedMix() = mix.get();
    engine::setAudioEngine(std::move(mix));
}

FOOTY_ACTIVITY_NATIVE(void, playSound)(JNIEnv* env, jobject, jstring name) {
    playSoundWithName(bridge::jni::nativeString(env, name).value_or(std::string()));
}

FOOTY_ACTIVITY_NATIVE(jintArray, soundPeaks)(JNIEnv* env, jobject, jint blocks) {
    // One block is a hundredth of Rate, so every peak returned covers that many frames over all
    // channels.
    constexpr int BlockFrames = engine::RenderedAudioEngine::Rate / 100;
    constexpr int Channels = engine::RenderedAudioEngine::Channels;
    // A negative count gives an empty array; cast unclamped, it would become a huge size.
    std::vector<jint> peaks(static_cast<std::size_t>(std::max(blocks, 0)));
    std::vector<std::int16_t> block(BlockFrames * Channels);
    for (jint& peak : peaks) {
        // Without a mix the remaining peaks stay 0 and the array keeps the length asked for.
        if (!renderedMix()) break;
        renderedMix()->render(block.data(), BlockFrames);
        // Widened to int because the magnitude of -32768 is 32768, which 16 bits cannot hold.
        for (const std::int16_t sample : block) peak = std::max<jint>(peak, std::abs(static_cast<int>(sample)));
    }
    jintArray out = env->NewIntArray(static_cast<jsize>(peaks.size()));
    // When the array cannot be made, null is returned with the Java exception left pending.
    if (out) env->SetIntArrayRegion(out, 0, static_cast<jsize>(peaks.size()), peaks.data());
    return out;
}
