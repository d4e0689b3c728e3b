#pragma once
// The advertising bridge. Advertisements are shown by the host (on a phone, the activity around
// the app); AdvertisingSystem turns each request into a call of a host method by name, and the
// single AdEmpty object, which lives from its creation to the end of the process, adapts two
// requests to the host's store flavour, shows short loading covers and takes the host's answer
// when a rewarded video ends. On the desktop there is no host and so no bridge: callers check
// AdEmpty::Instance and skip it when it is null.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace zintaro {

// The host's store flavour.
enum class platformName { VIVO = 0, MI = 1, OPPO = 2 };

// Requests to the host by method name; each writes a log line with its name first
// (ADShowQuit writes none). A failing call is ignored.
class AdvertisingSystem {
public:
    static void ADShowKaiPing();
    static void ADShowBanner();
    static bool ADShowReward(const std::string& award); // false: no host, or the call failed
    static void ADShowNative();
    static void ADShowNative_IntervalTime();
    static void ADShowNative_IntervalNumber();
    static void ADShowChaPing();
    static void ADShowQuit();
    static void ADShowMoreExciting();
    static void ADShowMobileType();
    static void YinSiZhengCe();
    static void DisableShowBanner();
    static void EnableShowBanner();
    static void DestroyNativeAd();
    // Calls a host method; false when there is no host or the call failed.
    static bool callHost(const char* method);
    static bool callHost(const char* method, const std::string& argument);
};

class AdEmpty : public engine::Behaviour<AdEmpty> {
public:
    static AdEmpty* Instance;
    static platformName platform; // VIVO until a host says otherwise

    std::function<void()> onReward; // what a completed rewarded video grants; may be empty
    engine::GameObject* Loading1 = nullptr;
    engine::GameObject* Loading2 = nullptr;

    static platformName CurrentPlatform() { return platform; }

    // Requests, with the flavour rules of ADShowChaPing and ADShowNative.
    void ADShowKaiPing() { AdvertisingSystem::ADShowKaiPing(); }
    void ADShowBanner() { AdvertisingSystem::ADShowBanner(); }
    void ADShowReward(const std::string& award) { AdvertisingSystem::ADShowReward(award); }
    void ADShowNative(bool apply);
    void ADShowNative_IntervalTime() { AdvertisingSystem::ADShowNative_IntervalTime(); }
    void ADShowNative_IntervalNumber() { AdvertisingSystem::ADShowNative_IntervalNumber(); }
    // On OPPO a native advertisement stands in for the interstitial.
    void ADShowChaPing();
    void ADShowQuit() { AdvertisingSystem::ADShowQuit(); }
    void ADShowMoreExciting() { AdvertisingSystem::ADShowMoreExciting(); }
    void ADShowMobileType() { AdvertisingSystem::ADShowMobileType(); }
    void YinSiZhengCe() { AdvertisingSystem::YinSiZhengCe(); }
    void Btn_DisableShowBanner() { AdvertisingSystem::DisableShowBanner(); }
    void Btn_EnableShowBanner() { AdvertisingSystem::EnableShowBanner(); }
    void Btn_CloseNativeAd() { AdvertisingSystem::DestroyNativeAd(); }

    // The same requests straight to the host, without the flavour rules.
    static void ADShowKaiPing_Static() { AdvertisingSystem::ADShowKaiPing(); }
    static void ADShowBanner_Static() { AdvertisingSystem::ADShowBanner(); }
    static void ADShowNative_Static() { AdvertisingSystem::ADShowNative(); }
    static void ADShowNative_IntervalTime_Static() { AdvertisingSystem::ADShowNative_IntervalTime(); }
    static void ADShowNative_IntervalNumber_Static() { AdvertisingSystem::ADShowNative_IntervalNumber(); }
    static void ADShowChaPing_Static() { AdvertisingSystem::ADShowChaPing(); }
    static void ADShowQuit_Static() { AdvertisingSystem::ADShowQuit(); }
    static void ADShowMoreExciting_Static() { AdvertisingSystem::ADShowMoreExciting(); }
    static void ADShowMobileType_Static() { AdvertisingSystem::ADShowMobileType(); }
    static void YinSiZhengCe_Static() { AdvertisingSystem::YinSiZhengCe(); }

    // Loading cover: shown for 2 s of real time. The routine runs on the bridge's object, so
    // it goes on across scene loads; Input starts it.
    engine::Routine DelayShow(engine::GameObject* cover);
    void Input(engine::GameObject* cover);

    // Rewarded videos.
    void ShowRewardPanel(const std::string& dialog, std::function<void()> action);
    void ShowRewardPanel(const std::string& dialog);
    void Btn_Yes();
    void Btn_No();
    void Btn_YesLoop();
    void Btn_NoLoop();
    // The host's answer when a rewarded video ends: exactly "Reward" grants onReward.
    void ReceiveRewardFromAndroid(const std::string& rewardIndex);

    void awake() override;
    void start() override;
    void onDestroy() override;
    bool receive(std::string_view operation, const engine::MessageArg& arg) override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::GameObject* rewardDialog();
    engine::GameObject* loopDialog();
    void connect(engine::GameObject* dialog, std::function<void()> yes, std::function<void()> no);
    void requestReward();

    engine::GameObject* rewardDialog_ = nullptr;
    engine::GameObject* loopDialog_ = nullptr;
    bool duplicate_ = false;
};

// Shows its object only on the OPPO flavour.
class plat : public engine::Behaviour<plat> {
public:
    void start() override;
};

// Builds the bridge's object ("AdEmpty": its canvas, the two dialogs and the two loading
// covers) when a host is installed; does nothing on the desktop. A second one destroys itself.
engine::GameObject* buildAdvertisingBridge();

} // namespace zintaro
