/*
 * Turns the command line into a PlayerOptions or a single error message. A Parser walks the
 * arguments once: words without a leading "--" are set aside, while options are looked up in two
 * tables and written into the shared options_ as they come. Rules that depend on the whole line
 * wait for finish(), so options that clash are caught in whichever order they stand. The first
 * failure ends the walk and the half-filled options are dropped.
 */
#include "player/options.h"

#include <filesystem>
#include <map>
#include <set>

#include "bridge/host_text.h"
#include "player/number_text.h"

namespace {

// Also keeps both sides well within int, which the casts in parseSize rely on.
constexpr int MaxSide = 16384;

// Splits "640x960" into its two sides.
bool parseSize(const std::string& text, int& width, int& height) {
    // The first 'x' splits the text. "1x2x3" leaves "2x3" as the height and "x960" an empty width,
    // and parseWholeNumber refuses both.
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    const auto w = parseWholeNumber(std::string_view(text).substr(0, cross), 1, MaxSide);
    const auto h = parseWholeNumber(std::string_view(text).substr(cross + 1), 1, MaxSide);
    // Both sides are tested before either is stored, so a refused size leaves width and height as
    // they were.
    if (!w || !h) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// "getLevel,back" into its names; empty names are refused.
bool splitNames(const std::string& text, std::vector<std::string>& names) {
    for (std::string& name : bridge::splitText(text, ",")) {
        // Names ahead of the empty one are already appended by now. That does not matter to the
        // parser, since a refusal discards the whole of options_.
        if (name.empty()) return false;
        names.push_back(std::move(name));
    }
    return true;
}

// Good for one run() only, because nothing resets the state it gathers. It keeps a reference to
// the arguments, so they must outlive it.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    ParsedOptions run() {
        // The index is a member because value() moves it on past the argument it takes. For
        // "--seed 7" it goes from 0 to 1 inside option(), and the loop then continues at 2, so "7"
        // is never taken for an entry point.
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const std::string& argument = arguments_[index_];
            if (!argument.starts_with("--")) {
                positional_.push_back(argument);
            } else if (!option(argument)) {
                return {std::nullopt, error_};
            }
        }
        return finish();
    }

private:
    ParsedOptions fail(std::string message) { return {std::nullopt, std::move(message)}; }

    // For use inside the walk: it stores the message and returns false, so a caller can return its
    // result directly. finish() uses fail() instead, which builds the final result.
    bool refuse(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // The value after the option at index_, taken.
    const std::string* value(const std::string& option) {
        // Only the end of the line counts as a missing value; the next argument is taken whatever
        // it looks like, even with a leading "--".
        if (index_ + 1 >= arguments_.size()) {
            error_ = option + " needs a value";
            return nullptr;
        }
        return &arguments_[++index_];
    }

    bool once(const std::string& option) {
        // The insertion reports whether the name was new. The set it fills is also what finish()
        // later reads to learn which single options were given.
        if (seen_.insert(option).second) return true;
        return refuse(option + " is given twice");
    }

    // Whenever this returns false, error_ has been set by refuse() or value(), and run() depends
    // on that for its message.
    bool option(const std::string& option) {
        using Flag = bool (Parser::*)();
        static const std::map<std::string, Flag> flags = {
            {"--loading", &Parser::loading}, {"--list", &Parser::list},
            {"--help", &Parser::help}, {"--version", &Parser::version}, {"--check", &Parser::check},
            {"--headless", &Parser::headless}, {"--window", &Parser::window},
            {"--verbose", &Parser::verbose}};
        // Each reads its value; an empty answer means it was good, else it says what is wrong.
        using Reader = std::string (Parser::*)(const std::string&);
        // text<> is instantiated once per member pointer, so options that merely store a string
        // share one body. A new option of that kind needs only a row here and its field.
        static const std::map<std::string, Reader> readers = {
            {"--host", &Parser::text<&PlayerOptions::hostProfile>},
            {"--input", &Parser::text<&PlayerOptions::input>},
            {"--screenshot", &Parser::text<&PlayerOptions::screenshot>},
            {"--shots", &Parser::text<&PlayerOptions::shotsFolder>},
            {"--record", &Parser::text<&PlayerOptions::record>},
            {"--frame-times", &Parser::text<&PlayerOptions::frameTimes>},
            {"--sound-file", &Parser::text<&PlayerOptions::soundFile>},
            {"--resources", &Parser::resources},
            {"--absent", &Parser::absent},
            {"--size", &Parser::size},
            {"--seed", &Parser::seed},
            {"--max-seconds", &Parser::maxSeconds},
            {"--every", &Parser::every},
            {"--renderer", &Parser::renderer}};
        static const std::set<std::string> repeatable = {"--resources", "--absent"};

        const auto flag = flags.find(option);
        const auto reader = readers.find(option);
        // Both tables are searched before once() runs, so an unknown name is reported as unknown
        // even when it is repeated.
        if (flag == flags.end() && reader == readers.end()) return refuse("unknown option " + option);
        if (!repeatable.contains(option) && !once(option)) return false;
        if (flag != flags.end()) return (this->*flag->second)();
        const std::string* text = value(option);
        if (!text) return false;
        const std::string problem = (this->*reader->second)(*text);
        // The reader gives only the reason and the option and its value are put in front, as in
        // "--every 0: not a whole number of frames above 0".
        return problem.empty() || refuse(option + " " + *text + ": " + problem);
    }

    bool loading() { return setMode("--loading", PlayerOptions::Mode::Loading); }
    bool list() { return setMode("--list", PlayerOptions::Mode::List); }
    bool help() { return setMode("--help", PlayerOptions::Mode::Help); }
    bool version() { return setMode("--version", PlayerOptions::Mode::Version); }
    bool check() { return setMode("--check", PlayerOptions::Mode::Check); }
    bool headless() { return setDisplay(PlayerOptions::Display::Headless); }
    bool window() { return setDisplay(PlayerOptions::Display::Window); }
    bool verbose() {
        options_.verbose = true;
        return true;
    }

    // A file or folder name, taken as it is.
    template <std::optional<std::string> PlayerOptions::*field>
    std::string text(const std::string& value) {
        options_.*field = value;
        return {};
    }
    std::string resources(const std::string& text) {
        // A folder, or a file: an app package.
        std::error_code error;
        // The overloads with an error code return false on a failure, such as an unreadable parent
        // folder, where the others would throw.
        if (!std::filesystem::is_directory(text, error) && !std::filesystem::is_regular_file(text, error)) {
            return "no such folder or app package";
        }
        options_.resourceRoots.push_back(text);
        return {};
    }
    std::string absent(const std::string& text) {
        return splitNames(text, options_.absent) ? std::string() : "an empty method name";
    }
    std::string size(const std::string& text) {
        if (parseSize(text, options_.width, options_.height)) return {};
        return "not WIDTHxHEIGHT with sides from 1 to " + std::to_string(MaxSide);
    }
    std::string seed(const std::string& text) {
        // The comparison is made in 64 bits, so 4294967296 is refused and does not wrap to 0 in
        // the cast below.
        const auto number = parseWholeNumber(text, 0, UINT32_MAX);
        if (!number) return "not a whole number from 0 to 4294967295";
        options_.seed = static_cast<std::uint32_t>(*number);
        return {};
    }
    std::string maxSeconds(const std::string& text) {
        const auto seconds = parseDecimal(text);
        if (!seconds || *seconds <= 0.0) return "not a number of seconds above 0";
        options_.maxSeconds = *seconds;
        return {};
    }
    std::string every(const std::string& text) {
        const auto frames = parseWholeNumber(text, 1, INT32_MAX);
        if (!frames) return "not a whole number of frames above 0";
        options_.shotEvery = static_cast<int>(*frames);
        return {};
    }

    std::string renderer(const std::string& text) {
        if (text == "software") {
            options_.renderer = PlayerOptions::Renderer::Software;
        } else if (text == "gles") {
            options_.renderer = PlayerOptions::Renderer::Gles;
        } else {
            return "not software or gles";
        }
        // Software is also the default, so the renderer field alone cannot tell "--renderer
        // software" from no option at all.
        options_.rendererGiven = true;
        return {};
    }

    bool setMode(const std::string& option, PlayerOptions::Mode mode) {
        // The same mode option given twice has already been stopped by once(), so the two names in
        // this message differ.
        if (!modeOption_.empty()) return refuse(modeOption_ + " and " + option + " do not go together");
        modeOption_ = option;
        options_.mode = mode;
        return true;
    }

    bool setDisplay(PlayerOptions::Display display) {
        // Auto stands for "not chosen yet", which works because no option sets it.
        if (options_.display != PlayerOptions::Display::Auto) return refuse("--headless and --window do not go together");
        options_.display = display;
        return true;
    }

    ParsedOptions finish() {
        // Handled first and returned from, because a check accepts any number of positional
        // arguments while the rules below allow one at most.
        if (options_.mode == PlayerOptions::Mode::Check) {
            // The set is sorted, so the option named is the first by name, not by position:
            // "--check --verbose --seed 1" complains about --seed.
            for (const std::string& option : seen_) {
                if (option != "--check") return fail("--check takes level files, entry points and --resources only, not " + option);
            }
            // Repeatable options are never recorded in seen_, so --absent needs its own test;
            // --resources passes the loop above for the same reason.
            if (!options_.absent.empty()) return fail("--check takes level files, entry points and --resources only, not --absent");
            options_.checkTargets = positional_;
            return {options_, {}};
        }
        if (positional_.size() > 1) return fail("more than one entry point: " + positional_[0] + " and " + positional_[1]);
        if (!positional_.empty()) options_.entry = positional_[0];
        switch (options_.mode) {
        case PlayerOptions::Mode::List:
        case PlayerOptions::Mode::Help:
        case PlayerOptions::Mode::Version:
            // Counts the raw arguments, so a stray entry point or an option's value is refused as
            // well. When there is just one, it is the mode option itself.
            if (arguments_.size() != 1) return fail(modeOption_ + " takes nothing else");
            break;
        case PlayerOptions::Mode::Loading:
            if (!options_.entry.empty()) return fail("--loading plays no entry point, but " + options_.entry + " was given");
            break;
        // Check has returned above; the case is here so that the switch covers each mode.
        case PlayerOptions::Mode::Check:
            break;
        case PlayerOptions::Mode::Play:
            // Play is the mode when no option chose one, so an empty command line ends here.
            if (options_.entry.empty()) return fail("no entry point given (see --list), nor --loading");
            break;
        }
        // shotEvery has a default of 60, so its value cannot show whether the option was given;
        // seen_ can.
        if (seen_.contains("--every") && !options_.shotsFolder) return fail("--every needs --shots");
        // Only an explicit --window clashes. With the display left at Auto, gles is accepted here.
        if (options_.renderer == PlayerOptions::Renderer::Gles && options_.display == PlayerOptions::Display::Window) {
            return fail("--renderer gles draws headless and does not go with --window");
        }
        return {options_, {}};
    }

    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;
    PlayerOptions options_;
    std::set<std::string> seen_;
    std::string modeOption_;  // the option that chose the mode, if one did
    std::vector<std::string> positional_;
    // Meaningful only after option() has returned false.
    std::string error_;
};

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) { return Parser(arguments).run(); }

std::string PlayerOptions::windowTitle() const {
    // While loading, entry is empty, since finish() refuses an entry point together with
    // --loading.
    return "footyplay: " + (mode == Mode::Loading ? std::string("the loading scene") : entry);
}

// The defaults in this text are written by hand: 640x960, 60 and 300 have to be changed together
// with PlayerOptions and DefaultHeadlessMaxSeconds. A new option likewise needs its line added
// here, as nothing derives the text from the parser's tables.
const char* usageText() {
    return "usage: footy-play ENTRY [options]   play one entry point\n"
           "       footy-play --loading [options] show the loading scene\n"
           "       footy-play --list              print the entry points: what each plays and reports\n"
           "       footy-play --check [--resources DIR]... [PATH|ENTRY]...\n"
           "                                      check level files against what their scenes read\n"
           "       footy-play --help | --version  print this usage or the module's version\n"
           "options:\n"
           "  --host FILE           host profile: a property list of DataWrapperJava answers\n"
           "  --absent NAME[,NAME]  host methods the host lacks (repeatable)\n"
           "  --input FILE          input script (default headless: the pack's demo/ENTRY.input)\n"
           "  --resources DIR|APK   resource root, a folder or an app package, searched before the pack (repeatable)\n"
           "  --size WxH            window size in points (default 640x960)\n"
           "  --seed N              seeds the C generator and the engine's random helpers\n"
           "  --max-seconds S       seconds of scene time (default 300 headless, none in a window)\n"
           "  --screenshot FILE     PNG of the last frame\n"
           "  --shots DIR           a PNG every --every N frames (default 60)\n"
           "  --record FILE         the run's touches written to FILE as an input script\n"
           "  --frame-times FILE    each frame's wall time, a line \"N MICROSECONDS\"; headless with\n"
           "                        --renderer given, every frame is drawn offscreen\n"
           "  --sound-file FILE.wav the run's mixed sound as a 16-bit WAV at scene time, a frame's\n"
           "                        1/60 s of it for every frame run (instead of the speakers)\n"
           "  --headless, --window  default: a window when a display is there\n"
           "  --renderer NAME       software (default) or gles: OpenGL ES 2.0 through headless EGL\n"
           "  --verbose             the per-frame and per-call debug lines too (standard error)";
}
