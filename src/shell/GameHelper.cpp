/*
 * Keeps the language and difficulty for the whole process, puts three button labels into Spanish
 * or Portuguese, and passes links and the share request to the host platform. The labels follow
 * the language index as it stands when start runs, so a later change of language does not reach
 * them by itself. The advertisement hooks end in log lines.
 */
#include "shell/GameHelper.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "shell/UiKit.h"

namespace zintaro {
using engine::Log;

int GameHelper::IDIOMA = 1;
int GameHelper::DIFICULTAD = 2;
// Kept apart from the two indexes above so that a value given for one run can be told from an
// ordinary one; empty means that none was given.
std::optional<int> GameHelper::runLanguage;
std::optional<int> GameHelper::runDifficulty;

const std::string GameHelper::URL_ANDROID_MARKET_GAME = ZINTARO_URL_MARKET_GAME;
const std::string GameHelper::URL_ANDROID_MARKET_QUARVO = ZINTARO_URL_MARKET_MAKER;
const std::string GameHelper::URL_ANDROID_PLAYSTORE_GAME = ZINTARO_URL_PLAYSTORE_GAME;
const std::string GameHelper::URL_IOS_MARKET_QUARVO = ZINTARO_URL_IOS_MAKER;
const std::string GameHelper::URL_IOS_MARKET_GAME = ZINTARO_URL_IOS_GAME;
const std::string GameHelper::SHARE_title = "Zintaro";
const std::string GameHelper::SHARE_subject = "Quarvo games";

// An empty argument clears the run's value but leaves the index as it was: a language of 3 with no
// difficulty sets IDIOMA to 3 and keeps DIFICULTAD at its current value.
void GameHelper::setForRun(std::optional<int> language, std::optional<int> difficulty) {
    runLanguage = language;
    runDifficulty = difficulty;
    if (language) IDIOMA = *language;
    if (difficulty) DIFICULTAD = *difficulty;
}

void GameHelper::start() {
    // Only 2 and 3 are looked at: any other language keeps the scene's labels.
    auto set = [](engine::Text* t, const char* spanish, const char* portuguese) {
        // A scene may leave a label unset; that one is passed over and the others are still set.
        if (!t) return;
        if (IDIOMA == 2) t->setText(spanish);
        else if (IDIOMA == 3) t->setText(portuguese);
    };
    set(txtRate, "Puntuar", "Avalie");
    set(txtMoreGames, "Más juegos", "Mais jogos");
    set(txtShare, "Compartir", "Compartilhar");
}

void GameHelper::remapReferences(const engine::CloneMap& map) {
    map.remap(txtRate);
    map.remap(txtMoreGames);
    map.remap(txtShare);
}

void GameHelper::openLinkRate() { engine::HostBridge::platform().openLink(URL_ANDROID_MARKET_GAME); }

void GameHelper::openLinkQuarvo() { engine::HostBridge::platform().openLink(URL_ANDROID_MARKET_QUARVO); }

void GameHelper::openLink(const std::string& socialLink) { engine::HostBridge::platform().openLink(socialLink); }

void GameHelper::shareGame() {
    using engine::ShareIntent;
    ShareIntent intent;
    intent.setAction(ShareIntent::kActionSend);
    intent.putExtra(ShareIntent::kExtraTitle, SHARE_title);
    intent.putExtra(ShareIntent::kExtraText, URL_ANDROID_PLAYSTORE_GAME);
    intent.putExtra(ShareIntent::kExtraSubject, SHARE_subject);
    intent.setType("text/plain");
    // A clipboard copy gets a notice because nothing else in this method tells the player that the
    // link is ready to paste. A failure goes to the log, and a started share needs nothing more
    // here.
    switch (engine::HostBridge::platform().share(intent)) {
    case engine::ShareResult::CopiedToClipboard:
        ui::showNotice(pick("链接已复制，粘贴即可分享", "Enlace copiado: pégalo para compartir",
                            "Link copiado: cole-o para partilhar"));
        break;
    case engine::ShareResult::Failed: Log::warning("The app could not be shared"); break;
    case engine::ShareResult::Started: break;
    }
}

void GameHelper::RequestInterstitial() { Log::info("*** RequestInterstitial"); }

void GameHelper::ShowIntestitial() {
    Log::info("*** ShowIntestitial");
    RequestInterstitial();
}

void GameHelper::RequestRewardBasedVideo() { Log::info("---------------> RequestRewardBasedVideo"); }

void GameHelper::ShowRewardBasedVideo() {
    Log::info("---------------> ShowRewardBasedVideo");
    RequestRewardBasedVideo();
}

} // namespace zintaro
