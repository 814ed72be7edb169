#pragma once

#include <string_view>
#include <vector>

namespace bridge {

// A speed list "1.5;2": one float per piece of the text split at ";" by the
// atof rule, in host order, so "1.2;" gives 1.2 and 0.0 and the empty text
// gives one 0.0. A piece holding no number, or one that is not finite
// ("inf", "nan", 1e400), reads as 0.0; such pieces are logged once per call.
std::vector<float> parseSpeedList(std::string_view text);

}  // namespace bridge
