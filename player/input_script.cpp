/*
 * Turns the text of an input script into a list of timed events, or into one message saying where
 * and why it could not be read. Each line is cut into tokens, an optional time is taken off the
 * front, the event word picks the kind, and the words left are read by that kind's rule. Helpers
 * give back a message that is empty on success, and the first one that is not ends the reading, so
 * a caller gets a whole script or none. Times are only recorded here, not added up.
 */
#include "player/input_script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <limits>

#include "engine/file_utils.h"
#include "player/number_text.h"

namespace {

// The flag outlives the quotes because a quoted word is a name whatever it spells: "12" in quotes
// is no number, and "tap" in quotes is no event.
struct Token {
    std::string text;
    bool quoted = false;
};

// Why a line could not be read; empty when it could.
using Problem = std::string;

// Splits a line into words and double-quoted names, dropping the comment.
Problem tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    // A carriage return counts as blank, so a file with CRLF line ends gives the same tokens as
    // one with LF.
    const auto blank = [&](std::size_t at) { return line[at] == ' ' || line[at] == '\t' || line[at] == '\r'; };
    while (i < line.size()) {
        if (blank(i)) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            const auto close = line.find('"', i + 1);
            if (close == std::string_view::npos) return "a quoted name is not closed";
            token.text = line.substr(i + 1, close - i - 1);
            token.quoted = true;
            if (token.text.empty()) return "an empty quoted name";
            i = close + 1;
            // After a closing quote must come a blank, a comment or the end of the line; "ball"5
            // is refused rather than read as a name and a number.
            if (i < line.size() && !blank(i) && line[i] != '#') return "a quoted name runs into \"" + std::string(line.substr(i)) + "\"";
        } else {
            const std::size_t start = i;
            while (i < line.size() && !blank(i) && line[i] != '#') {
                if (line[i] == '"') return "a double quote inside the word \"" + std::string(line.substr(start, i - start + 1)) + "\"";
                ++i;
            }
            token.text = line.substr(start, i - start);
        }
        tokens.push_back(std::move(token));
    }
    return {};
}

bool isNumber(const Token& token) { return !token.quoted && parseDecimal(token.text).has_value(); }

// Points and offsets are floats: a number beyond what one holds cannot be a place.
Problem pointNumber(const Token& token) {
    if (!isNumber(token)) return "\"" + token.text + "\" is not a number";
    // Compared as a double, before number() narrows it: 1e39 fits a double but not a float, and is
    // refused here.
    if (std::fabs(*parseDecimal(token.text)) > std::numeric_limits<float>::max()) {
        return "\"" + token.text + "\" is beyond what a point holds (about 3.4e38)";
    }
    return {};
}

// Call only on a token that pointNumber has passed, since the parsed value is used without a
// check.
float number(const Token& token) { return static_cast<float>(*parseDecimal(token.text)); }

Problem parseTiming(const Token& token, ScriptLine& line) {
    line.timing = token.text.front() == '@' ? ScriptLine::Timing::At : ScriptLine::Timing::After;
    const auto seconds = parseDecimal(std::string_view(token.text).substr(1));
    // The value test alone cannot turn away a negative zero, which is not below 0.0, so the sign
    // is looked at too.
    if (!seconds || *seconds < 0.0 || token.text[1] == '-') {
        return "\"" + token.text + "\" is not a time: " + token.text.substr(0, 1) + " takes seconds from 0 up";
    }
    line.seconds = *seconds;
    return {};
}

// X Y, NAME, or NAME OX OY.
Problem parseTarget(const std::vector<Token>& words, ScriptTarget& target) {
    if (words.empty()) return "a target is missing: X Y, NAME or NAME OX OY";
    // A first word that is no number makes the target a name. Then ball 5 -3 leaves two numbers,
    // an offset, and ball alone leaves none; 10 20 is a point, while 10 by itself is refused.
    const bool named = !isNumber(words[0]);
    const std::size_t first = named ? 1 : 0;
    const std::size_t numbers = words.size() - first;
    if (numbers != 2 && !(named && numbers == 0)) {
        return named ? "after the name " + words[0].text + " come no numbers or an offset OX OY"
                     : std::string("a point target is X Y");
    }
    for (std::size_t i = first; i < words.size(); ++i) {
        if (Problem p = pointNumber(words[i]); !p.empty()) return p;
    }
    if (named) target.name = words[0].text;
    if (numbers == 2) target.point = engine::Vec2(number(words[first]), number(words[first + 1]));
    return {};
}

Problem positiveSeconds(const Token& token, const char* what, double& seconds) {
    const auto value = isNumber(token) ? parseDecimal(token.text) : std::nullopt;
    if (!value || *value <= 0.0) return std::string(what) + " \"" + token.text + "\" is not a number of seconds above 0";
    seconds = *value;
    return {};
}

Problem parseEvent(const std::vector<Token>& tokens, ScriptLine& line) {
    std::size_t at = 0;
    // front() is valid here: the tokenizer refuses empty quoted names and gives a bare word at
    // least one character, and the caller skips lines without tokens.
    if (!tokens[0].quoted && (tokens[0].text.front() == '@' || tokens[0].text.front() == '+')) {
        if (Problem p = parseTiming(tokens[0], line); !p.empty()) return p;
        if (tokens.size() == 1) return "a time with no event after it";
        at = 1;
    }
    const Token& event = tokens[at];
    const std::vector<Token> words(tokens.begin() + static_cast<std::ptrdiff_t>(at) + 1, tokens.end());
    using Kind = ScriptLine::Kind;
    static const std::pair<const char*, Kind> Events[] = {{"began", Kind::Began}, {"moved", Kind::Moved},
                                                           {"ended", Kind::Ended}, {"tap", Kind::Tap},
                                                           {"drag", Kind::Drag},   {"wait", Kind::Wait}};
    const auto found = std::find_if(std::begin(Events), std::end(Events),
                                    [&](const auto& e) { return !event.quoted && event.text == e.first; });
    if (found == std::end(Events)) return "unknown event \"" + event.text + "\" (began, moved, ended, tap, drag or wait)";
    line.kind = found->second;

    switch (line.kind) {
    case Kind::Wait:
        if (words.empty() || words.size() > 2) return "wait takes NAME [SECONDS]";
        line.waitName = words[0].text;
        if (words.size() == 2) return positiveSeconds(words[1], "the wait's time", line.waitSeconds);
        return {};
    case Kind::Drag: {
        if (words.size() < 4) return "drag takes TARGET DX DY SECONDS";
        // The target takes one to three words, so the fixed part is counted from the end: drag
        // ball 5 5 100 0 0.5 splits into the target ball 5 5, the way 100 0 and the time 0.5.
        const auto tail = words.end() - 3;
        for (auto word = tail; word != tail + 2; ++word) {
            if (Problem p = pointNumber(*word); !p.empty()) return p;
        }
        line.dragBy = engine::Vec2(number(tail[0]), number(tail[1]));
        if (Problem p = positiveSeconds(tail[2], "the drag's time", line.dragSeconds); !p.empty()) return p;
        return parseTarget(std::vector<Token>(words.begin(), tail), line.target);
    }
    default:
        return parseTarget(words, line.target);
    }
}

}  // namespace

ParsedScript parseInputScript(std::string_view text, const std::string& file) {
    InputScript script{file, {}};
    int lineNumber = 0;
    // The line count lets empty text through once, which gives a script with no lines. A newline
    // at the very end adds no further line.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        std::vector<Token> tokens;
        Problem problem = tokenize(raw, tokens);
        // A line can fail before its first token is stored, as with an unclosed quote at its
        // start, so having no tokens does not by itself mean a blank line.
        if (problem.empty() && tokens.empty()) continue;
        ScriptLine line;
        line.lineNumber = lineNumber;
        line.text = std::string(raw);
        while (!line.text.empty() && (line.text.back() == '\r' || line.text.back() == ' ')) line.text.pop_back();
        if (problem.empty()) problem = parseEvent(tokens, line);
        if (!problem.empty()) return {std::nullopt, file + ":" + std::to_string(lineNumber) + ": " + problem};
        script.lines.push_back(std::move(line));
    }
    return {std::move(script), {}};
}

ParsedScript readInputScript(const std::string& path) {
    // Through the file utilities, which also read a script inside an app package.
    const std::optional<std::string> text = engine::FileUtils::shared().readText(std::filesystem::absolute(path).string());
    if (!text) return {std::nullopt, path + ": cannot read the input script"};
    return parseInputScript(*text, path);
}

std::string demoScriptPath(std::string_view entry) {
    return engine::FileUtils::shared().fullPathForFilename("demo/" + std::string(entry) + ".input");
}
