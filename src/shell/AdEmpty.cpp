/*
 * Sends advertisement requests to the host as method calls by name, and pays out the reward when
 * the host answers. AdvertisingSystem makes the plain calls; AdEmpty adds the store rules, the
 * dialogs and the loading covers. A rewarded video has two halves that share onReward: a panel or
 * button stores the action and calls the host, and later receive() takes the host's message, runs
 * the action and restores the time scale. awake() has to run before an answer can arrive, since it
 * registers the object as the host's receiver. buildAdvertisingBridge() creates the children under
 * the names that the find() calls look for.
 */
#include "shell/AdEmpty.h"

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

// --- AdvertisingSystem -------------------------------------------------------------------

bool AdvertisingSystem::callHost(const char* method) {
    // The host is looked up on every call and may be null, in which case the && stops before the
    // call and the result is false.
    engine::HostBridge* host = engine::HostBridge::current();
    return host && host->call(method);
}

bool AdvertisingSystem::callHost(const char* method, const std::string& argument) {
    engine::HostBridge* host = engine::HostBridge::current();
    return host && host->call(method, argument);
}

namespace {
// The name goes to the log and the method to the host; they are separate because they can differ,
// as in ADShowMoreExciting, which calls "MoreExciting". The call's result is dropped.
void request(const char* name, const char* method) {
    Log::info(name);
    AdvertisingSystem::callHost(method);
}
} // namespace

void AdvertisingSystem::ADShowKaiPing() { request("ADShowKaiPing", "ADShowKaiPing"); }
void AdvertisingSystem::ADShowBanner() { request("ADShowBanner", "ADShowBanner"); }
// Returns the result, unlike the other requests, because Btn_Yes and Btn_YesLoop stop game time
// and must know whether an answer can be expected.
bool AdvertisingSystem::ADShowReward(const std::string& award) {
    Log::info(Log::cat("ADShowReward:", award));
    return callHost("ADShowReward", award);
}
void AdvertisingSystem::ADShowNative() { request("ADShowNative", "ADShowNative"); }
void AdvertisingSystem::ADShowNative_IntervalTime() { request("ADShowNative_IntervalTime", "ADShowNative_IntervalTime"); }
void AdvertisingSystem::ADShowNative_IntervalNumber() {
    request("ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdvertisingSystem::ADShowChaPing() { request("ADShowChaPing", "ADShowChaPing"); }
void AdvertisingSystem::ADShowQuit() { callHost("ADShowQuit"); }
void AdvertisingSystem::ADShowMoreExciting() { request("ADShowMoreExciting", "MoreExciting"); }
void AdvertisingSystem::ADShowMobileType() { request("ADShowMobileType", "ADShowMobileType"); }
void AdvertisingSystem::YinSiZhengCe() { request("YinSiZhengCe", "YinSiZhengCe"); }
void AdvertisingSystem::DisableShowBanner() { request("DisableShowBanner", "DisableShowBanner"); }
void AdvertisingSystem::EnableShowBanner() { request("EnableShowBanner", "EnableShowBanner"); }
void AdvertisingSystem::DestroyNativeAd() { request("DestroyNativeAd", "DestroyNativeAd"); }

// --- AdEmpty -----------------------------------------------------------------------------

AdEmpty* AdEmpty::Instance = nullptr;
platformName AdEmpty::platform = platformName::VIVO;

// The first object to wake becomes Instance and survives scene loads; a later one destroys itself
// before it can replace the host's receiver or read the flavour again.
void AdEmpty::awake() {
    if (Instance && Instance != this) {
        // start() checks this flag, so a rejected object that still gets started does not touch
        // the log setting.
        duplicate_ = true;
        GameObject::destroy(&gameObject());
        return;
    }
    Instance = this;
    GameObject::dontDestroyOnLoad(&gameObject());
    engine::HostBridge* host = engine::HostBridge::current();
    // Without a host the object still stands as Instance, but it has no receiver role and the
    // flavour keeps its value.
    if (!host) return;
    host->setReceiver(&gameObject());
    // Any other answer, or none, leaves the flavour as it is.
    if (const auto name = host->staticText("platformName")) {
        if (*name == "MI") platform = platformName::MI;
        else if (*name == "VIVO") platform = platformName::VIVO;
        else if (*name == "OPPO") platform = platformName::OPPO;
    }
}

void AdEmpty::start() {
    if (duplicate_) return;
    // A phone build keeps its log quiet from here on.
    Log::setEnabled(false);
}

// The check matters when a rejected duplicate is destroyed: Instance then points to the first
// object and must stay set.
void AdEmpty::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdEmpty::ADShowNative(bool apply) {
    AdvertisingSystem::ADShowNative();
    if (platform != platformName::MI && !apply) Log::info("非小米平台，原生已禁用");
}

// The early return keeps it to one advertisement per request: OPPO gets the native one, MI and
// VIVO get the interstitial.
void AdEmpty::ADShowChaPing() {
    if (platform == platformName::OPPO) {
        AdvertisingSystem::ADShowNative();
        Log::info("OPPO平台插屏自动转化为原生");
        return;
    }
    AdvertisingSystem::ADShowChaPing();
}

engine::Routine AdEmpty::DelayShow(GameObject* cover) {
    // The cover can be destroyed during the wait, so it is held weakly and tested again before it
    // is hidden.
    engine::WeakRef<GameObject> c(cover);
    if (c) c->setActive(true);
    // Real time keeps running at time scale 0, so the cover also goes away while a rewarded video
    // has the game stopped.
    co_await engine::waitRealtime(2.0f);
    if (c) c->setActive(false);
}

void AdEmpty::Input(GameObject* cover) {
    if (cover) startRoutine(DelayShow(cover));
}

// Gives the dialog's two buttons their actions. A missing dialog or button is skipped, and a child
// without a Button component gets one.
void AdEmpty::connect(GameObject* dialog, std::function<void()> yes, std::function<void()> no) {
    if (!dialog) return;
    auto wire = [](GameObject* button, std::function<void()> fn) {
        if (!button) return;
        auto* b = button->getComponent<engine::Button>();
        if (!b) b = ui::addButton(button, nullptr);
        // Clearing first leaves exactly one listener, so a press cannot run an action twice.
        b->removeAllListeners();
        b->addListener(std::move(fn));
    };
    wire(dialog->find("Button_Yes"), std::move(yes));
    wire(dialog->find("Button_No"), std::move(no));
}

// Finds the dialog on first use and wires its buttons at the same moment, since they are built
// without handlers. If nothing is found the pointer stays null and the next call searches again,
// so callers test the result.
GameObject* AdEmpty::rewardDialog() {
    if (!rewardDialog_) {
        rewardDialog_ = gameObject().find("CustomCanvas/Panel/RewardDialog");
        connect(rewardDialog_, [this] { Btn_Yes(); }, [this] { Btn_No(); });
    }
    return rewardDialog_;
}

GameObject* AdEmpty::loopDialog() {
    if (!loopDialog_) {
        loopDialog_ = gameObject().find("CustomCanvas/Panel/LoopDialog");
        connect(loopDialog_, [this] { Btn_YesLoop(); }, [this] { Btn_NoLoop(); });
    }
    return loopDialog_;
}

// Leaves the time scale alone, so a failed call has nothing to undo here.
void AdEmpty::requestReward() { AdvertisingSystem::ADShowReward("Reward"); }

// With an empty text there is no question to ask and the video is requested at once. Otherwise the
// dialog opens and the request waits for Btn_Yes. Either way the new action replaces the one
// stored before.
void AdEmpty::ShowRewardPanel(const std::string& dialog, std::function<void()> action) {
    if (dialog.empty()) {
        // Stored before the request, so the action is in place even if the host answers during the
        // call.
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

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    // A callable that does nothing replaces any earlier action, so this video cannot pay out a
    // reward stored for another one.
    onReward = [] {};
    if (GameObject* d = rewardDialog()) {
        if (GameObject* t = d->find("Text_Dialog"))
            if (auto* text = t->getComponent<engine::Text>()) text->setText(dialog);
        d->setActive(true);
    }
    requestReward();
}

// Time is stopped before the host is called: done afterwards, it would undo the resume of an
// answer that came during the call. If the call returns true the scale stays 0 until
// ReceiveRewardFromAndroid sets it to 1.
void AdEmpty::Btn_Yes() {
    // Game time stands still while the video plays, until the host's answer.
    engine::Time::setTimeScale(0);
    if (GameObject* d = rewardDialog()) d->setActive(false);
    // No host, or the host refused: no answer will come, so the game must not stay frozen.
    if (!AdvertisingSystem::ADShowReward("Reward")) engine::Time::setTimeScale(1);
}

void AdEmpty::Btn_No() {
    if (GameObject* d = rewardDialog()) d->setActive(false);
    ADShowChaPing();
}

// Follows the same stop, hide and request order as Btn_Yes, but first swaps onReward for an empty
// action, so the answer only resumes the game.
void AdEmpty::Btn_YesLoop() {
    engine::Time::setTimeScale(0);
    if (GameObject* d = loopDialog()) d->setActive(false);
    onReward = [] {};
    if (!AdvertisingSystem::ADShowReward("Reward")) engine::Time::setTimeScale(1);
}

void AdEmpty::Btn_NoLoop() {
    if (GameObject* d = loopDialog()) d->setActive(false);
    ADShowChaPing();
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& rewardIndex) {
    if (rewardIndex == "Reward" && onReward) {
        // The action is moved out and the field cleared before it runs. A second "Reward" message
        // then grants nothing, and the action may itself store a new onReward without losing it.
        auto grant = std::move(onReward);
        onReward = nullptr;
        grant();
    }
    // Runs for every answer, so a video that earned no reward still lets the game go on. It comes
    // after the grant and overrides any time scale set there.
    engine::Time::setTimeScale(1);
}

// The operation name is the one the host sends and must match exactly; any other message returns
// false.
bool AdEmpty::receive(std::string_view operation, const engine::MessageArg& arg) {
    if (operation == "ReceiveRewardFromAndroid") {
        ReceiveRewardFromAndroid(engine::argText(arg));
        return true;
    }
    return false;
}

void AdEmpty::remapReferences(const engine::CloneMap& map) {
    map.remap(Loading1);
    map.remap(Loading2);
}

// --- plat --------------------------------------------------------------------------------

void plat::start() {
    // The flavour is read once, so it must be known before this runs. With no host it is still
    // VIVO and the object is hidden.
    if (AdEmpty::CurrentPlatform() != platformName::OPPO) gameObject().setActive(false);
}

// --- The bridge's object -----------------------------------------------------------------

namespace {
using engine::Vec2;
namespace colors = ui::colors;

// Builds a hidden yes/no dialog. With withText the label is empty and named "Text_Dialog", the
// name ShowRewardPanel searches for to fill it; otherwise it carries a fixed question.
GameObject* buildDialog(GameObject* panel, const std::string& name, bool withText) {
    // The text and the two buttons are the dialog's own children, over its box.
    GameObject* dialog = ui::stretched(panel, name);
    ui::blocker(dialog);
    GameObject* box = ui::object(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {620, 360});
    ui::addImage(box, "ui:panel", engine::Color::white());
    GameObject* text = ui::object(dialog, withText ? "Text_Dialog" : "Text", {0.5f, 0.5f}, {0, 60}, {560, 170});
    ui::addText(text, withText ? "" : localized("再来一次？", "¿Otra vez?", "Outra vez?"), 32, colors::ink);
    // The button names are what connect() looks up, and the handlers stay null until then. The
    // offsets are 280 apart and each button is 220 wide, which leaves a gap of 60.
    ui::bigButton(dialog, "Button_No", {0.5f, 0.5f}, {-140, -94}, {220, 100}, colors::red, "",
                  localized("不用了", "No", "Não"), nullptr);
    ui::bigButton(dialog, "Button_Yes", {0.5f, 0.5f}, {140, -94}, {220, 100}, colors::green, "",
                  localized("好的", "Sí", "Sim"), nullptr);
    dialog->setActive(false);
    return dialog;
}

GameObject* buildLoadingCover(GameObject* canvas, const std::string& name) {
    GameObject* cover = ui::stretched(canvas, name);
    // White at alpha 170 of 255, about two thirds opaque, so the screen below stays faintly
    // visible.
    ui::blocker(cover, "Dim", engine::Color::rgba8(255, 255, 255, 170));
    GameObject* ring = ui::object(cover, "Spinner", {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto* img = ui::addImage(ring, "ui:ring", colors::violet);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Radial360;
    // Three quarters of the ring are drawn; a full ring would show no visible turn.
    img->setFillAmount(0.75f);
    img->raycastTarget = false;
    auto* anim = ring->addComponent<engine::Animator>();
    engine::AnimClip spin;
    spin.duration = 1.0f;
    spin.loop = true;
    // One turn per second at constant speed, for example -90 degrees after 0.25 s. The end at -360
    // looks the same as the start at 0, so the loop has no jump.
    spin.key(engine::AnimProperty::Rotation, {{0, 0}, {1, -360}}, {}, engine::Ease::Linear);
    anim->addState("Spin", spin);
    anim->defaultState = "Spin";
    cover->setActive(false);
    return cover;
}
} // namespace

GameObject* buildAdvertisingBridge() {
    if (!engine::HostBridge::current()) return nullptr;
    GameObject* root = GameObject::create("AdEmpty");
    // This name and "Panel" below form the path that rewardDialog() and loopDialog() search, so a
    // rename has to be made in both places.
    GameObject* canvas = GameObject::create("CustomCanvas", root);
    canvas->addComponent<engine::RectTransform>();
    canvas->addComponent<engine::Canvas>()->sortOrder = 200;
    GameObject* panel = ui::stretched(canvas, "Panel");
    buildDialog(panel, "LoopDialog", false);
    buildDialog(panel, "RewardDialog", true);
    auto* bridge = root->addComponent<AdEmpty>();
    // The covers are built hidden and appear when one is passed to Input().
    bridge->Loading1 = buildLoadingCover(canvas, "Loading1");
    bridge->Loading2 = buildLoadingCover(canvas, "Loading2");
    return root;
}

} // namespace zintaro
