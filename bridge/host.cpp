#include "bridge/host.h"

#include <atomic>

namespace bridge {
namespace {

// Atomic because a thread the module starts itself may call the host while
// the rendering thread installs it.
std::atomic<Host*> installedHost{nullptr};

}  // namespace

void setCurrentHost(Host* host) {
    installedHost.store(host, std::memory_order_release);
}

Host* currentHost() {
    return installedHost.load(std::memory_order_acquire);
}

}  // namespace bridge
