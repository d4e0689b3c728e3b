// The program itself, driven by scripts as a child would drive it: from the start screen to the
// menu, choices that survive a restart, the parents' area behind its hold; and --language and
// --difficulty, which hold for one run and store nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Settings.h"
#include "engine/core/Storage.h"
#include "engine/gfx/FontLookup.h"
#include "support/TempDir.h"

namespace {
// A run that ends with a non-zero status leaves both members empty, so a caller comparing the
// scene name fails instead of reading half a result.
struct ProgramRun {
    std::string scene;
    std::map<std::string, std::string> texts; // path → text of the shown objects
};

// Runs the program headless with a script and reads the objects shown at the end.
ProgramRun runScript(const testsupport::TempDir& data, const std::string& args, const std::string& script) {
    // The script and the tree dump share the data folder with the program's own store. Later runs
    // on the same folder overwrite them.
    const std::string scriptFile = data.file("script.txt").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program is started and reads the script.
    std::ofstream(scriptFile) << script;
    const std::string tree = data.file("tree.json").string();
    const std::string cmd = std::string(ZINTARO_BINARY) + " --headless --fixed-dt 0.02 --seed 1 --data-dir " +
                            data.str() + " --script " + scriptFile + " --dump-tree " + tree + " " + args + " 2>/dev/null";
    ProgramRun run;
    // Returning here also keeps a tree.json left by an earlier run in the same folder from being
    // read as this run's result.
    if (std::system(cmd.c_str()) != 0) return run;
    std::ifstream in(tree);
    const nlohmann::json dump = nlohmann::json::parse(in);
    run.scene = dump["scene"].get<std::string>();
    for (const auto& o : dump["objects"])
        if (o.contains("text")) run.texts[o["path"].get<std::string>()] = o["text"].get<std::string>();
    return run;
}
} // namespace

TEST(AppRun, AChildsWayFromTheStartScreenAndTheChoicesKeptForTheNextRun) {
    // One folder serves the three runs below; that is what carries the choices from one process to
    // the next.
    testsupport::TempDir data;
    ProgramRun run = runScript(data, "", "at 0.5 tap Canvas/PlayButton\n"
                                  "at 1.0 tap Canvas/TopBar/Flags/FlagSpain\n"
                                  "at 1.5 tap Canvas/TopBar/Difficulty\n"
                                  "at 2.0 tap DifficultyScreen/Panel/Buttons/Hard\n"
                                  "at 2.5 tap DifficultyScreen/Panel/Close\n"
                                  "at 3.0 quit\n");
    EXPECT_EQ(run.scene, "MainMenu");
    EXPECT_EQ(run.texts["Canvas/TopBar/Difficulty/Text"], "Dificultad");
    EXPECT_EQ(run.texts["Canvas/Games/Game9/Name"], "Laberinto");

    // The parents' area: a hold of 2 s is not enough, one of 2.7 s is, on release.
    run = runScript(data, "--scene MainMenu", "at 0.5 down 1216 668\nat 2.5 up 1216 668\nat 3.0 quit\n");
    EXPECT_EQ(run.scene, "MainMenu");
    EXPECT_EQ(run.texts["Canvas/TopBar/Difficulty/Text"], "Dificultad") << "the language was kept";
    // Down at 0.5 and up at 3.2 makes a hold of 2.7 s; the run before released at 2.5, after 2.0
    // s, and stayed on the menu.
    run = runScript(data, "--scene MainMenu", "at 0.5 down 1216 668\nat 3.2 up 1216 668\nat 3.5 quit\n");
    EXPECT_EQ(run.scene, "ParentalScreen");
    EXPECT_EQ(run.texts["Canvas/Links/Rate/Text"], "Puntuar");

    // The store is opened in the test process after the last run has ended. The fallback of -1
    // differs from both expected values, so a missing key fails the check.
    engine::Storage storage(data.str());
    engine::Settings settings(storage);
    EXPECT_EQ(settings.getInt("LANGUAGE", -1), 2);
    EXPECT_EQ(settings.getInt("DIFICULTAD", -1), 3);
}

TEST(AppRun, LanguageAndDifficultyForOneRunAreShownAndNotStored) {
    testsupport::TempDir data;
    const std::string tree = data.file("tree.json").string();
    const std::string cmd = std::string(ZINTARO_BINARY) + " --headless --frames 5 --fixed-dt 0.02 --scene MainMenu" +
                            " --language 3 --difficulty 1 --data-dir " + data.str() + " --dump-tree " + tree +
                            " 2>/dev/null";
    // This has to stop the test: without a finished run there may be no tree file, and parsing an
    // empty stream throws.
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::ifstream in(tree);
    const nlohmann::json dump = nlohmann::json::parse(in);
    std::map<std::string, std::string> texts;
    for (const auto& o : dump["objects"])
        if (o.contains("text")) texts[o["path"].get<std::string>()] = o["text"].get<std::string>();
    EXPECT_EQ(texts["Canvas/TopBar/Difficulty/Text"], "Dificuldade");
    EXPECT_EQ(texts["Canvas/Games/Game9/Name"], "Labirinto");

    engine::Storage storage(data.str());
    engine::Settings settings(storage);
    EXPECT_FALSE(settings.hasKey("LANGUAGE"));
    EXPECT_FALSE(settings.hasKey("DIFICULTAD"));
    EXPECT_FALSE(settings.hasKey("FIRST_TIME")) << "the first start is left to a run of the user's";
    // The folder was new and the fallback is -1, so reading 1 shows that the store was written.
    // The absent keys above are therefore not explained by a run that saved nothing.
    EXPECT_EQ(settings.getInt("RATE_COUNT", -1), 1);
}

// The text font is needed: without it the program says what is missing and stops. The emoji
// font is not, while the vector art is there: then the program starts with a warning.
TEST(AppRun, WithoutTheTextFontTheProgramStopsWithoutTheEmojiFontItWarns) {
    const auto runWithFonts = [](const testsupport::TempDir& data, const std::string& fontDir, std::string& text) {
        const std::string log = data.file("log.txt").string();
        const std::string cmd = "ZINTARO_FONT_DIR=" + fontDir + " " + std::string(ZINTARO_BINARY) +
                                " --headless --frames 5 --data-dir " + data.str() + " 2>" + log;
        const int status = std::system(cmd.c_str());
        std::ifstream in(log);
        text.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string warning = "Zintaro starts without the picture font (NotoColorEmoji.ttf, package "
                                "fonts-noto-color-emoji): the pictures are drawn from their vector art";
    {
        testsupport::TempDir data;
        std::string text;
        EXPECT_EQ(runWithFonts(data, data.str(), text), 3);
        EXPECT_NE(text.find("Zintaro cannot start: the text font (NotoSansCJK-Regular.ttc, package fonts-noto-cjk) "
                            "cannot be found"),
                  std::string::npos)
            << text;
    }
    {
        // A folder with the text faces only.
        testsupport::TempDir data, fonts;
        for (const char* face : {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"}) {
            const std::string path = engine::FontLookup::find({"Noto Sans CJK SC", false, face});
            ASSERT_FALSE(path.empty()) << face;
            std::filesystem::create_symlink(path, fonts.file(face));
        }
        std::string text;
        EXPECT_EQ(runWithFonts(data, fonts.str(), text), 0) << text;
        EXPECT_NE(text.find(warning), std::string::npos) << text;
    }
}

// A closed terminal (HUP), Ctrl+C (INT) and the session's end (TERM) close the program as its
// window's button does: the word search in play is saved and the exit code is 0.
TEST(AppRun, HangupInterruptAndTerminateSaveAndExitWithZero) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        testsupport::TempDir data;
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const std::string dir = data.str();
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::execl(ZINTARO_BINARY, ZINTARO_BINARY, "--headless", "--scene", "Game2_WordSearch", "--data-dir", dir.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_GT(child, 0);
        ::close(out[1]);
        // The signal goes once the word search has started (its first line about the save).
        std::string log;
        char buffer[4096];
        while (log.find("Save file location") == std::string::npos) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            log.append(buffer, static_cast<size_t>(n));
        }
        ASSERT_NE(log.find("Save file location"), std::string::npos) << log;
        ::kill(child, signal);
        while (::read(out[0], buffer, sizeof buffer) > 0) {
        }
        ::close(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(engine::Storage(dir).read("save_data.json").has_value());
    }
}

// Measuring a screen starts from a fresh install in a folder of its own: the player's settings
// (RATE_COUNT, which would bring up the rate prompt) are neither read nor written.
TEST(AppRun, FrameCostKeepsOutOfThePlayersDataFolder) {
    testsupport::TempDir home;
    const std::string cmd = "HOME=" + home.str() + " XDG_DATA_HOME=" + home.str() + "/share " + std::string(ZINTARO_BINARY) +
                            " --headless --frame-cost MainMenu --frames 5 >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::recursive_directory_iterator(home.str())) ++files;
    EXPECT_EQ(files, 0);
}
