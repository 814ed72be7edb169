// A phone build has no software renderer: its offscreen surfaces (the
// tests') are drawn with the GL ES renderer on a headless context.
#include "engine/offscreen.h"

namespace engine {

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(int width, int height) {
    return createGlesOffscreenSurface(width, height);
}

}  // namespace engine
