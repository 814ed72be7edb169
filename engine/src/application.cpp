/*
 * Remembers the application constructed last; a destructor clears the pointer only if it still
 * refers to its own object.
 */
#include "engine/application.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;
}  // namespace

Application::Application() { currentApplication = this; }

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

SurfaceAttributes Application::surfaceAttributes() const { return {}; }

}  // namespace engine
