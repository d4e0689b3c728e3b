// The hooks' log lines, the links and sharing, and the parents' area where its labels live.
#include "ShellFixture.h"

#include <algorithm>
#include "engine/host/RecordingHost.h"
#include "shell/AdHooks.h"
#include "shell/StoreLinks.h"

using namespace shelltest;
using namespace zintaro;

TEST(AdHooks, WriteTheirLogLinesInOrder) {
    engine::LogCapture log;
    adHooks::showInterstitial();
    adHooks::showRewardedVideo();
    // Comparing the whole list fixes the order as well as the number of lines: each hook logs the
    // show line first and then the request for the next one.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"*** ShowIntestitial", "*** RequestInterstitial",
                                                     "---------------> ShowRewardBasedVideo",
                                                     "---------------> RequestRewardBasedVideo"}));
}

TEST(Links, OnlyWebAndStoreLinksAreOpened) {
    for (const char* good : {"https://example.org/kids", "http://example.org", "market://details?id=com.zintaro.kids"})
        EXPECT_TRUE(engine::HostBridge::isSafeLink(good)) << good;
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "intent://scan#Intent;end", "https://",
                            "https://example.org/a b", "https://example.org/\n", "ftp://example.org", "HTTPS//x"})
        EXPECT_FALSE(engine::HostBridge::isSafeLink(bad)) << bad;
    // These 3008 characters are ordinary ones, so the link is refused for its length.
    EXPECT_FALSE(engine::HostBridge::isSafeLink("https://" + std::string(3000, 'a')));

    // A market link keeps its path and query, here details or search, and only the part in front
    // is exchanged; a web link comes back unchanged.
    EXPECT_EQ(engine::DesktopHost::webAddressOf("market://details?id=com.zintaro.kids"),
              "https://play.google.com/store/apps/details?id=com.zintaro.kids");
    EXPECT_EQ(engine::DesktopHost::webAddressOf("market://search?q=pub:Quarvo"),
              "https://play.google.com/store/search?q=pub:Quarvo");
    EXPECT_EQ(engine::DesktopHost::webAddressOf("https://example.org"), "https://example.org");
}

namespace {
class ParentalScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::HostBridge::install(&host);
    }
    void TearDown() override {
        // The bridge holds a pointer to this fixture's host, so it is taken out before the scene
        // and the fixture go away.
        engine::HostBridge::install(nullptr);
        ShellTest::TearDown();
    }
    engine::RecordingHost host;
};
} // namespace

TEST_F(ParentalScreenTest, LabelsFollowLanguagesTwoAndThreeOnly) {
    struct Case {
        int language;
        const char* rate;
        const char* more;
        const char* share;
    };
    // Language 4 gets the same labels as language 1: whatever is neither 2 nor 3 falls back to
    // Chinese. The language is set before the screen opens, since its labels are written then.
    for (const Case c : {Case{1, "评分", "更多游戏", "分享"}, Case{2, "Puntuar", "Más juegos", "Compartir"},
                         Case{3, "Avalie", "Mais jogos", "Compartilhar"}, Case{4, "评分", "更多游戏", "分享"}}) {
        Selection::language = c.language;
        open("ParentalScreen");
        EXPECT_EQ(text("Canvas/Links/Rate/Text"), c.rate) << c.language;
        EXPECT_EQ(text("Canvas/Links/MoreGames/Text"), c.more);
        EXPECT_EQ(text("Canvas/Links/Share/Text"), c.share);
        EXPECT_NE(text("Canvas/Note/Text").find("save_data.json"), std::string::npos);
    }
}

TEST_F(ParentalScreenTest, ButtonsOpenTheStoreAndShareTheApp) {
    open("ParentalScreen");
    ASSERT_TRUE(engine().tap("Canvas/Links/Rate"));
    ASSERT_TRUE(engine().tap("Canvas/Links/MoreGames"));
    // The recorded links must stand in the order of the two taps, the game's page first.
    EXPECT_EQ(host.links(), (std::vector<std::string>{StoreLinks::kMarketGame, StoreLinks::kMarketMaker}));

    ASSERT_TRUE(engine().tap("Canvas/Links/Share"));
    ASSERT_EQ(host.shares().size(), 1u);
    const engine::ShareIntent& intent = host.shares()[0];
    EXPECT_EQ(intent.action, "android.intent.action.SEND");
    EXPECT_EQ(intent.type, "text/plain");
    using Extra = std::pair<std::string, std::string>;
    // The extras are compared as a list of pairs, so a change in their order fails too.
    EXPECT_EQ(intent.extras, (std::vector<Extra>{{"android.intent.extra.TITLE", "Zintaro"},
                                                 {"android.intent.extra.TEXT", StoreLinks::kPlayStoreGame},
                                                 {"android.intent.extra.SUBJECT", "Quarvo games"}}));
    EXPECT_EQ(find("Notice"), nullptr) << "the host's share sheet needs no notice";

    // The refused link leaves the count at the two from the buttons, which shows that openLink
    // checks a link before handing it to the host.
    StoreLinks::openLink("javascript:alert(1)");
    EXPECT_EQ(host.links().size(), 2u);
    StoreLinks::openLink("https://example.org/help");
    EXPECT_EQ(host.links().back(), "https://example.org/help");

    ASSERT_TRUE(engine().tap("Canvas/ExitButton"));
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
}

TEST_F(ParentalScreenTest, WithoutAWindowTheDesktopSharesNothingAndSaysNothing) {
    // This takes away the host that SetUp installed, so the calls below run into the case without
    // a window.
    engine::HostBridge::install(nullptr);
    open("ParentalScreen");
    engine::LogCapture log;
    ASSERT_TRUE(engine().tap("Canvas/Links/Share"));
    EXPECT_EQ(find("Notice"), nullptr);
    EXPECT_TRUE(log.contains("The app could not be shared"));
    ASSERT_TRUE(engine().tap("Canvas/Links/Rate"));
    // The log names the web form of the store link, as the desktop has turned the market address
    // into its play.google.com page by then.
    EXPECT_TRUE(log.contains("Link not opened (no window): " +
                             engine::DesktopHost::webAddressOf(StoreLinks::kMarketGame)));
    // A link that could not be opened says so on the screen, in the app's language.
    EXPECT_TRUE(shown("Notice"));
    EXPECT_EQ(text("Notice/Pill/Text"), "无法打开这个链接");
    // The notice does not use up the key: one Escape goes straight back to the menu.
    pressKey(engine::Key::Escape);
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
}
