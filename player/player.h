#pragma once

#include <ostream>
#include <string>
#include <vector>

// The desktop player from its command line (the arguments after the program
// name): reads the options, the host profile and the input script, finds the
// entry point, brings the module up and plays. The host log (or, for --list,
// the entry points) goes to `out`; messages go to the engine's log. Gives the
// process exit status (player/exit_code.h).
int runPlayer(const std::vector<std::string>& arguments, std::ostream& out);
