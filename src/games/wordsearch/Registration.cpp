/*
 * Describes the word search as a GameInfo, passing buildScene as a pointer without calling it.
 */
#include "games/wordsearch/WordSearchScene.h"
#include "shell/GameRegistry.h"
#include "shell/UiKit.h"

namespace zintaro::wordsearch {

GameInfo registration() {
    return {2, "Game2_WordSearch", {"找单词", "Sopa de letras", "Caça-palavras"}, "book", ui::colors::orange, &buildScene};
}

} // namespace zintaro::wordsearch
