#pragma once
// The games' advertisement hooks. They only write their log lines; the advertisements
// themselves go through the advertising bridge (AdvertisingBridge) when a host is installed.
namespace zintaro::adHooks {

void requestInterstitial();
void showInterstitial();
void requestRewardedVideo();
void showRewardedVideo();

} // namespace zintaro::adHooks
