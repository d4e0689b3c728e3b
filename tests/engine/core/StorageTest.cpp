#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Storage.h"
#include "support/EnvGuard.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
void writeRaw(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
// Counts entries of any kind directly inside dir, so a leftover temporary file shows up as one too
// many.
int filesIn(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}
std::string readRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
// The files kept aside in dir as settings.json.broken-*.
std::vector<fs::path> keptAside(const std::string& dir) {
    std::vector<fs::path> aside;
    // rfind with position 0 can match only at the start of the name, so it works as a prefix test.
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) aside.push_back(e.path());
    return aside;
}
// Runs fn where file permissions apply: as root, under the unprivileged user id 65534, with
// dir handed to that user when the test wants the folder writable.
void withoutPrivileges(const std::string& dir, bool folderWritable, const std::function<void()>& fn) {
    if (::geteuid() != 0) {
        // Reading and entering stay allowed, but nothing can be created or renamed in the folder.
        if (!folderWritable) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        fn();
        // Full rights come back so that the caller can inspect the folder afterwards.
        fs::permissions(dir, fs::perms::owner_all);
        return;
    }
    constexpr uid_t kNobody = 65534;
    if (folderWritable) {
        // Only root may give a folder away, so this comes before the switch of user. A group of -1
        // leaves the group as it is.
        ASSERT_EQ(::chown(dir.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    }
    // This changes just the effective id. The saved id remains root, which is what permits the way
    // back after fn. If the switch fails, ASSERT leaves the helper and fn does not run.
    ASSERT_EQ(::seteuid(kNobody), 0);
    fn();
    ASSERT_EQ(::seteuid(0), 0);
}
} // namespace

// Each file holds one value the program cannot use next to sound ones. The sound ones are kept,
// the file goes aside untouched with one line naming the key, and the kept values are stored again.
TEST(Settings, UnusableValuesAreKeptAsideAndTheSoundOnesKept) {
    struct Case {
        std::string content;
        std::string logged;
        int language; // read back, -1 when absent
        float volume; // read back, -1 when absent
    };
    // These entries are spliced in after the bad LANGUAGE value, so reading has to go on past the
    // bad one to find them. RATE_COUNT is the largest int, which must still count as in range.
    const std::string sound = R"("DIFICULTAD": 3, "RATE_COUNT": 2147483647)";
    // The numbers are picked to show silent conversion. 4294967298 is 2^32 + 2 and would turn into
    // 2 if cut to 32 bits; -2147483649 is one below the smallest int; 1e300 fits a double but not
    // a float. A 2.0 is refused for an int although its value is whole.
    const std::vector<Case> cases = {
        {R"({"int": {"LANGUAGE": "3", )" + sound + "}}", R"(int "LANGUAGE": not a whole number (string))", -1, -1},
        {R"({"int": {"LANGUAGE": 2.0, )" + sound + "}}", R"(int "LANGUAGE": not a whole number (number))", -1, -1},
        {R"({"int": {"LANGUAGE": [2], )" + sound + "}}", R"(int "LANGUAGE": not a whole number (array))", -1, -1},
        {R"({"int": {"LANGUAGE": null, )" + sound + "}}", R"(int "LANGUAGE": not a whole number (null))", -1, -1},
        {R"({"int": {"LANGUAGE": true, )" + sound + "}}", R"(int "LANGUAGE": not a whole number (boolean))", -1, -1},
        {R"({"int": {"LANGUAGE": 4294967298, )" + sound + "}}", R"(int "LANGUAGE": 4294967298 is out of the 32-bit range)", -1, -1},
        {R"({"int": {"LANGUAGE": -2147483649, )" + sound + "}}", R"(int "LANGUAGE": -2147483649 is out of the 32-bit range)", -1, -1},
        {R"({"int": {"LANGUAGE": 2, )" + sound + R"(}, "float": {"SoundVolume": 1e300}})",
         R"(float "SoundVolume": 1e+300 is out of the float range)", 2, -1},
        {R"({"int": {"LANGUAGE": 2, )" + sound + R"(}, "float": {"SoundVolume": "0.5"}})",
         R"(float "SoundVolume": not a number (string))", 2, -1},
        {R"({"int": {"LANGUAGE": 2, )" + sound + R"(}, "float": [0.5]})", R"(section "float" is not an object (array))", 2, -1},
        {R"({"int": {"LANGUAGE": 2, )" + sound + R"(}, "float": {"SoundVolume": 0.5}, "text": {"name": 7}})",
         R"(text "name": not a text (number))", 2, 0.5f},
        {R"({"int": {"LANGUAGE": 2, )" + sound + R"(}, "float": {"SoundVolume": 0.5}, "extra": {}})",
         R"(unknown section "extra")", 2, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        testsupport::TempDir dir;
        writeRaw(dir.file("settings.json"), c.content);
        Storage storage(dir.str());
        {
            // Declared before the settings, so it still listens while they are destroyed at the
            // end of this block. By then any pending values are on disk for the second reading
            // below.
            LogCapture log;
            Settings s(storage);
            EXPECT_EQ(s.getInt("LANGUAGE", -1), c.language);
            EXPECT_EQ(s.getInt("DIFICULTAD", -1), 3);
            EXPECT_EQ(s.getInt("RATE_COUNT", -1), std::numeric_limits<int>::max());
            EXPECT_FLOAT_EQ(s.getFloat("SoundVolume", -1), c.volume);
            // One line covers the whole file: neither the sound keys nor the move aside may add
            // another.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find("the other values are kept"), std::string::npos);
        }
        const auto aside = keptAside(dir.str());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readRaw(aside[0]), c.content);
        // The sound values are on disk again and read back without a word.
        LogCapture quiet;
        Settings again(storage);
        EXPECT_EQ(again.getInt("DIFICULTAD", -1), 3);
        EXPECT_EQ(again.getInt("LANGUAGE", -1), c.language);
        EXPECT_TRUE(quiet.lines().empty());
        // A dropped value has to leave its key out of the new file, not stay behind as null.
        EXPECT_EQ(readRaw(dir.file("settings.json")).find("null"), std::string::npos);
    }
}

TEST(Settings, ValuesAtTheEdgesOfTheirRangesRoundTripUnchanged) {
    testsupport::TempDir dir;
    // C is the largest float written with a double's digits and must not be taken for out of
    // range. D has no decimal point: a float accepts a whole number, although an int refuses 2.0.
    const std::string content = R"({"int": {"A": 2147483647, "B": -2147483648}, "float": {"C": 3.4028234663852886e38, "D": 1}})";
    writeRaw(dir.file("settings.json"), content);
    Storage storage(dir.str());
    LogCapture log;
    Settings s(storage);
    EXPECT_EQ(s.getInt("A"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.getInt("B"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.getFloat("C"), std::numeric_limits<float>::max());
    EXPECT_EQ(s.getFloat("D"), 1.0f);
    EXPECT_TRUE(log.lines().empty());
    // Nothing was refused, so the file must not have been moved.
    EXPECT_TRUE(keptAside(dir.str()).empty());
}

TEST(Settings, NonFiniteFloatsAreNeverStored) {
    testsupport::TempDir dir;
    Storage storage(dir.str());
    Settings s(storage);
    s.setFloat("SoundVolume", 0.5f);
    LogCapture log;
    // Infinity and NaN have no form in JSON. Each attempt is refused with a log line of its own,
    // and the earlier 0.5 stays in memory and goes to disk.
    s.setFloat("SoundVolume", std::numeric_limits<float>::infinity());
    s.setFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FLOAT_EQ(s.getFloat("SoundVolume"), 0.5f);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readRaw(dir.file("settings.json")).find("null"), std::string::npos);
    // A fresh Settings has no memory of the calls above, so this value comes from the file.
    EXPECT_FLOAT_EQ(Settings(storage).getFloat("SoundVolume"), 0.5f);
}

// Something is at the path that cannot be read: it goes aside (whatever it is) and a later
// store writes a new file beside it; nothing waits on a pipe.
TEST(Settings, WhatCannotBeReadIsKeptAsideNotOverwritten) {
    struct Case {
        const char* what;
        // Puts the obstacle at the given path; it has to run before Settings is made, which reads
        // that path when constructed.
        std::function<void(const fs::path&)> make;
        std::string logged;
    };
    // Opening a pipe for reading normally blocks until someone opens it for writing, so the kind
    // of file has to be known before it is opened. A hang here would mean that this check is gone.
    const std::vector<Case> cases = {
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        c.make(dir.file("settings.json"));
        Storage storage(dir.str());
        LogCapture log;
        Settings s(storage);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("cannot be read (" + c.logged + ")"), std::string::npos) << log.lines()[0];
        ASSERT_EQ(keptAside(dir.str()).size(), 1u);
        // The path is free again after the move, so the flush can create an ordinary file there.
        s.setInt("LANGUAGE", 2);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(Settings(storage).getInt("LANGUAGE"), 2);
    }
}

TEST(Settings, AFileWithoutReadPermissionIsNeverOverwrittenUnread) {
    const std::string content = R"({"int": {"LANGUAGE": 3, "DIFICULTAD": 3}})";
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "kept aside" : "left in place");
        testsupport::TempDir dir;
        writeRaw(dir.file("settings.json"), content);
        fs::permissions(dir.file("settings.json"), fs::perms::none);
        std::vector<std::string> lines;
        bool flushed = true;
        withoutPrivileges(dir.str(), folderWritable, [&] {
            LogCapture log;
            Storage storage(dir.str());
            Settings s(storage);
            EXPECT_EQ(s.getInt("LANGUAGE", 1), 1);
            s.setInt("LANGUAGE", 1); // what the menu does next
            flushed = s.flush();
            lines = log.lines();
        });
        // A folder that cannot be written is still read: the file is found unreadable there too,
        // and, as it cannot go aside, it is left alone.
        ASSERT_EQ(lines.size(), folderWritable ? 1u : 2u);
        if (!folderWritable) {
            EXPECT_NE(lines[0].find("cannot be written (Permission denied); its files are read"), std::string::npos) << lines[0];
        }
        EXPECT_NE(lines.back().find("cannot be read (Permission denied)"), std::string::npos) << lines.back();
        fs::permissions(dir.file("settings.json"), fs::perms::owner_all);
        const auto aside = keptAside(dir.str());
        if (folderWritable) {
            EXPECT_TRUE(flushed);
            ASSERT_EQ(aside.size(), 1u);
            fs::permissions(aside[0], fs::perms::owner_all);
            EXPECT_EQ(readRaw(aside[0]), content);
        } else {
            EXPECT_FALSE(flushed);
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(readRaw(dir.file("settings.json")), content);
        }
    }
}

TEST(Settings, ChangesAreWrittenTogetherWhenFlushed) {
    testsupport::TempDir dir;
    Storage storage(dir.str());
    {
        Settings s(storage);
        for (int i = 0; i < 4; ++i) s.setInt(std::string("K").append(std::to_string(i)), i); // GCC 12 -Wrestrict: not "K" + s
        EXPECT_TRUE(s.pending());
        EXPECT_EQ(storage.writeCount(), 0);
        EXPECT_TRUE(s.flush());
        EXPECT_TRUE(s.flush()); // nothing new: no write
        EXPECT_EQ(storage.writeCount(), 1);
        s.deleteKey("K0");
    } // and what is left goes when the settings go
    EXPECT_EQ(storage.writeCount(), 2);
    Settings s(storage);
    EXPECT_FALSE(s.hasKey("K0"));
    EXPECT_EQ(s.getInt("K3"), 3);
}

TEST(Settings, ValuesSurviveARestartByKind) {
    testsupport::TempDir dir;
    {
        Storage storage(dir.str());
        // Declared after storage and so destroyed before it, which lets the destructor still write
        // the three values.
        Settings s(storage);
        EXPECT_EQ(s.getInt("LANGUAGE", 1), 1); // absent: the default, silently
        s.setInt("LANGUAGE", 3);
        s.setFloat("SoundVolume", 0.25f);
        // Text outside ASCII has to come back byte for byte.
        s.setString("name", "Niño 你好");
    }
    Storage storage(dir.str());
    Settings s(storage);
    EXPECT_EQ(s.getInt("LANGUAGE", 1), 3);
    EXPECT_FLOAT_EQ(s.getFloat("SoundVolume", 1.0f), 0.25f);
    EXPECT_EQ(s.getString("name"), "Niño 你好");
    EXPECT_EQ(s.getInt("SoundVolume", -1), -1); // a float key is not an int
    EXPECT_EQ(filesIn(dir.str()), 1);            // no temporary file left behind
}

TEST(Settings, BrokenFileIsKeptAsideAndTheDefaultsApply) {
    // The cases include an object cut short and sound JSON whose root is an array instead of an
    // object. The length 3 is given explicitly because std::string would otherwise stop at the
    // leading zero byte.
    const std::vector<std::string> broken = {"{\"int\": {\"LANGUAGE\": 2", "[1, 2, 3]", std::string("\0\xff\xfe", 3), ""};
    for (const auto& content : broken) {
        testsupport::TempDir dir;
        writeRaw(dir.file("settings.json"), content);
        LogCapture log;
        Storage storage(dir.str());
        Settings s(storage);
        EXPECT_EQ(s.getInt("LANGUAGE", 1), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("cannot be read"), std::string::npos);
        // The bad file is still there under another name, untouched.
        bool keptAside = false;
        // The local flag hides the helper of the same name, so the folder is searched here
        // directly.
        for (auto& e : fs::directory_iterator(dir.str()))
            if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
                std::ifstream in(e.path(), std::ios::binary);
                std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, content);
                keptAside = true;
            }
        EXPECT_TRUE(keptAside);
        s.setInt("LANGUAGE", 2); // and the program goes on storing
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(Settings(storage).getInt("LANGUAGE"), 2);
    }
}

TEST(Storage, WriteReplacesTheWholeFileAtomically) {
    testsupport::TempDir dir;
    Storage storage(dir.str());
    ASSERT_TRUE(storage.write("/save_data.json", "first version, rather long"));
    // Shorter than the first text, so any rest of the old content would show in the read. The
    // leading slash above makes no difference: both names reach one file, and the folder holds a
    // single entry.
    ASSERT_TRUE(storage.write("save_data.json", "second"));
    EXPECT_EQ(storage.read("save_data.json").value(), "second");
    EXPECT_EQ(storage.read("/save_data.json").value(), "second");
    EXPECT_FALSE(storage.read("missing.json").has_value());
    EXPECT_EQ(filesIn(dir.str()), 1);

    // A folder that cannot be written reports the failure instead of pretending.
    LogCapture log;
    // The path leads through a regular file, so no folder can be made there, whatever the user's
    // rights.
    Storage nowhere((dir.file("save_data.json") / "sub").string());
    EXPECT_FALSE(nowhere.write("x.json", "y"));
    EXPECT_EQ(storage.read("save_data.json").value(), "second");
}

TEST(Storage, AFolderThatCannotBeWrittenGivesOneLineAndTheDefaultsAndNoFilesElsewhere) {
    // work becomes the current folder for the test. It starts empty, so a file written to a
    // relative path by mistake is counted at the end.
    testsupport::TempDir dir, work;
    writeRaw(dir.file("home"), "a file where the home folder should be");
    const fs::path before = fs::current_path();
    fs::current_path(work.str());
    {
        // No per-user folder can be made (the home is not a folder), and a given folder under a file.
        testsupport::EnvGuard home("HOME", dir.file("home").string());
        // Both variables lead to a plain file or below it, so neither can supply a folder.
        testsupport::EnvGuard data("XDG_DATA_HOME", (dir.file("home") / "share").string());
        for (const std::string& folder : {std::string(), (dir.file("home") / "zintaro").string()}) {
            LogCapture log;
            Storage storage(folder);
            EXPECT_FALSE(storage.usable());
            ASSERT_EQ(log.lines().size(), 1u) << folder;
            EXPECT_NE(log.lines()[0].find("kept in memory for this run, starting from the defaults"), std::string::npos)
                << log.lines()[0];
            Settings settings(storage);
            settings.setInt("LANGUAGE", 3);
            // flush() reports the failure, but the value stays readable from memory, as the next
            // check shows.
            EXPECT_FALSE(settings.flush());
            EXPECT_EQ(settings.getInt("LANGUAGE", 1), 3) << "the run keeps its choices in memory";
            // An unusable folder answers like one where nothing was stored yet, which is why the
            // defaults apply without a second log line.
            EXPECT_EQ(storage.load("settings.json").state, StoredFile::State::Missing);
            EXPECT_EQ(log.lines().size(), 1u) << "one line, not one per write";
        }
    }
    EXPECT_EQ(filesIn(work.str()), 0) << "nothing is written to the current folder";
    // The current folder belongs to the whole process, so it is put back before work goes out of
    // scope.
    fs::current_path(before);
}

TEST(Json, ReadsWhatTheSaveReaderNeedsAndMissingKeysReadEmpty) {
    auto doc = JsonNode::parse(R"({"version": 2, "boards": [{"rows": 8, "time": 12.5, "words": ["SOL", "MAR"]}]})");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["version"].asInt(), 2);
    auto board = (*doc)["boards"][0];
    EXPECT_EQ(board["rows"].asInt(), 8);
    EXPECT_DOUBLE_EQ(board["time"].asDouble(), 12.5);
    EXPECT_EQ(board["words"].asArray().size(), 2u);
    EXPECT_EQ(board["words"][1].asString(), "MAR");
    // A missing key gives an empty node that can be indexed again, so a long path needs one check
    // at its end instead of one at each step. The negative index below behaves the same way.
    EXPECT_TRUE((*doc)["nothing"]["deeper"][3].isEmpty());
    EXPECT_EQ((*doc)["nothing"].asInt(-1), -1);
    EXPECT_EQ((*doc)["boards"][-1].size(), 0u);
    std::string why;
    // A failed parse returns no document and puts the reason into the string, if one is passed.
    EXPECT_FALSE(JsonNode::parse("{oops", &why));
    EXPECT_FALSE(why.empty());
}

TEST(Random, IntegerRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
    // The float draws go through the injected draw too: its first and last values are the ends.
    bool last = false;
    Random::setDraw([&](int a, int b) { return last ? b - 1 : a; });
    EXPECT_EQ(Random::range(3, 7), 3);
    EXPECT_FLOAT_EQ(Random::range(2.0f, 5.0f), 2.0f);
    last = true;
    EXPECT_EQ(Random::range(3, 7), 6);
    EXPECT_FLOAT_EQ(Random::range(2.0f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(Random::value(), 1.0f);
    Random::setDraw({});
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::range(4, 2), 4);

    Random::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) b.push_back(Random::range(0, 1000));
    EXPECT_EQ(a, b); // --seed makes runs repeat
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) ++seen[Random::range(0, 3)];
    for (int c : seen) EXPECT_GT(c, 850);
}

namespace {
// Stores four values every frame, as the menu's start sequence does in one frame.
class FourWrites : public Behaviour<FourWrites> {
public:
    // Adds one to each key per frame, so a key's value equals the number of frames the component
    // has lived.
    void update(float) override {
        Settings& s = Settings::current();
        for (const char* key : {"LANGUAGE", "DIFICULTAD", "RATE_COUNT", "FIRST_TIME"})
            s.setInt(key, s.getInt(key) + 1);
    }
};
} // namespace

TEST(Settings, TheRuntimeWritesOncePerFrameBeforeASceneChangeAndAtTheEnd) {
    testsupport::TempDir dir;
    {
        Runtime rt;
        // Set before the first scene, so that all writes of this run go to the temporary folder
        // and are counted there.
        rt.setStorage(std::make_unique<Storage>(dir.str()));
        const Storage& storage = rt.storage();
        rt.registerScene("Busy", [] { GameObject::create("Busy")->addComponent<FourWrites>(); });
        long long writesSeenByTheNextScene = -1;
        // Runs while the new scene is being built and records how many writes had been made by
        // then.
        rt.registerScene("Quiet", [&] { writesSeenByTheNextScene = storage.writeCount(); });
        ASSERT_TRUE(rt.loadSceneNow("Busy"));
        rt.step(0.016f);
        rt.step(0.016f);
        // Eight values were set in two frames; one write per frame makes 2.
        EXPECT_EQ(storage.writeCount(), 2);
        // Read from disk through a separate Settings. It changes nothing, so its destructor adds
        // no write to the count.
        EXPECT_EQ(Settings(storage).getInt("RATE_COUNT"), 2);

        rt.loadScene("Quiet"); // the frame that changes the scene writes before the old one goes
        rt.step(0.016f);
        // The Busy scene has its third update in the frame that replaces it. A count of 3 inside
        // the builder means that those values were written before the new scene was made.
        EXPECT_EQ(writesSeenByTheNextScene, 3);
        rt.step(0.016f);
        EXPECT_EQ(storage.writeCount(), 3); // nothing changed: nothing written

        // No step follows, so only the end of the Runtime at the close of this block can write it.
        rt.settings().setInt("GAME8_PUZZLES", 5); // changed in the last frame, written at the end
    }
    Storage storage(dir.str());
    EXPECT_EQ(Settings(storage).getInt("GAME8_PUZZLES"), 5);
    // Three updates of the Busy scene: two plain frames and the one that changed the scene.
    EXPECT_EQ(Settings(storage).getInt("FIRST_TIME"), 3);
}

// A data folder that cannot be written (a read-only disk or home) is still read: the stored
// language holds for the run, one line says nothing will be kept, and the file stays as it was.
TEST(Storage, AReadOnlyFolderIsReadAndSaysOnceThatNothingWillBeKept) {
    testsupport::TempDir dir;
    const std::string content = R"({"int": {"LANGUAGE": 2}})";
    writeRaw(dir.file("settings.json"), content);
    writeRaw(dir.file("save_data.json"), "saved");
    std::vector<std::string> lines;
    int language = 0;
    bool flushed = true;
    std::optional<std::string> save;
    withoutPrivileges(dir.str(), false, [&] {
        LogCapture log;
        Storage storage(dir.str());
        EXPECT_FALSE(storage.usable());
        Settings s(storage);
        language = s.getInt("LANGUAGE", 1);
        s.setInt("RATE_COUNT", 1);
        flushed = s.flush();
        save = storage.read("save_data.json");
        EXPECT_FALSE(storage.write("save_data.json", "new"));
        lines = log.lines();
    });
    EXPECT_EQ(language, 2);
    EXPECT_EQ(save, "saved");
    EXPECT_FALSE(flushed);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("its files are read, but settings and saves are kept in memory for this run: nothing will be kept"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(readRaw(dir.file("settings.json")), content);
    EXPECT_EQ(readRaw(dir.file("save_data.json")), "saved");
}

// Two copies of the program on one data folder, writing the same file at the same moment (a
// second process, and a second storage in this one): each write has a temporary file of its
// own, so a reader only ever finds one whole version, and no temporary file is left.
TEST(Storage, TwoCopiesWritingAtOnceNeverMixTheirFiles) {
    testsupport::TempDir dir;
    const std::string first(20000, 'a'), second(30000, 'b'), third(25000, 'c');
    Storage one(dir.str()), other(dir.str());
    ASSERT_TRUE(one.write("save_data.json", first));
    auto writes = [](const Storage& storage, const std::string& text) {
        int failures = 0;
        for (int i = 0; i < 200; ++i) failures += !storage.write("save_data.json", text);
        return failures;
    };
    const pid_t copy = ::fork();
    if (copy == 0) ::_exit(writes(Storage(dir.str()), third));
    ASSERT_GT(copy, 0);
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::thread a([&] { failures += writes(one, first); }), b([&] { failures += writes(other, second); });
    int reads = 0, mixed = 0;
    std::thread reader([&] {
        while (!done) {
            const auto text = one.read("save_data.json");
            ++reads;
            if (!text || (*text != first && *text != second && *text != third)) ++mixed;
        }
    });
    a.join();
    b.join();
    int status = -1;
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    done = true;
    reader.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's writes failed";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(filesIn(dir.str()), 1) << "no temporary file is left";
}

// A temporary file whose writer is gone (killed during a write) is removed when the folder is
// next opened; one of a copy still running is its own and stays.
TEST(Storage, TemporaryFilesOfEndedRunsAreRemovedAtStart) {
    testsupport::TempDir dir;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = "settings.json.tmp-" + std::to_string(child) + "-3";
    const std::string live = "save_data.json.tmp-" + std::to_string(::getppid()) + "-1";
    writeRaw(dir.file(dead), "{\"int\":");
    writeRaw(dir.file(live), "half");
    writeRaw(dir.file("notes.tmp-x"), "not ours");
    LogCapture log;
    Storage storage(dir.str());
    EXPECT_FALSE(fs::exists(dir.file(dead)));
    EXPECT_TRUE(fs::exists(dir.file(live)));
    EXPECT_TRUE(fs::exists(dir.file("notes.tmp-x")));
    EXPECT_TRUE(log.contains("Removed '" + dead + "', left in the data folder by a run that ended while it wrote"));
}
