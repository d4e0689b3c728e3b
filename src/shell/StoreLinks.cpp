/*
 * Hands addresses fixed at build time to the host and reports back what came of it. The rating and
 * maker pages go through openLink, so they share its failure notice. Sharing takes its own route:
 * it fills one intent, passes it to the platform and answers according to the result.
 */
#include "shell/StoreLinks.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "shell/Localized.h"
#include "shell/UiKit.h"

namespace zintaro {

// These strings are built during static initialisation, so code that runs at that stage in another
// source file must not rely on them being ready.
const std::string StoreLinks::kMarketGame = ZINTARO_URL_MARKET_GAME;
const std::string StoreLinks::kMarketMaker = ZINTARO_URL_MARKET_MAKER;
const std::string StoreLinks::kPlayStoreGame = ZINTARO_URL_PLAYSTORE_GAME;
const std::string StoreLinks::kIosMaker = ZINTARO_URL_IOS_MAKER;
const std::string StoreLinks::kIosGame = ZINTARO_URL_IOS_GAME;
const std::string StoreLinks::kShareTitle = "Zintaro";
const std::string StoreLinks::kShareSubject = "Quarvo games";

void StoreLinks::openRate() { openLink(kMarketGame); }

void StoreLinks::openMakerPage() { openLink(kMarketMaker); }

void StoreLinks::openLink(const std::string& link) {
    // The platform logs why; the parent sees a short notice instead of a button that does nothing.
    if (!engine::HostBridge::platform().openLink(link))
        ui::showNotice(localized("无法打开这个链接", "No se ha podido abrir el enlace", "Não foi possível abrir o link"));
}

void StoreLinks::shareGame() {
    using engine::ShareIntent;
    ShareIntent intent;
    intent.setAction(ShareIntent::kActionSend);
    intent.putExtra(ShareIntent::kExtraTitle, kShareTitle);
    intent.putExtra(ShareIntent::kExtraText, kPlayStoreGame);
    intent.putExtra(ShareIntent::kExtraSubject, kShareSubject);
    intent.setType("text/plain");
    // Only the clipboard result needs a notice, because nothing else on screen would show that the
    // link was copied. A failure goes to the log alone.
    switch (engine::HostBridge::platform().share(intent)) {
    case engine::ShareResult::CopiedToClipboard:
        ui::showNotice(localized("链接已复制，粘贴即可分享", "Enlace copiado: pégalo para compartir",
                                 "Link copiado: cole-o para compartilhar"));
        break;
    case engine::ShareResult::Failed: engine::Log::warning("The app could not be shared"); break;
    case engine::ShareResult::Started: break;
    }
}

} // namespace zintaro
