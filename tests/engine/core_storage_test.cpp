/*
 * Exercises saved settings, file storage, JSON reading, random numbers and background jobs through
 * what a caller can observe. The storage cases use real files in temporary folders: Settings reads
 * and writes through a Storage, so a fresh pair on the same folder stands for a restart. Random
 * and Workers hold state shared across the process, so the tests here put back a substituted
 * random source and join a thread that is still running before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Storage.h"
#include "engine/core/Worker.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
void writeRaw(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // caller opens the file. Inserting a std::string also writes zero bytes, which the binary case
    // below needs.
    std::ofstream(p, std::ios::binary) << text;
}
int filesIn(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}
} // namespace

TEST(Settings, ValuesSurviveARestartByKind) {
    testsupport::TempDir dir;
    {
        Storage storage(dir.str());
        Settings s(storage);
        EXPECT_EQ(s.getInt("LANGUAGE", 1), 1); // absent: the default, silently
        s.setInt("LANGUAGE", 3);
        s.setFloat("SoundVolume", 0.25f);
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
    // An unclosed object, valid JSON with the wrong root, raw bytes and an empty file. The
    // explicit length 3 is needed because the leading zero byte would otherwise end the string at
    // once.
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
        for (auto& e : fs::directory_iterator(dir.str()))
            if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
                std::ifstream in(e.path(), std::ios::binary);
                std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, content);
                keptAside = true;
            }
        EXPECT_TRUE(keptAside);
        s.setInt("LANGUAGE", 2); // and the program goes on storing
        // s is still alive here, so the 2 must have been stored without waiting for its
        // destructor.
        EXPECT_EQ(Settings(storage).getInt("LANGUAGE"), 2);
    }
}

TEST(Storage, WriteReplacesTheWholeFileAtomically) {
    testsupport::TempDir dir;
    Storage storage(dir.str());
    ASSERT_TRUE(storage.write("/save_data.json", "first version, rather long"));
    // The new text has 6 characters against 26; overwriting in place would leave the old tail
    // behind.
    ASSERT_TRUE(storage.write("save_data.json", "second"));
    EXPECT_EQ(storage.read("save_data.json").value(), "second");
    EXPECT_EQ(storage.read("/save_data.json").value(), "second");
    EXPECT_FALSE(storage.read("missing.json").has_value());
    EXPECT_EQ(filesIn(dir.str()), 1);

    // A folder that cannot be written reports the failure instead of pretending.
    LogCapture log;
    // A regular file stands where a folder would have to be, so the write fails whatever rights
    // the process has.
    Storage nowhere((dir.file("save_data.json") / "sub").string());
    EXPECT_FALSE(nowhere.write("x.json", "y"));
    EXPECT_EQ(storage.read("save_data.json").value(), "second");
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
    // A failed lookup yields an empty node that can itself be indexed, so a chain needs no check
    // at each level.
    EXPECT_TRUE((*doc)["nothing"]["deeper"][3].isEmpty());
    EXPECT_EQ((*doc)["nothing"].asInt(-1), -1);
    EXPECT_EQ((*doc)["boards"][-1].size(), 0u);
    std::string why;
    EXPECT_FALSE(JsonNode::parse("{oops", &why));
    EXPECT_FALSE(why.empty());
}

TEST(Random, IntegerRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
    class Fixed : public RandomSource {
    public:
        uint32_t v;
        uint32_t next() override { return v; }
    };
    auto fixed = std::make_shared<Fixed>();
    Random::setSource(fixed);
    fixed->v = 0;
    EXPECT_EQ(Random::range(3, 7), 3);
    EXPECT_FLOAT_EQ(Random::range(2.0f, 5.0f), 2.0f);
    // The source repeats itself, so a rejected value would be drawn for ever. 0xFFFFFFF7 leaves 3
    // when divided by 4, and 3 + 3 gives 6, the highest result.
    fixed->v = 0xFFFFFFFFu - 8; // below the rejection limit for a span of 4
    EXPECT_EQ(Random::range(3, 7), 6);
    fixed->v = 0xFFFFFFFFu;
    EXPECT_FLOAT_EQ(Random::range(2.0f, 5.0f), 5.0f);
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::range(4, 2), 4);
    Random::setSource(nullptr);

    Random::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) b.push_back(Random::range(0, 1000));
    EXPECT_EQ(a, b); // --seed makes runs repeat
    int seen[3] = {};
    // About 1000 draws per value are expected with a standard deviation near 26, so 850 leaves
    // wide room; the seed set above makes the counts repeatable.
    for (int i = 0; i < 3000; ++i) ++seen[Random::range(0, 3)];
    for (int c : seen) EXPECT_GT(c, 850);
}

TEST(Workers, ResultIsCollectedLaterOnTheMainThreadAndOnce) {
    BackgroundResult<int> job([](const std::atomic<bool>&) { return 42; });
    std::optional<int> got;
    // Polling stops after 2000 sleeps of a millisecond or more, so a lost result fails the test
    // instead of hanging it.
    for (int i = 0; i < 2000 && !got; ++i) {
        got = job.poll();
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(got, 42);
    EXPECT_FALSE(job.poll());
}

TEST(Workers, CallerMayGoAwayFirstAndShutdownJoins) {
    std::atomic<bool> ran{false};
    {
        // The job spins until it is cancelled and writes to ran by reference, so joinAll must
        // return before ran is read or goes out of scope.
        BackgroundResult<std::string> job([&](const std::atomic<bool>& cancelled) {
            while (!cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ran = true;
            return std::string("late");
        });
    } // the result holder is gone; the worker still has its state
    Workers::joinAll();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Workers::running(), 0);
}
