#pragma once
// Where the app links out: its store page (rating), the maker's page, any web or store link,
// and sharing the app. The addresses are settings of the build.
#include <string>

namespace zintaro {

class StoreLinks {
public:
    static const std::string kMarketGame;      // the store app on this app's page
    static const std::string kMarketMaker;     // the store app's search for the maker
    static const std::string kPlayStoreGame;   // this app's web page in the store: the shared text
    static const std::string kIosMaker;
    static const std::string kIosGame;
    static const std::string kShareTitle;      // "Zintaro"
    static const std::string kShareSubject;    // "Quarvo games"

    static void openRate();
    static void openMakerPage();
    // Opens a web or store link; any other kind of link is refused and logged.
    static void openLink(const std::string& link);
    // Shares the app through the host's share sheet; on the desktop the link goes on the
    // clipboard and a short notice says so.
    static void shareGame();
};

} // namespace zintaro
