#pragma once

#include <string>
#include <vector>

// Runs the program at `path` with `arguments` as a new process, its output
// thrown away; its exit status, or -1 when it could not be started or did
// not exit.
int runProcess(const std::string& path, const std::vector<std::string>& arguments);
