#pragma once

#include <string>
#include <vector>

// A file of a --resources root that a lookup finds before another root's
// file of the same name.
struct ResourceOverride {
    std::string file;      // the root's file, which the scene reads
    std::string replaced;  // the file it stands in for (the pack's, or a later root's)
};

// The files of `roots` (searched in order, as FileUtils does with the search
// folders `folders` in each) that stand in for a file of a later root, in
// the order of the roots and, within one, of their paths.
std::vector<ResourceOverride> findResourceOverrides(const std::vector<std::string>& roots,
                                                    const std::vector<std::string>& folders);
