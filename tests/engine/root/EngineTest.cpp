/*
 * Starts the built program through the shell and judges it from outside, by its exit code, its
 * output and the files it leaves in a temporary data directory. Bad input is expected to end with
 * code 2, while damaged settings must not stop the run. The last test skips the process and calls
 * the option parser directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Arguments reach the shell unquoted, so a space splits them. The log is read before logDir goes
// out of scope.
int runZintaro(const std::string& args, std::string* errors = nullptr) {
    testsupport::TempDir logDir;
    const std::string log = logDir.file("stderr.txt").string();
    const std::string cmd = std::string(ZINTARO_BINARY) + " " + args + " 2>" + log;
    const int status = std::system(cmd.c_str());
    if (errors) {
        std::ifstream in(log);
        errors->assign(std::istreambuf_iterator<char>(in), {});
    }
    // std::system returns a wait status, not the exit code. A run ended by a signal gives -1,
    // which no real exit code (0 to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(App, HeadlessRunsItsFramesAndExitsZero) {
    testsupport::TempDir data;
    std::string errors;
    EXPECT_EQ(runZintaro("--headless --frames 120 --fixed-dt 0.016 --seed 3 --data-dir " + data.str(), &errors), 0);
    // From the build tree the program finds its files in the source tree.
    const std::string found = "[info] Assets: ";
    const auto at = errors.find(found);
    ASSERT_NE(at, std::string::npos) << errors;
    // Takes the rest of the line after the prefix: with the 15-character prefix at 10 and the
    // newline at 40, it copies 15 characters from 25.
    const std::string dir = errors.substr(at + found.size(), errors.find('\n', at) - at - found.size());
    EXPECT_TRUE(fs::is_regular_file(fs::path(dir) / "icon.svg")) << dir;
}

TEST(App, VersionPrintsTheNameAndTheVersionAndStops) {
    testsupport::TempDir out;
    const std::string file = out.file("stdout.txt").string();
    const int status = std::system((std::string(ZINTARO_BINARY) + " --version --frames oops >" + file).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2); // a bad option still wins
    // The redirection truncates the file, so nothing from the first run is read below.
    ASSERT_EQ(std::system((std::string(ZINTARO_BINARY) + " --version >" + file).c_str()), 0);
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, zintaro::versionText());
    EXPECT_EQ(line.rfind(std::string(zintaro::appName()) + " ", 0), 0u) << line;
}

TEST(App, UnknownSceneIsAClearErrorWithExitCodeTwo) {
    testsupport::TempDir data;
    std::string errors;
    EXPECT_EQ(runZintaro("--headless --frames 5 --scene NoSuchScene --data-dir " + data.str(), &errors), 2);
    EXPECT_NE(errors.find("NoSuchScene"), std::string::npos);
}

TEST(App, CorruptedSettingsAreLoggedKeptAsideAndTheRunGoesOn) {
    testsupport::TempDir data;
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the program starts.
    std::ofstream(data.file("settings.json")) << "{\"int\": {\"LANGUAGE\": ";
    std::string errors;
    EXPECT_EQ(runZintaro("--headless --frames 120 --data-dir " + data.str(), &errors), 0);
    EXPECT_NE(errors.find("settings.json"), std::string::npos);
    int aside = 0;
    for (auto& e : fs::directory_iterator(data.str()))
        if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST(CommandLine, ParsesOptionsAndRefusesBadOnes) {
    std::string error;
    auto cl = zintaro::parseCommandLine({"--headless", "--frames", "10", "--fixed-dt", "0.02", "--scene", "MainMenu",
                                         "--seed", "7", "--language", "2", "--size", "1024x600"},
                                        error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 10);
    EXPECT_FLOAT_EQ(*cl->fixedDt, 0.02f);
    EXPECT_EQ(cl->scene, "MainMenu");
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->language, 2);
    EXPECT_EQ(cl->width, 1024);
    EXPECT_TRUE(cl->sizeGiven); // exactly that size, not fitted to the screen
    EXPECT_FALSE(zintaro::parseCommandLine({"--headless"}, error)->sizeGiven);

    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--fixed-dt", "0"}, {"--language", "4"},
             {"--size", "big"}, {"--whatever"}}) {
        // Cleared each time, so a message left by the previous case cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(zintaro::parseCommandLine(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}
