/*
 * Checks how the asset folder is chosen from a search (a path relative to the program, a build
 * folder and a source folder) and the program's own folder. The first test compares candidate
 * lists as plain strings; the second makes real folders and shows that the choice depends on which
 * of them holds the icon file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/AssetDir.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::AssetSearch;

TEST(AssetDir, TheSourceTreeIsAFallbackOnlyForAProgramInItsBuildTree) {
    const AssetSearch search{"../share/zintaro", "/work/z/build", "/work/z/data"};
    struct Case {
        std::string programDir;
        std::vector<std::string> expected;
    };
    // The relative path is joined to the program folder and its ".." resolved, so /opt/kids/bin/
    // gives /opt/kids/share/zintaro. /work/z/build2 begins with the same letters as /work/z/build,
    // so a bare prefix comparison would wrongly add the source folder here.
    for (const Case& c : std::vector<Case>{
             {"/opt/kids/bin/", {"/opt/kids/share/zintaro"}},                                   // installed
             {"/work/z/build/src/app/", {"/work/z/build/src/share/zintaro", "/work/z/data"}},   // build tree
             {"/work/z/build2/src/app/", {"/work/z/build2/src/share/zintaro"}},                 // a sibling, not inside
             {"", {}},                                                                           // unknown
         }) {
        EXPECT_EQ(engine::assetCandidates(search, c.programDir), c.expected) << c.programDir;
    }
}

TEST(AssetDir, TakesTheFirstFolderWithItsFilesAndNamesEveryFolderWhenNoneHasThem) {
    testsupport::TempDir root;
    const fs::path build = root.file("build"), program = build / "bin", installed = build / "share/zintaro",
                   source = root.file("data");
    fs::create_directories(program);
    fs::create_directories(installed);
    fs::create_directories(source);
    const AssetSearch search{"../share/zintaro", build.string(), source.string()};
    // Expected paths are canonical too, so a temp folder reached through a symlink still compares
    // equal.
    const std::string programDir = fs::weakly_canonical(program).string();

    engine::LogCapture log;
    EXPECT_EQ(engine::findAssetDir(search, programDir), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(fs::weakly_canonical(installed).string()), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(fs::weakly_canonical(source).string()), std::string::npos) << log.lines()[0];

    // With the icon only in the source folder, the search passes over the installed one, though
    // that folder exists.
    std::ofstream(source / engine::kAssetIcon) << "<svg/>";
    EXPECT_EQ(engine::findAssetDir(search, programDir), fs::weakly_canonical(source).string());
    // Both folders now qualify, so this result shows the order: installed before source.
    std::ofstream(installed / engine::kAssetIcon) << "<svg/>";
    EXPECT_EQ(engine::findAssetDir(search, programDir), fs::weakly_canonical(installed).string());
}
