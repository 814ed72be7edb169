#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/scene.h"

// The waiting picture: a small version fitted to the screen's proportions,
// the full one over it after 0.5 s on screen, and after 1 s on screen the
// game's sounds preloaded, then the match scenes' atlases loaded and every
// picture decoded, so that a match scene launched later draws its first
// frame without decoding. Off screen it waits.
class LoadingScene : public engine::Layer {
public:
    // Names of the two pictures among the layer's children.
    static constexpr const char* SmallPictureName = "loadingSmall";
    static constexpr const char* FullPictureName = "loadingFull";

    // A fresh scene holding a fresh loading layer.
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    // The picture for a visible area of this size, by height / width:
    // "background_1_1" below 1.25, "_1_3" below 1.5, "_1_5" below 1.7,
    // "_1_7" below 1.85, "_1_9" from there on.
    static const char* pictureFor(engine::Size visible);

protected:
    LoadingScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    // Centred on the visible area and stretched to the window.
    void addPicture(const std::string& file, int localZOrder, const std::string& name);
    void preloadSounds();
    void preloadPictures();
};
