/*
 * Appends the newline first so that text and line end reach stderr in one fwrite call.
 */
#include <cstdio>
#include <string>

#include "log_output.h"

namespace engine::platform {

void writeLineToStandardError(std::string_view line) {
    std::string withEnd;
    withEnd.reserve(line.size() + 1);
    withEnd.append(line);
    withEnd.push_back('\n');
    std::fwrite(withEnd.data(), 1, withEnd.size(), stderr);
}

}  // namespace engine::platform
