/*
 * Connects the game to advertisements shown by a host, which it calls by method name and which
 * reports back by message. AdvertisingCalls holds the direct requests, while AdvertisingBridge is
 * the single lasting object that picks calls by store flavour, asks the player through dialogs and
 * keeps the pending reward in onReward. For a rewarded video the action is stored, the host is
 * called, and receive() later hands the answer to receiveReward(), which grants it and sets game
 * time running. The object must have gone through awake() first, as that makes it the host's
 * receiver.
 */
#include "shell/AdvertisingBridge.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Canvas.h"
#include "shell/Localized.h"
#include "shell/UiKit.h"

namespace zintaro {
using engine::GameObject;
using engine::Log;

// --- AdvertisingCalls -------------------------------------------------------------------

bool AdvertisingCalls::callHost(const char* method) {
    // No host is a normal case and gives false, the same result as a call that the host reports as
    // failed.
    engine::HostBridge* host = engine::HostBridge::current();
    return host && host->call(method);
}

bool AdvertisingCalls::callHost(const char* method, const std::string& argument) {
    engine::HostBridge* host = engine::HostBridge::current();
    return host && host->call(method, argument);
}

namespace {
// Logs first, then calls, and ignores the outcome, so these requests are fire and forget.
// showRewardedAd and showQuitAd do not pass through here.
void request(const char* name, const char* method) {
    Log::info(name);
    AdvertisingCalls::callHost(method);
}
} // namespace

// The strings are the host's own method names and differ from the C++ names. Renaming a function
// here is harmless, but changing the second string breaks the call.
void AdvertisingCalls::showSplashAd() { request("ADShowKaiPing", "ADShowKaiPing"); }
void AdvertisingCalls::showBanner() { request("ADShowBanner", "ADShowBanner"); }
// The award text travels to the host as the argument. The result tells onRewardYes and onLoopYes
// whether to keep the game stopped.
bool AdvertisingCalls::showRewardedAd(const std::string& award) {
    Log::info(Log::cat("ADShowReward:", award));
    return callHost("ADShowReward", award);
}
void AdvertisingCalls::showNativeAd() { request("ADShowNative", "ADShowNative"); }
void AdvertisingCalls::showNativeAdAfterTime() { request("ADShowNative_IntervalTime", "ADShowNative_IntervalTime"); }
void AdvertisingCalls::showNativeAdAfterCount() {
    request("ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdvertisingCalls::showInterstitialAd() { request("ADShowChaPing", "ADShowChaPing"); }
void AdvertisingCalls::showQuitAd() { callHost("ADShowQuit"); }
// The logged name and the host's method differ here: the host is asked for "MoreExciting".
void AdvertisingCalls::showMoreGames() { request("ADShowMoreExciting", "MoreExciting"); }
void AdvertisingCalls::showDeviceType() { request("ADShowMobileType", "ADShowMobileType"); }
void AdvertisingCalls::showPrivacyPolicy() { request("YinSiZhengCe", "YinSiZhengCe"); }
void AdvertisingCalls::disableBanner() { request("DisableShowBanner", "DisableShowBanner"); }
void AdvertisingCalls::enableBanner() { request("EnableShowBanner", "EnableShowBanner"); }
void AdvertisingCalls::destroyNativeAd() { request("DestroyNativeAd", "DestroyNativeAd"); }

// --- AdvertisingBridge -----------------------------------------------------------------------------

AdvertisingBridge* AdvertisingBridge::instance = nullptr;
StoreFlavour AdvertisingBridge::platform = StoreFlavour::Vivo;

// Keeps one bridge for the whole run. A second object marks itself, asks to be destroyed and
// returns, so the first remains both instance and receiver.
void AdvertisingBridge::awake() {
    if (instance && instance != this) {
        duplicate_ = true;
        GameObject::destroy(&gameObject());
        return;
    }
    instance = this;
    GameObject::dontDestroyOnLoad(&gameObject());
    engine::HostBridge* host = engine::HostBridge::current();
    if (!host) return;
    // From here on the host's messages reach this object, where receive() sorts them by operation
    // name.
    host->setReceiver(&gameObject());
    // Any other answer, or none, leaves the flavour as it is.
    if (const auto name = host->staticText("platformName")) {
        if (*name == "MI") platform = StoreFlavour::Mi;
        else if (*name == "VIVO") platform = StoreFlavour::Vivo;
        else if (*name == "OPPO") platform = StoreFlavour::Oppo;
    }
}

void AdvertisingBridge::start() {
    // A rejected duplicate may still be started, and it must not change the global log setting.
    if (duplicate_) return;
    // A phone build keeps its log quiet from here on.
    Log::setEnabled(false);
}

// Only the object that is the instance clears the pointer, so the end of a duplicate leaves the
// live bridge reachable.
void AdvertisingBridge::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AdvertisingBridge::showNativeAd(bool apply) {
    AdvertisingCalls::showNativeAd();
    if (platform != StoreFlavour::Mi && !apply) Log::info("非小米平台，原生已禁用");
}

// On Oppo the native call takes the interstitial's place and the function returns, so the two are
// not both requested. The dialogs' No buttons come through here and follow the same rule.
void AdvertisingBridge::showInterstitialAd() {
    if (platform == StoreFlavour::Oppo) {
        AdvertisingCalls::showNativeAd();
        Log::info("OPPO平台插屏自动转化为原生");
        return;
    }
    AdvertisingCalls::showInterstitialAd();
}

// Shows the cover for two seconds. The weak reference lets the cover be destroyed in the meantime:
// the second test then fails and nothing is touched.
engine::Routine AdvertisingBridge::delayShow(GameObject* cover) {
    engine::WeakRef<GameObject> c(cover);
    if (c) c->setActive(true);
    // Measured in real time because onRewardYes and onLoopYes can set the time scale to 0, which
    // would hold up a wait in game time.
    co_await engine::waitRealtime(2.0f);
    if (c) c->setActive(false);
}

// A null cover starts no routine, so callers may pass a cover that was not built.
void AdvertisingBridge::blockInputUnder(GameObject* cover) {
    if (cover) startRoutine(delayShow(cover));
}

// Sets what Yes and No do in one dialog. The buttons are found by name among its children, and a
// missing one is passed over without affecting the other.
void AdvertisingBridge::connect(GameObject* dialog, std::function<void()> yes, std::function<void()> no) {
    if (!dialog) return;
    auto wire = [](GameObject* button, std::function<void()> fn) {
        if (!button) return;
        auto* b = button->getComponent<engine::Button>();
        // Created without a handler, since the listener is added just below for new and existing
        // buttons alike.
        if (!b) b = ui::addButton(button, nullptr);
        b->removeAllListeners();
        b->addListener(std::move(fn));
    };
    wire(dialog->find("Button_Yes"), std::move(yes));
    wire(dialog->find("Button_No"), std::move(no));
}

// The search and the wiring happen together, once, on the first call that finds the dialog. Code
// that opens the dialog should come through here, or its buttons do nothing.
GameObject* AdvertisingBridge::rewardDialog() {
    if (!rewardDialog_) {
        rewardDialog_ = gameObject().find("CustomCanvas/Panel/RewardDialog");
        connect(rewardDialog_, [this] { onRewardYes(); }, [this] { onRewardNo(); });
    }
    return rewardDialog_;
}

GameObject* AdvertisingBridge::loopDialog() {
    if (!loopDialog_) {
        loopDialog_ = gameObject().find("CustomCanvas/Panel/LoopDialog");
        connect(loopDialog_, [this] { onLoopYes(); }, [this] { onLoopNo(); });
    }
    return loopDialog_;
}

void AdvertisingBridge::requestReward() { AdvertisingCalls::showRewardedAd("Reward"); }

// Takes one of two paths. An empty text skips the dialog and requests the video at once; any other
// text is shown and the video waits for onRewardYes. The action is stored in both, replacing the
// previous one.
void AdvertisingBridge::showRewardPanel(const std::string& dialog, std::function<void()> action) {
    if (dialog.empty()) {
        onReward = std::move(action);
        requestReward();
        return;
    }
    if (GameObject* d = rewardDialog()) {
        if (GameObject* t = d->find("Text_Dialog"))
            if (auto* text = t->getComponent<engine::Text>()) text->setText(dialog);
        d->setActive(true);
    }
    onReward = std::move(action);
}

void AdvertisingBridge::showRewardPanel(const std::string& dialog) {
    // Not left null but set to an empty action, which also discards whatever an earlier panel had
    // stored.
    onReward = [] {};
    if (GameObject* d = rewardDialog()) {
        if (GameObject* t = d->find("Text_Dialog"))
            if (auto* text = t->getComponent<engine::Text>()) text->setText(dialog);
        d->setActive(true);
    }
    requestReward();
}

// The order is stop, hide, request. Stopping time after the request could freeze the game for good
// if the host had already answered within the call.
void AdvertisingBridge::onRewardYes() {
    // Game time stands still while the video plays, until the host's answer.
    engine::Time::setTimeScale(0);
    if (GameObject* d = rewardDialog()) d->setActive(false);
    // No host, or the host refused: no answer will come, so the game must not stay frozen.
    if (!AdvertisingCalls::showRewardedAd("Reward")) engine::Time::setTimeScale(1);
}

void AdvertisingBridge::onRewardNo() {
    if (GameObject* d = rewardDialog()) d->setActive(false);
    showInterstitialAd();
}

void AdvertisingBridge::onLoopYes() {
    engine::Time::setTimeScale(0);
    if (GameObject* d = loopDialog()) d->setActive(false);
    // The answer to this video carries no grant; it only brings the time scale back from 0 to 1.
    onReward = [] {};
    if (!AdvertisingCalls::showRewardedAd("Reward")) engine::Time::setTimeScale(1);
}

void AdvertisingBridge::onLoopNo() {
    if (GameObject* d = loopDialog()) d->setActive(false);
    showInterstitialAd();
}

// Grants at most once per stored action. An answer other than "Reward" leaves the action in place
// but still restarts game time.
void AdvertisingBridge::receiveReward(const std::string& rewardIndex) {
    if (rewardIndex == "Reward" && onReward) {
        // Taken out of the field before the call, because the action may open another reward
        // panel, and clearing the field afterwards would erase what that panel stored.
        auto grant = std::move(onReward);
        onReward = nullptr;
        grant();
    }
    engine::Time::setTimeScale(1);
}

bool AdvertisingBridge::receive(std::string_view operation, const engine::MessageArg& arg) {
    // This string is part of the agreement with the host and is independent of the C++ name
    // receiveReward.
    if (operation == "ReceiveRewardFromAndroid") {
        receiveReward(engine::argText(arg));
        return true;
    }
    return false;
}


// --- PrivacyBadge --------------------------------------------------------------------------------

void PrivacyBadge::start() {
    // Checked once at start against a static value, so no bridge object is needed; without one the
    // flavour is Vivo and the badge hides.
    if (AdvertisingBridge::currentPlatform() != StoreFlavour::Oppo) gameObject().setActive(false);
}

// --- The bridge's object -----------------------------------------------------------------

namespace {
using engine::Vec2;
namespace colors = ui::colors;

// Makes either dialog, hidden at first. withText decides the label: an empty "Text_Dialog" that
// showRewardPanel fills, or a "Text" with a fixed localized question.
GameObject* buildDialog(GameObject* panel, const std::string& name, bool withText) {
    // The text and the two buttons are the dialog's own children, over its box.
    GameObject* dialog = ui::stretched(panel, name);
    ui::blocker(dialog);
    GameObject* box = ui::object(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {620, 360});
    ui::addImage(box, "ui:panel", engine::Color::white());
    GameObject* text = ui::object(dialog, withText ? "Text_Dialog" : "Text", {0.5f, 0.5f}, {0, 60}, {560, 170});
    ui::addText(text, withText ? "" : localized("再来一次？", "¿Otra vez?", "Outra vez?"), 32, colors::ink);
    // Both buttons get a null handler, and connect() adds the real one later by the names given
    // here.
    ui::bigButton(dialog, "Button_No", {0.5f, 0.5f}, {-140, -94}, {220, 100}, colors::red, "",
                  localized("不用了", "No", "Não"), nullptr);
    ui::bigButton(dialog, "Button_Yes", {0.5f, 0.5f}, {140, -94}, {220, 100}, colors::green, "",
                  localized("好的", "Sí", "Sim"), nullptr);
    dialog->setActive(false);
    return dialog;
}

GameObject* buildLoadingCover(GameObject* canvas, const std::string& name) {
    GameObject* cover = ui::stretched(canvas, name);
    // An alpha of 170 out of 255 makes the white layer about 67% opaque.
    ui::blocker(cover, "Dim", engine::Color::rgba8(255, 255, 255, 170));
    GameObject* ring = ui::object(cover, "Spinner", {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto* img = ui::addImage(ring, "ui:ring", colors::violet);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Radial360;
    // The open quarter of the ring is what makes its rotation visible.
    img->setFillAmount(0.75f);
    img->raycastTarget = false;
    auto* anim = ring->addComponent<engine::Animator>();
    engine::AnimClip spin;
    spin.duration = 1.0f;
    spin.loop = true;
    // A turn from 0 to -360 degrees ends where it began, and linear easing keeps the speed even,
    // so repeats join without a jerk: -180 degrees at 0.5 s, then -360 at 1 s.
    spin.key(engine::AnimProperty::Rotation, {{0, 0}, {1, -360}}, {}, engine::Ease::Linear);
    anim->addState("Spin", spin);
    anim->defaultState = "Spin";
    cover->setActive(false);
    return cover;
}
} // namespace

GameObject* buildAdvertisingBridge() {
    // Without a host nothing is created and the result is null, so callers must test for it.
    if (!engine::HostBridge::current()) return nullptr;
    GameObject* root = GameObject::create("AdEmpty");
    GameObject* canvas = GameObject::create("CustomCanvas", root);
    canvas->addComponent<engine::RectTransform>();
    // A sort order of 200 puts the dialogs and covers above canvases with lower values.
    canvas->addComponent<engine::Canvas>()->sortOrder = 200;
    GameObject* panel = ui::stretched(canvas, "Panel");
    buildDialog(panel, "LoopDialog", false);
    buildDialog(panel, "RewardDialog", true);
    auto* bridge = root->addComponent<AdvertisingBridge>();
    // The object names stay "Loading1" and "Loading2", while code reaches the covers through these
    // two fields.
    bridge->menuCover = buildLoadingCover(canvas, "Loading1");
    bridge->difficultyCover = buildLoadingCover(canvas, "Loading2");
    return root;
}

} // namespace zintaro
