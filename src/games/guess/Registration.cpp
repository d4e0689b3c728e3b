/*
 * Supplies the registry entry for the guessing game, passing buildScene on without calling it.
 */
#include "games/guess/GuessScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::guess {

GameInfo registration() {
    return {1, "Game1_Guess", {"猜一猜", "Adivina", "Adivinhe"}, "gift", ui::colors::red, &buildScene};
}

} // namespace zintaro::guess
