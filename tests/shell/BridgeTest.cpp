// The advertising bridge with a stand-in host: one bridge per process, the host's flavour, the
// interstitial and native rules, rewarded videos and the time scale, the loading covers.
#include "ShellFixture.h"

#include "engine/core/Time.h"
#include "engine/host/RecordingHost.h"
#include "shell/GameScene.h"
#include "shell/Scenes.h"
#include "shell/WinScript.h"

using namespace shelltest;
using namespace zintaro;

namespace {

// Runs the shell tests with a recording host installed, so a test can read what the bridge asked
// of the host and play the host's answers back.
class BridgeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The host is in place before a test opens its first scene, because a scene opened without
        // one gets no bridge.
        engine::HostBridge::install(&host);
    }
    void TearDown() override {
        engine_.reset(); // the bridge goes with its engine
        // The installed pointer refers to a member of this fixture. It is withdrawn after the
        // engine has gone and before the member is destroyed, so nothing keeps a dangling host.
        engine::HostBridge::install(nullptr);
        ShellTest::TearDown();
    }
    int bridgeObjects() {
        int n = 0;
        // Roots already marked destroyed may still be listed; they are left out, so a bridge that
        // has just given way does not count as a second one.
        for (auto& r : runtime().roots()) n += r->name() == "AdEmpty" && !r->destroyed() ? 1 : 0;
        return n;
    }
    // Looks below the living bridge whether the child is active or not, which lets tests check
    // hidden dialogs. The bridge must exist: the instance is not tested for null.
    engine::GameObject* bridgeChild(const std::string& path) { return AdvertisingBridge::instance->gameObject().find(path); }

    engine::RecordingHost host;
};

} // namespace

TEST_F(BridgeTest, OneBridgeLivesAcrossScenesAndALaterOneDestroysItself) {
    open(kStartScene);
    AdvertisingBridge* first = AdvertisingBridge::instance;
    ASSERT_NE(first, nullptr);
    // The host's answers are addressed to a game object, so the receiver has to be the bridge that
    // stays.
    EXPECT_EQ(host.receiver(), &first->gameObject());
    ASSERT_TRUE(engine().tap("Canvas/PlayButton")); // the menu builds a bridge of its own
    engine().frame();
    EXPECT_EQ(runtime().activeSceneName(), "MainMenu");
    // The same pointer together with a count of one shows that the newcomer gave way, not that it
    // replaced the first.
    EXPECT_EQ(AdvertisingBridge::instance, first);
    EXPECT_EQ(bridgeObjects(), 1);
    EXPECT_FALSE(engine::Log::enabled()) << "the bridge keeps the log quiet";
}

TEST_F(BridgeTest, TheDesktopHasNoBridge) {
    // Undoes the installation made in SetUp before any scene is opened.
    engine::HostBridge::install(nullptr);
    open(kStartScene);
    open("MainMenu");
    EXPECT_EQ(AdvertisingBridge::instance, nullptr);
    EXPECT_EQ(bridgeObjects(), 0);
    // The menu and the overlay skip what they would ask of it.
    engine::GameObject::findGlobal("MainMenu")->getComponent<MainMenu>()->openDifficultyScreen();
    engine().frame();
    EXPECT_TRUE(shown("DifficultyScreen"));
}

TEST_F(BridgeTest, FlavourComesFromTheHostsField) {
    // Each case presets a flavour, so that a changed value can be told from one left alone. MI
    // over Vivo must become Mi, while HUAWEI or no field at all must leave the preset standing.
    struct Case {
        std::optional<std::string> field;
        StoreFlavour before, after;
    };
    for (const Case& c : {Case{"MI", StoreFlavour::Vivo, StoreFlavour::Mi}, Case{"OPPO", StoreFlavour::Vivo, StoreFlavour::Oppo},
                          Case{"VIVO", StoreFlavour::Oppo, StoreFlavour::Vivo},
                          Case{"HUAWEI", StoreFlavour::Mi, StoreFlavour::Mi},
                          Case{std::nullopt, StoreFlavour::Oppo, StoreFlavour::Oppo}}) {
        // The host's field and the preset are both set between the restart and the opening of the
        // scene, since opening it is what builds the bridge that takes the field over.
        restart();
        host.platformName = c.field;
        AdvertisingBridge::platform = c.before;
        open(kStartScene);
        EXPECT_EQ(AdvertisingBridge::currentPlatform(), c.after) << c.field.value_or("(none)");
    }
}

TEST_F(BridgeTest, InterstitialAndNativeRulesByFlavour) {
    open(kStartScene);
    AdvertisingBridge* bridge = AdvertisingBridge::instance;
    // Capturing begins after the scene is open, so lines logged while it was built cannot satisfy
    // the checks below.
    engine::LogCapture log;

    // The flavour is a static value read at the time of each request, so the test switches it
    // without opening the scene again.
    AdvertisingBridge::platform = StoreFlavour::Oppo;
    bridge->showInterstitialAd();
    EXPECT_EQ(host.methods(), std::vector<std::string>{"ADShowNative"});
    EXPECT_TRUE(log.contains("OPPO平台插屏自动转化为原生"));
    host.clear();
    AdvertisingBridge::showInterstitialAdNow(); // the twin skips the rule
    EXPECT_EQ(host.methods(), std::vector<std::string>{"ADShowChaPing"});

    // On Mi the interstitial goes out unchanged and the native request follows it, so the host
    // sees the two calls in that order.
    AdvertisingBridge::platform = StoreFlavour::Mi;
    host.clear();
    log.clear();
    bridge->showInterstitialAd();
    bridge->showNativeAd(false);
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"ADShowChaPing", "ADShowNative"}));
    EXPECT_FALSE(log.contains("非小米平台，原生已禁用"));

    // On Vivo the argument decides about the message: false logs that native is disabled, true
    // does not. Only the log is checked here, not the calls to the host.
    AdvertisingBridge::platform = StoreFlavour::Vivo;
    log.clear();
    bridge->showNativeAd(false);
    EXPECT_TRUE(log.contains("非小米平台，原生已禁用"));
    log.clear();
    bridge->showNativeAd(true);
    EXPECT_FALSE(log.contains("非小米平台，原生已禁用"));
}

TEST_F(BridgeTest, OnOppoTheOverlaysInterstitialReachesTheHostAsANativeAdvertisement) {
    host.platformName = "OPPO";
    // A scene made of just the bridge, the game canvas and the result overlay, so the win layer
    // can be shown without playing a game.
    runtime().registerScene("Won", [] {
        buildAdvertisingBridge();
        buildGameCanvas();
        buildResultOverlay();
    }, false);
    open("Won");
    // Drops whatever was asked while the scene opened; the one call expected below then comes from
    // showing the layer.
    host.clear();
    // Activating the layer is enough to make the overlay ask for its interstitial, which the
    // bridge turns into a native request on OPPO.
    find("WinCanvas")->find("WinLayer")->setActive(true);
    EXPECT_EQ(host.methods(), std::vector<std::string>{"ADShowNative"});
}

TEST_F(BridgeTest, HostMethodNamesAndArguments) {
    open(kStartScene);
    AdvertisingBridge* b = AdvertisingBridge::instance;
    b->showSplashAd();
    b->showBanner();
    b->showRewardedAd("Coins");
    b->showNativeAdAfterTime();
    b->showNativeAdAfterCount();
    b->showQuitAd();
    b->showMoreGames();
    b->showDeviceType();
    b->showPrivacyPolicy();
    b->onDisableBannerTapped();
    b->onEnableBannerTapped();
    b->onCloseNativeAdTapped();
    using Call = engine::RecordingHost::Call;
    // The whole list is compared, order and arguments included. No clear comes before it, so it
    // also shows that opening the start scene sends the host nothing.
    EXPECT_EQ(host.calls(), (std::vector<Call>{{"ADShowKaiPing", {}},
                                               {"ADShowBanner", {}},
                                               {"ADShowReward", "Coins"},
                                               {"ADShowNative_IntervalTime", {}},
                                               {"ADShowNative_IntervalNumber", {}},
                                               {"ADShowQuit", {}},
                                               {"MoreExciting", {}},
                                               {"ADShowMobileType", {}},
                                               {"YinSiZhengCe", {}},
                                               {"DisableShowBanner", {}},
                                               {"EnableShowBanner", {}},
                                               {"DestroyNativeAd", {}}}));
    // A failing host call is ignored.
    host.failing = {"ADShowBanner"};
    // There is nothing to expect afterwards: the test passes if the call returns without an
    // exception.
    b->showBanner();
}

TEST_F(BridgeTest, RewardedVideoThroughItsDialogStopsGameTimeUntilTheHostAnswers) {
    open(kStartScene);
    AdvertisingBridge* bridge = AdvertisingBridge::instance;
    int granted = 0;
    bridge->showRewardPanel("Watch a video for a hint?", [&granted] { ++granted; });
    engine().frame();
    ASSERT_TRUE(shown("AdEmpty/CustomCanvas/Panel/RewardDialog"));
    EXPECT_EQ(text("AdEmpty/CustomCanvas/Panel/RewardDialog/Text_Dialog"), "Watch a video for a hint?");
    // Showing the dialog alone asks nothing of the host; the request waits for the Yes button.
    EXPECT_TRUE(host.calls().empty());

    ASSERT_TRUE(engine().tap("AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(shown("AdEmpty/CustomCanvas/Panel/RewardDialog"));
    using Call = engine::RecordingHost::Call;
    // A video started from the dialog carries the argument "Reward", the same word the answer must
    // match for the grant.
    EXPECT_EQ(host.calls(), (std::vector<Call>{{"ADShowReward", "Reward"}}));

    // Answers other than exactly "Reward" grant nothing; every answer restarts game time.
    for (const char* answer : {"reward", "", "Reward "}) {
        // Time is stopped again in each round, because the answer before has already set the scale
        // back to 1 and would hide a missing restart.
        engine::Time::setTimeScale(0);
        EXPECT_EQ(host.sendReward(answer), 1);
        EXPECT_EQ(granted, 0) << '"' << answer << '"';
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
    engine::Time::setTimeScale(0);
    // The wrong answers above did not use up the pending callback, so this first exact answer
    // still grants. It does use it up: the second one leaves the count at 1.
    host.sendReward("Reward");
    EXPECT_EQ(granted, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    host.sendReward("Reward");
    EXPECT_EQ(granted, 1) << "a reward is granted once";
}

TEST_F(BridgeTest, RewardDialogAlternatives) {
    open(kStartScene);
    AdvertisingBridge* bridge = AdvertisingBridge::instance;
    int granted = 0;
    bridge->showRewardPanel("", [&granted] { ++granted; }); // no dialog: the video at once
    EXPECT_EQ(host.methods(), std::vector<std::string>{"ADShowReward"});
    EXPECT_FALSE(bridgeChild("CustomCanvas/Panel/RewardDialog")->activeSelf());
    // Sent without an argument, the answer counts as a matching one and grants.
    host.sendReward();
    EXPECT_EQ(granted, 1);

    host.clear();
    // With a text but no callback the dialog is shown and the video is requested at once, without
    // waiting for Yes.
    bridge->showRewardPanel("Text");
    EXPECT_TRUE(bridgeChild("CustomCanvas/Panel/RewardDialog")->activeSelf());
    EXPECT_EQ(host.methods(), std::vector<std::string>{"ADShowReward"});
    engine().frame();
    // Forgets that request, so the list after the No button holds just the interstitial asked for
    // on refusal.
    host.clear();
    ASSERT_TRUE(engine().tap("AdEmpty/CustomCanvas/Panel/RewardDialog/Button_No"));
    EXPECT_EQ(host.methods(), std::vector<std::string>{"ADShowChaPing"});
    EXPECT_FALSE(bridgeChild("CustomCanvas/Panel/RewardDialog")->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BridgeTest, AVideoTheHostCannotShowDoesNotFreezeTheGame) {
    open(kStartScene);
    host.failing = {"ADShowReward"};
    AdvertisingBridge::instance->showRewardPanel("Hint?", [] {});
    engine().frame();
    ASSERT_TRUE(engine().tap("AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes"));
    // The recorder counts a failing call too, so the video was really asked for. No answer will
    // follow it, so the bridge itself has to leave the scale at 1.
    EXPECT_EQ(host.count("ADShowReward"), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Calls the Yes handler directly, with no dialog open, to check the same recovery a second
    // time.
    AdvertisingBridge::instance->onLoopYes();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BridgeTest, DifficultyScreenShowsTheLoadingCoversForTwoRealSeconds) {
    open("MainMenu");
    // Both covers belong to the bridge, not to the menu scene, so these pointers stay valid across
    // the scene load further down.
    engine::GameObject* loading1 = AdvertisingBridge::instance->menuCover;
    engine::GameObject* loading2 = AdvertisingBridge::instance->difficultyCover;
    engine().advance(2.1f); // the start's own cover, if any, is gone
    ASSERT_FALSE(loading1->activeSelf());
    ASSERT_FALSE(loading2->activeSelf());

    MainMenu* menu = find("MainMenu")->getComponent<MainMenu>();
    menu->openDifficultyScreen();
    EXPECT_TRUE(loading1->activeSelf());
    engine::Time::setTimeScale(0); // real time: not held by a stopped game clock
    // The two steps bracket the two seconds: at 1.9 s the cover is still up, at 2.1 s it is gone.
    engine().advance(1.9f);
    EXPECT_TRUE(loading1->activeSelf());
    engine().advance(0.2f);
    EXPECT_FALSE(loading1->activeSelf());

    menu->closeDifficultyScreen();
    EXPECT_TRUE(loading2->activeSelf());
    runtime().loadScene("MainMenu"); // the cover's routine runs on the bridge: it goes on
    settle();
    engine().advance(2.1f);
    EXPECT_FALSE(loading2->activeSelf());
    // The scale is set through a static call, so it is put back to 1 at the end.
    engine::Time::setTimeScale(1);
}

TEST_F(BridgeTest, PlatShowsItsObjectOnlyOnOppo) {
    for (auto [field, showsPrivacy] : {std::pair{"MI", false}, {"VIVO", false}, {"OPPO", true}}) {
        // A restart for each flavour, so that a new bridge reads the changed field instead of the
        // first one living on.
        restart();
        host.platformName = field;
        open(kStartScene);
        open("ParentalScreen");
        EXPECT_EQ(shown("Canvas/Privacy"), showsPrivacy) << field;
    }
    // Relies on OPPO being last in the list above: its scene is still open and shows the object to
    // tap. Reordering the list would break this part.
    host.clear();
    ASSERT_TRUE(engine().tap("Canvas/Privacy"));
    EXPECT_EQ(host.methods(), std::vector<std::string>{"YinSiZhengCe"});
}
