/*
 * Defines the process-wide language and difficulty, and picks the one of three texts that matches
 * the language; localized returns its own copy of it.
 */
#include "shell/Selection.h"

#include "shell/Localized.h"

namespace zintaro {

int Selection::language = 1;
int Selection::difficulty = 2;
std::optional<int> Selection::runLanguage;
std::optional<int> Selection::runDifficulty;

// An empty argument clears the run value but leaves the current setting as it was.
void Selection::setForRun(std::optional<int> lang, std::optional<int> diff) {
    runLanguage = lang;
    runDifficulty = diff;
    if (lang) language = *lang;
    if (diff) difficulty = *diff;
}

const std::string& Localized::current() const { return in(Selection::language); }

std::string localized(const std::string& chinese, const std::string& spanish, const std::string& portuguese) {
    return Localized{chinese, spanish, portuguese}.current();
}

} // namespace zintaro
