#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bridge {

// The host's list texts are split by repeatedly cutting at the first
// separator; whatever follows the last one, possibly empty, is the last piece.
// So "a;b;" gives "a", "b", "" and the empty text gives one empty piece.
// An empty separator leaves the text whole.
std::vector<std::string> splitText(std::string_view text, std::string_view separator);

// The C atoi rule: optional leading white space, an optional sign, then
// digits. nullopt when there is no digit (atoi would give 0); values beyond
// the int range saturate instead of being undefined.
std::optional<int> readLeadingInt(std::string_view text);

// The C atof rule (in the "C" locale), narrowed to float; values beyond the
// float range become infinities. nullopt when no number starts the text.
std::optional<float> readLeadingFloat(std::string_view text);

}  // namespace bridge
