#include "shell/ParentLinks.h"

#include "shell/Selection.h"

namespace zintaro {

void ParentLinks::start() {
    // Only 2 and 3 are looked at: any other language keeps the scene's labels.
    auto set = [](engine::Text* t, const char* spanish, const char* portuguese) {
        if (!t) return;
        if (Selection::language == 2) t->setText(spanish);
        else if (Selection::language == 3) t->setText(portuguese);
    };
    set(rateLabel, "Puntuar", "Avalie");
    set(moreGamesLabel, "Más juegos", "Mais jogos");
    set(shareLabel, "Compartir", "Compartilhar");
}


} // namespace zintaro
