/*
 * Holds the source tree to the folder arrows of layers.txt, and tests the checker that does so.
 * readLayers turns the file into layers with a list of faults, and includeFaults takes those
 * layers and lists the includes that break them. The first tests run on the real tree; the rest
 * write small trees through FixtureTree and compare the faults with the text a table expects.
 * Layers are read and found faultless before the real includes are judged, since wrong arrows
 * would make those results meaningless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "include_rules.h"

namespace layers_test {
namespace {

using include_check::includeFaults;
using include_check::Layers;
using include_check::readLayers;

namespace fs = std::filesystem;

const fs::path SourceRoot = FOOTY_SOURCE_DIR;

// Used as the failure message, so a failed expectation prints every fault and not just their
// number.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// A source tree of its own in the test's temporary folder (one a process:
// other builds may run the same case at the same time).
class FixtureTree {
public:
    explicit FixtureTree(const std::string& name)
        : root_(fs::path(testing::TempDir()) / ("layers_" + name + "_" + std::to_string(getpid()))) {
        // Process ids are reused, so a folder left by a run that was killed could bear this name;
        // its old files would add faults to the case.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // Runs also when an ASSERT leaves the test early, since that is a plain return.
    ~FixtureTree() { fs::remove_all(root_); }

    void write(const std::string& relative, const std::string& text) const {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the checker reads it.
        std::ofstream(file) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

TEST(LayersFile, ListsEachFolderOnceWithNoCycle) {
    const Layers layers = readLayers(SourceRoot / "layers.txt");
    EXPECT_TRUE(layers.faults.empty()) << joined(layers.faults);
    // An empty fault list alone could also come from a file with little in it; this asks for a
    // real path from player to engine.
    EXPECT_TRUE(layers.reachableFrom("player").contains("engine"));
}

// The design document shows the arrows as the file gives them, one
// indented line a folder, so the two cannot drift apart.
TEST(LayersFile, IsShownLineForLineInTheDesign) {
    std::ifstream design(SourceRoot / "docs" / "design.md");
    std::vector<std::string> shown;
    // Lines are kept whole because the comparison below is exact: "engine:" in layers.txt must
    // stand as four spaces and "engine:", with nothing after it.
    for (std::string line; std::getline(design, line);) shown.push_back(line);
    std::ifstream file(SourceRoot / "layers.txt");
    int folders = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with("#")) continue;
        ++folders;
        EXPECT_NE(std::find(shown.begin(), shown.end(), "    " + line), shown.end())
            << "docs/design.md does not show the line of layers.txt\n    " << line;
    }
    // A missing or empty layers.txt would leave the loop with nothing to compare; the count makes
    // that fail.
    EXPECT_GT(folders, 0);
}

// A folder of sources the file does not govern would escape every rule
// (third_party/ holds other projects' sources, built as they come).
TEST(LayersFile, GovernsEveryFolderOfSources) {
    const Layers layers = readLayers(SourceRoot / "layers.txt");
    for (const auto& entry : fs::directory_iterator(SourceRoot)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.starts_with(".") || name == "tests" || name == "bench" ||
            name == "third_party")
            continue;
        // Build folders may have any name, so they are known by the cache file CMake writes at
        // their top.
        if (fs::exists(entry.path() / "CMakeCache.txt")) continue;  // a build folder
        bool hasSources = false;
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            const std::string extension = file.path().extension().string();
            hasSources = hasSources || extension == ".cpp" || extension == ".h";
        }
        // A folder without a .cpp or .h at any depth, such as one of pictures, needs no line in
        // layers.txt.
        if (hasSources) {
            EXPECT_TRUE(layers.uses.contains(name)) << name << "/ is not in layers.txt";
        }
    }
}

TEST(SourceTree, EveryIncludeFollowsTheArrows) {
    const Layers layers = readLayers(SourceRoot / "layers.txt");
    ASSERT_TRUE(layers.faults.empty()) << joined(layers.faults);
    const std::vector<std::string> faults = includeFaults(SourceRoot, layers);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The name becomes both the test's name and part of its folder's, so it must be unique in the
// table and hold only letters, digits and underscores.
struct LayersFileCase {
    const char* name;
    const char* text;
    const char* fault;  // part of the one fault expected
};

class LayersFileFaults : public testing::TestWithParam<LayersFileCase> {};

TEST_P(LayersFileFaults, AreNamed) {
    const FixtureTree tree(GetParam().name);
    tree.write("layers.txt", GetParam().text);
    const Layers layers = readLayers(tree.root() / "layers.txt");
    // Stops here unless there is exactly one fault, as front() on an empty list is undefined.
    ASSERT_EQ(layers.faults.size(), 1u) << joined(layers.faults);
    EXPECT_NE(layers.faults.front().find(GetParam().fault), std::string::npos) << layers.faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayersFileFaults,
    testing::Values(LayersFileCase{"unlisted", "engine:\nmatch: engine framework\n", "match uses framework, which is not listed"},
                    LayersFileCase{"twice", "engine:\nengine:\n", "layers.txt:2: engine is listed twice"},
                    LayersFileCase{"malformed", "# comment\nengine\n", "layers.txt:2: not \"folder: folders\""},
                    LayersFileCase{"self", "engine: engine\n", "engine and engine use each other"}),
    [](const testing::TestParamInfo<LayersFileCase>& info) { return std::string(info.param.name); });

// Kept out of the table, which takes exactly one fault a case. Here engine uses match, match uses
// framework and framework uses engine, so the ring gives three; the number is checked, not the
// wording.
TEST(LayersFile, NamesACycleOnBothSides) {
    const FixtureTree tree("cycle");
    tree.write("layers.txt", "engine: match\nframework: engine\nmatch: framework\n");
    const Layers layers = readLayers(tree.root() / "layers.txt");
    EXPECT_EQ(layers.faults.size(), 3u) << joined(layers.faults);
}

struct IncludeCase {
    const char* name;
    const char* file;
    // The whole line as written in the file, so that cases can vary the spacing, the quotes or
    // brackets, and a comment in front.
    const char* include;
    const char* fault;  // part of the one fault expected; empty when the include is allowed
};

class Includes : public testing::TestWithParam<IncludeCase> {};

// A tree laid out like ours, with one file holding the include under test.
TEST_P(Includes, FollowTheArrows) {
    const IncludeCase& c = GetParam();
    const FixtureTree tree(c.name);
    // Arrows carry on through other folders: app lists only scenes, yet reaches engine by way of
    // match, actors and framework, which the case app_into_engine_through_the_layers relies on.
    tree.write("layers.txt",
               "engine:\nbridge: engine\nframework: bridge engine\nactors: framework\nmatch: actors\n"
               "scenes: match\napp: scenes\ntools: engine\n");
    // The header behind the "sdl/renderer.h" cases. The headers other cases include are not
    // written to the tree, so those are judged without the included file being there.
    tree.write("engine/platform/sdl/renderer.h", "#pragma once\n");
    tree.write(c.file, std::string("#pragma once\n\n") + c.include + "\n");
    const std::vector<std::string> faults = includeFaults(tree.root(), readLayers(tree.root() / "layers.txt"));
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << joined(faults);
    } else {
        // One include gives one fault even when it breaks two rules: "../scenes/free_kick.h" from
        // match both climbs out and goes against the arrows.
        ASSERT_EQ(faults.size(), 1u) << joined(faults);
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
        // rfind from position 0 can match only at the start, so the fault must open with the
        // file's path in the tree and the line, as in "match/field.h:3: ".
        EXPECT_EQ(faults.front().rfind(std::string(c.file) + ":3: ", 0), 0u) << faults.front();
    }
}

// Many cases differ only in the file that holds the include: <SDL.h> is allowed in
// engine/platform/sdl/ and refused in scenes/, and <jni.h> is allowed in app/jni/ but not in
// match/. A file directly in engine/platform/ belongs to no back end, so text.h is refused its
// library. A climb is refused even where the arrows allow the target, as climbing_within_reach
// shows; its fault then gives the spelling to use.
INSTANTIATE_TEST_SUITE_P(
    Table, Includes,
    testing::Values(
        IncludeCase{"match_into_scenes", "match/field.h", "#include \"scenes/free_kick.h\"", "match may not include scenes"},
        IncludeCase{"engine_into_framework", "engine/src/node.cpp", "#include \"framework/area.h\"",
                    "engine may not include framework"},
        IncludeCase{"bridge_into_app", "bridge/host.cpp", "  #  include \"app/launch.h\"", "bridge may not include app"},
        IncludeCase{"scenes_into_match", "scenes/free_kick.cpp", "#include \"match/field.h\"", ""},
        IncludeCase{"app_into_engine_through_the_layers", "app/start.cpp", "#include \"engine/log.h\"", ""},
        IncludeCase{"own_folder_bare", "match/field.cpp", "#include \"field.h\"", ""},
        IncludeCase{"climbing_out", "match/field.cpp", "#include \"../scenes/free_kick.h\"", "never climbs out"},
        IncludeCase{"commented_out", "match/field.cpp", "// #include \"scenes/free_kick.h\"", ""},
        IncludeCase{"engine_core_into_a_back_end", "engine/src/label.cpp", "#include \"sdl/renderer.h\"",
                    "only the back end sdl sees its own headers"},
        IncludeCase{"back_end_into_itself", "engine/platform/sdl/window.cpp", "#include \"sdl/renderer.h\"", ""},
        IncludeCase{"back_end_with_its_library", "engine/platform/sdl/window.cpp", "#include <SDL.h>", ""},
        IncludeCase{"engine_core_with_a_platform_library", "engine/src/label.cpp", "#include <SDL_ttf.h>",
                    "only a back end in engine/platform/ includes a platform library"},
        IncludeCase{"platform_interface_with_a_platform_library", "engine/platform/text.h", "#include <ft2build.h>",
                    "only a back end in engine/platform/"},
        IncludeCase{"game_with_gles", "match/field.cpp", "#include <GLES2/gl2.h>", "only a back end"},
        IncludeCase{"game_with_openal", "match/crowd.cpp", "#include <AL/al.h>", "only a back end"},
        IncludeCase{"back_end_with_a_decoder", "engine/platform/openal/decoder.cpp", "#include <sndfile.h>", ""},
        IncludeCase{"tools_with_sdl", "tools/pack/sound.cpp", "#include <SDL_mixer.h>", ""},
        IncludeCase{"jni_glue", "app/jni/entry_points.cpp", "#include <jni.h>", ""},
        IncludeCase{"jni_outside_the_glue", "match/field.cpp", "#include <jni.h>", "only the glue in a jni/ folder"},
        IncludeCase{"standard_library", "match/field.cpp", "#include <vector>", ""},
        // Each fault names the line of layers.txt it breaks, and a climb says where it lands.
        IncludeCase{"wrong_way_names_its_arrow", "bridge/host.h", "#include \"app/launch.h\"",
                    "bridge may not include app (layers.txt: \"bridge: engine\")"},
        IncludeCase{"climbing_out_of_reach", "match/field.h", "#include \"../scenes/free_kick.h\"",
                    "it reaches scenes/, which match may not include (layers.txt: \"match: actors\")"},
        IncludeCase{"climbing_within_reach", "scenes/free_kick.cpp", "#include \"../match/field.h\"",
                    "write it \"match/field.h\""},
        IncludeCase{"climbing_out_of_the_tree", "match/field.cpp", "#include \"../../field.h\"",
                    "it reaches outside the source tree"},
        IncludeCase{"game_with_a_platform_library_names_its_arrow", "scenes/free_kick.h", "#include <SDL.h>",
                    "scenes reaches it through the engine (layers.txt: \"scenes: match\")"}),
    [](const testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layers_test
