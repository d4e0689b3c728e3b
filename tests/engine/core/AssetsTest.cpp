/*
 * Checks where the program looks for its data files and which folder it settles on. A pure step
 * lists candidate folders from the program's own place; locating then takes the first that holds
 * the icon and remembers it for later reads. The tests build real folders in a temporary directory
 * and restore the shared state afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "support/EnvGuard.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::Assets;

namespace {
// Leaves folder() as the tests found it.
struct LocatedGuard {
    ~LocatedGuard() { Assets::resetLocated(); }
};
} // namespace

TEST(Assets, TheSourceTreeIsAFallbackOnlyForAProgramInItsBuildTree) {
    const Assets::Search search{"../share/zintaro", "/work/z/build", "/work/z/assets"};
    struct Case {
        std::string programDir;
        std::vector<std::string> expected;
    };
    // The build2 row guards against comparing paths as plain text: "/work/z/build2" begins with
    // "/work/z/build" but is not inside it. The trailing slash on a program folder must not matter
    // either.
    for (const Case& c : std::vector<Case>{
             {"/opt/kids/bin/", {"/opt/kids/share/zintaro"}},                                  // installed
             {"/work/z/build/src/app/", {"/work/z/build/src/share/zintaro", "/work/z/assets"}}, // build tree
             {"/work/z/build2/src/app/", {"/work/z/build2/src/share/zintaro"}},                // a sibling, not inside
             {"", {}},                                                                          // unknown
         }) {
        EXPECT_EQ(Assets::candidates(search, c.programDir), c.expected) << c.programDir;
    }
}

TEST(Assets, LocateKeepsTheFirstFolderWithTheIconAndNamesEveryFolderWhenNoneHasIt) {
    testsupport::EnvGuard noOverride("ZINTARO_ASSET_DIR", "");
    LocatedGuard guard;
    testsupport::TempDir root;
    const fs::path build = root.file("build"), program = build / "bin", installed = build / "share/zintaro",
                   source = root.file("assets");
    for (const fs::path& dir : {program, installed, source}) fs::create_directories(dir);
    const Assets::Search search{"../share/zintaro", build.string(), source.string()};
    // Resolves symbolic links in the temporary path, so the strings compared below have one form.
    const std::string programDir = fs::weakly_canonical(program).string();
    // A data file alone does not make a folder count; only the icon does. The temporary stream
    // closes at the end of the statement, so the file is complete before the search.
    std::ofstream(source / "words.txt") << "gato";

    engine::LogCapture log;
    EXPECT_EQ(Assets::locate(search, programDir), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(fs::weakly_canonical(installed).string()), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(fs::weakly_canonical(source).string()), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(Assets::read("words.txt")) << "with no folder found, no file is read from anywhere";

    std::ofstream(source / Assets::kIcon) << "<svg/>";
    EXPECT_EQ(Assets::locate(search, programDir), fs::weakly_canonical(source).string());
    EXPECT_EQ(Assets::read("words.txt"), "gato");
    std::ofstream(installed / Assets::kIcon) << "<svg/>";
    // Both folders now have the icon, so the order of the candidates decides.
    EXPECT_EQ(Assets::locate(search, programDir), fs::weakly_canonical(installed).string());
    EXPECT_EQ(Assets::folder(), fs::weakly_canonical(installed).string());

    // Names the source folder while the installed one is remembered, so the two answers can be
    // told apart.
    testsupport::EnvGuard chosen("ZINTARO_ASSET_DIR", source.string());
    EXPECT_EQ(Assets::folder(), source.string()) << "the environment wins";
}
