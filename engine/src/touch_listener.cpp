/*
 * Makes touch listeners by handing the work to engine::create.
 */
#include "engine/touch_listener.h"

namespace engine {

TouchListener* TouchListener::create() { return engine::create<TouchListener>(); }

}  // namespace engine
