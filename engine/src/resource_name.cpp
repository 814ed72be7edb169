#include "engine/resource_name.h"

#include <algorithm>
#include <string_view>

#include "engine/log.h"

namespace engine {
namespace {

bool staysInsideTheRoots(std::string_view name) {
    if (name.find('\0') != std::string_view::npos || name.front() == '/') return false;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..") return false;
        start = slash + 1;
    }
    return true;
}

// The name as a log line can show it: a NUL and what follows it would cut the line short.
std::string printable(const std::string& name) {
    std::string shown;
    for (const char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return shown;
}

}  // namespace

std::string resourceNameFrom(const std::string& dataFile, const std::string& entry, const std::string& name) {
    if (name.empty() || staysInsideTheRoots(name)) return name;
    log("%s: %s names \"%s\", which is not a relative name inside the resources; treated as missing",
        dataFile.c_str(), entry.c_str(), printable(name).c_str());
    return {};
}

}  // namespace engine
