#pragma once
// The advertising bridge. Advertisements are shown by the host (on a phone, the activity around
// the app); AdvertisingCalls turns each request into a call of a host method by name, and the
// single AdvertisingBridge object, which lives from its creation to the end of the process, adapts two
// requests to the host's store flavour, shows short loading covers and takes the host's answer
// when a rewarded video ends. On the desktop there is no host and so no bridge: callers check
// AdvertisingBridge::instance and skip it when it is null.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace zintaro {

// The host's store flavour.
enum class StoreFlavour { Vivo = 0, Mi = 1, Oppo = 2 };

// Requests to the host by method name; each writes a log line with its name first
// (showQuitAd writes none). A failing call is ignored.
class AdvertisingCalls {
public:
    static void showSplashAd();
    static void showBanner();
    static bool showRewardedAd(const std::string& award); // false: no host, or the call failed
    static void showNativeAd();
    static void showNativeAdAfterTime();
    static void showNativeAdAfterCount();
    static void showInterstitialAd();
    static void showQuitAd();
    static void showMoreGames();
    static void showDeviceType();
    static void showPrivacyPolicy();
    static void disableBanner();
    static void enableBanner();
    static void destroyNativeAd();
    // Calls a host method; false when there is no host or the call failed.
    static bool callHost(const char* method);
    static bool callHost(const char* method, const std::string& argument);
};

class AdvertisingBridge : public engine::Behaviour<AdvertisingBridge> {
public:
    static AdvertisingBridge* instance;
    static StoreFlavour platform; // Vivo until a host says otherwise

    std::function<void()> onReward; // what a completed rewarded video grants; may be empty
    engine::Ref<engine::GameObject> menuCover;
    engine::Ref<engine::GameObject> difficultyCover;

    static StoreFlavour currentPlatform() { return platform; }

    // Requests, with the flavour rules of showInterstitialAd and showNativeAd.
    void showSplashAd() { AdvertisingCalls::showSplashAd(); }
    void showBanner() { AdvertisingCalls::showBanner(); }
    void showRewardedAd(const std::string& award) { AdvertisingCalls::showRewardedAd(award); }
    void showNativeAd(bool apply);
    void showNativeAdAfterTime() { AdvertisingCalls::showNativeAdAfterTime(); }
    void showNativeAdAfterCount() { AdvertisingCalls::showNativeAdAfterCount(); }
    // On Oppo a native advertisement stands in for the interstitial.
    void showInterstitialAd();
    void showQuitAd() { AdvertisingCalls::showQuitAd(); }
    void showMoreGames() { AdvertisingCalls::showMoreGames(); }
    void showDeviceType() { AdvertisingCalls::showDeviceType(); }
    void showPrivacyPolicy() { AdvertisingCalls::showPrivacyPolicy(); }
    void onDisableBannerTapped() { AdvertisingCalls::disableBanner(); }
    void onEnableBannerTapped() { AdvertisingCalls::enableBanner(); }
    void onCloseNativeAdTapped() { AdvertisingCalls::destroyNativeAd(); }

    // The same requests straight to the host, without the flavour rules.
    static void showSplashAdNow() { AdvertisingCalls::showSplashAd(); }
    static void showBannerNow() { AdvertisingCalls::showBanner(); }
    static void showNativeAdNow() { AdvertisingCalls::showNativeAd(); }
    static void showNativeAdAfterTimeNow() { AdvertisingCalls::showNativeAdAfterTime(); }
    static void showNativeAdAfterCountNow() { AdvertisingCalls::showNativeAdAfterCount(); }
    static void showInterstitialAdNow() { AdvertisingCalls::showInterstitialAd(); }
    static void showQuitAdNow() { AdvertisingCalls::showQuitAd(); }
    static void showMoreGamesNow() { AdvertisingCalls::showMoreGames(); }
    static void showDeviceTypeNow() { AdvertisingCalls::showDeviceType(); }
    static void showPrivacyPolicyNow() { AdvertisingCalls::showPrivacyPolicy(); }

    // Loading cover: shown for 2 s of real time. The routine runs on the bridge's object, so
    // it goes on across scene loads; blockInputUnder starts it.
    engine::Routine delayShow(engine::GameObject* cover);
    void blockInputUnder(engine::GameObject* cover);

    // Rewarded videos.
    void showRewardPanel(const std::string& dialog, std::function<void()> action);
    void showRewardPanel(const std::string& dialog);
    void onRewardYes();
    void onRewardNo();
    void onLoopYes();
    void onLoopNo();
    // The host's answer when a rewarded video ends: exactly "Reward" grants onReward.
    void receiveReward(const std::string& rewardIndex);

    void awake() override;
    void start() override;
    void onDestroy() override;
    bool receive(std::string_view operation, const engine::MessageArg& arg) override;

private:
    engine::GameObject* rewardDialog();
    engine::GameObject* loopDialog();
    void connect(engine::GameObject* dialog, std::function<void()> yes, std::function<void()> no);
    void requestReward();

    engine::Ref<engine::GameObject> rewardDialog_;
    engine::Ref<engine::GameObject> loopDialog_;
    bool duplicate_ = false;
};

// Shows its object only on the Oppo flavour.
class PrivacyBadge : public engine::Behaviour<PrivacyBadge> {
public:
    void start() override;
};

// Builds the bridge's object ("AdEmpty": its canvas, the two dialogs and the two loading
// covers) when a host is installed; does nothing on the desktop. A second one destroys itself.
engine::GameObject* buildAdvertisingBridge();

} // namespace zintaro
