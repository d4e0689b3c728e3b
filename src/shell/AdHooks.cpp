/*
 * Writes a log line for each interstitial or rewarded-video hook, and each show call logs a new
 * request straight after its own line.
 */
#include "shell/AdHooks.h"

#include "engine/core/Log.h"

namespace zintaro::adHooks {

void requestInterstitial() { engine::Log::info("*** RequestInterstitial"); }

void showInterstitial() {
    engine::Log::info("*** ShowIntestitial");
    requestInterstitial();
}

void requestRewardedVideo() { engine::Log::info("---------------> RequestRewardBasedVideo"); }

void showRewardedVideo() {
    engine::Log::info("---------------> ShowRewardBasedVideo");
    requestRewardedVideo();
}

} // namespace zintaro::adHooks
