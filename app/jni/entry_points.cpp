// The host's entry points as native methods of its activity: each launches
// the entry point of its own name (the names come from app/entry_points.cpp).
#include "app/host_call_gate.h"
#include "app/jni/activity_native.h"
#include "app/launch_table.h"
#include "engine/log.h"

#include <jni.h>

namespace {

[[maybe_unused]] void launchNamed(const char* name) {
    if (const EntryPoint* entry = findEntryPoint(name)) {
        launch(*entry);
    } else {
        engine::log("entry point %s is not in the launch table", name);
    }
}

}  // namespace

#define FOOTY_ENTRY_POINT(name) \
    FOOTY_ACTIVITY_NATIVE(void, name)(JNIEnv*, jobject) { runHostCall(#name, [] { launchNamed(#name); }); }
#include "app/entry_point_names.h"
#undef FOOTY_ENTRY_POINT
