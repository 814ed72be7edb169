/*
 * Prepares the answers the in-process host gives. A profile starts from the defaults, a plist file
 * overrides single answers, and makeAbsent marks methods as missing; these steps change only the
 * profile, so installProfile has to follow them for the host to see the result. raiseLevel later
 * changes profile and host together. The reading steps return an error text, or nullopt on
 * success.
 */
#include "player/host_profile.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>

#include <pugixml.hpp>

#include "engine/file_utils.h"
#include "player/host_methods.h"
#include "player/number_text.h"

// The type held matters as well as the value: raiseLevel takes getLevel out with std::get<int>,
// which throws if another type is stored.
HostProfile defaultHostProfile() {
    HostProfile profile;
    profile.answers = {
        {"getLevel", 1},
        {"getWeather", 0},
        {"getBallDropSpeed", 10.0f},
        {"getUserPower", 100.0f},
        {"getIsArcade", false},
        {"getIsTutorial", false},
        {"getGameScene", 0},
        {"getChosenKickType", 0},
        {"getTeammateShirt", 1},
        {"getOpponentShirt", 2},
        {"getTeammateColors", std::string("20,60,160;255,255,255;15,25,70")},
        {"getOpponentColors", std::string("200,30,30;250,210,20;250,250,250")},
        {"getTeamSpeed", std::string("1.6;1.4")},
        {"getHorses", std::string("Lightning__3__1__200,40,40;Thunder__4__0__40,90,200;Comet__2__0__230,180,30;"
                                  "Shadow__5__0__60,60,60;Blaze__3__0__240,110,20;Breeze__1__0__90,190,120")},
    };
    return profile;
}

namespace {

// Refuses child elements, whose content text().get() would silently leave out. An element with no
// children passes and gives an empty text.
bool holdsOnlyText(const pugi::xml_node& node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) return false;
    }
    return true;
}

// One profile file being read: its text, for line numbers.
class ProfileReader {
public:
    ProfileReader(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}

    // Stores each answer as soon as its pair is checked, so after an error the profile keeps the
    // pairs that came before it.
    std::optional<std::string> read(HostProfile& profile) {
        pugi::xml_document document;
        // load_buffer parses a copy, leaving text_ unchanged for counting lines when a problem is
        // reported.
        const pugi::xml_parse_result parsed = document.load_buffer(text_.data(), text_.size());
        if (!parsed) return problemAt(parsed.offset, std::string("not XML: ") + parsed.description());

        const pugi::xml_node plist = document.document_element();
        if (std::string_view(plist.name()) != "plist") return problem(plist, "the root element is not <plist>");
        const pugi::xml_node dict = plist.first_child();
        if (!dict || std::string_view(dict.name()) != "dict" || dict.next_sibling()) {
            return problem(dict ? dict : plist, "<plist> must hold one <dict> and nothing else");
        }

        std::set<std::string> given;
        for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling()) {
            if (std::string_view(key.name()) != "key") return problem(key, "expected a <key> here");
            const std::string method = key.text().get();
            const HostMethod* known = findHostMethod(method);
            if (!known) return problem(key, method + " is not a DataWrapperJava method");
            if (known->answer == HostAnswer::Nothing) return problem(key, method + " answers nothing: it takes no answer");
            // Repeats are tracked in a separate set because profile.answers may already hold a
            // default for the method, which the file is allowed to replace.
            if (!given.insert(method).second) return problem(key, method + " is given twice");

            const pugi::xml_node value = key.next_sibling();
            if (!value) return problem(key, method + " has no value");
            // When a value is left out between two keys, the second <key> lands here as the value
            // and is refused, since no answer type accepts that element.
            auto answer = readValue(value, *known);
            if (!answer) return problem(value, method + " answers " + describe(known->answer) + "; this is <" +
                                                   value.name() + "> or out of range");
            profile.answers.insert_or_assign(method, *answer);
            // Keys and values are siblings: stepping onto the value lets the loop's own
            // next_sibling reach the following key.
            key = value;
        }
        return std::nullopt;
    }

private:
    static std::optional<bridge::HostValue> readValue(const pugi::xml_node& value, const HostMethod& method) {
        const std::string_view element = value.name();
        const std::string text = value.text().get();
        switch (method.answer) {
        case HostAnswer::Int:
            if (element == "integer") {
                // The int limits are checked during parsing, so the cast cannot change the number.
                if (const auto number = parseWholeNumber(text, INT_MIN, INT_MAX)) return static_cast<int>(*number);
            }
            break;
        case HostAnswer::Float:
            // Whole numbers are accepted for a float too. The magnitude test refuses what a float
            // cannot hold, such as 1e39, and also NaN, for which the comparison is false.
            if (element == "real" || element == "integer") {
                const auto number = parseDecimal(text);
                if (number && std::fabs(*number) <= FLT_MAX) return static_cast<float>(*number);
            }
            break;
        case HostAnswer::Bool:
            // The element's name is the answer, so it must be empty: <true/> passes, while
            // <true>1</true> is refused.
            if ((element == "true" || element == "false") && !value.first_child()) return element == "true";
            break;
        case HostAnswer::Text:
            if (element == "string" && holdsOnlyText(value)) return text;
            break;
        case HostAnswer::Nothing:
            break;
        }
        return std::nullopt;
    }

    std::string problem(const pugi::xml_node& node, const std::string& what) const {
        return problemAt(node.offset_debug(), what);
    }

    std::string problemAt(std::ptrdiff_t offset, const std::string& what) const {
        const auto end = text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size()));
        const auto line = 1 + std::count(text_.begin(), end, '\n');
        return path_ + ":" + std::to_string(line) + ": " + what;
    }

    std::string path_;
    std::string text_;
};

}  // namespace

std::optional<std::string> readHostProfile(const std::string& path, HostProfile& profile) {
    // Through the file utilities, which also read a profile inside an app package.
    std::optional<std::string> text = engine::FileUtils::shared().readText(std::filesystem::absolute(path).string());
    if (!text) return path + ": cannot read the host profile";
    return ProfileReader(path, std::move(*text)).read(profile);
}

// Stops at the first unknown name; names before it are already marked absent in the profile.
std::optional<std::string> makeAbsent(const std::vector<std::string>& methods, HostProfile& profile) {
    for (const std::string& method : methods) {
        if (!findHostMethod(method)) return "--absent " + method + ": not a DataWrapperJava method";
        profile.absent.insert(method);
    }
    return std::nullopt;
}

// Absences go in after the answers, so a method that has both is given its answer first and then
// marked absent.
void installProfile(const HostProfile& profile, bridge::InProcessHost& host) {
    for (const auto& [method, answer] : profile.answers) host.setAnswer(method, answer);
    for (const std::string& method : profile.absent) host.setAbsent(method);
}

// Writes the new level to the profile as well as the host, so repeated calls keep counting: 1,
// then 2, then 3. An absent getLevel leaves both untouched.
void raiseLevel(HostProfile& profile, bridge::InProcessHost& host) {
    if (profile.isAbsent("getLevel")) return;
    auto& level = profile.answers["getLevel"];
    level = std::get<int>(level) + 1;
    host.setAnswer("getLevel", level);
}
