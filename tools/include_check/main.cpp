// Holds every include of the source tree to layers.txt, as a step of the
// build: prints each fault and fails when there is one.
//
//   footy_include_check SOURCE_ROOT
#include <cstdio>
#include <filesystem>

#include "include_rules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOURCE_ROOT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const include_check::Layers layers = include_check::readLayers(root / "layers.txt");
    std::vector<std::string> faults = layers.faults;
    if (faults.empty()) faults = include_check::includeFaults(root, layers);
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (faults.empty()) return 0;
    std::fprintf(stderr, "%zu include(s) against the arrows of layers.txt\n", faults.size());
    return 1;
}
