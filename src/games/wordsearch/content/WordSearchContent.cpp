/*
 * Supplies the built-in tables of the word search and picks the filler letters and filter words by
 * language index. Its forLanguage gathers the tables and the language's texts into one value,
 * reading the filter file from the assets on the way, and applyTo then copies that value into a
 * controller. No state is kept between calls, so each forLanguage call reads the filter file
 * again.
 */
#include "games/wordsearch/content/WordSearchContent.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "games/wordsearch/WordSearchController.h"
#include "games/wordsearch/content/CategoryWords.h"

namespace zintaro::wordsearch {
namespace {

// The category files live in wordsearch/words/<language>/<key>.txt.
CategoryInfo category(const std::string& key, std::string zh, std::string es, std::string pt, std::string icon) {
    const std::string base = "wordsearch/words/";
    // One key names the file in all three language folders: "animals" gives
    // wordsearch/words/zh/animals.txt, wordsearch/words/es/animals.txt and
    // wordsearch/words/pt/animals.txt. A new category therefore needs a file under the same key in
    // each folder.
    return CategoryInfo{std::move(zh), std::move(es), std::move(pt), std::move(icon),
                        base + "zh/" + key + ".txt", base + "es/" + key + ".txt", base + "pt/" + key + ".txt"};
}

// As for the word files: 2 Spanish, 3 Portuguese, any other value Chinese.
const char* languageFolder(int language) { return language == 2 ? "es" : language == 3 ? "pt" : "zh"; }

} // namespace

std::vector<ModeInfo> WordSearchContent::defaultModes() {
    // The main screen starts on the mode at index 1.
    return {
        {"Easy", SortType::Length, false, false},
        {"Classic", SortType::Random, false, false},
        {"Timed", SortType::Random, true, false},
        {"In order", SortType::Length, false, true},
    };
}

// The order matters because entries are picked by position: app difficulty index 2 picks entry 1,
// "+6".
std::vector<DifficultyInfo> WordSearchContent::defaultDifficulties() {
    // One per age band (+3, +6, +10), picked by the app's difficulty index minus 1.
    return {
        {"+3", 6, 8, 5, 5, 240.0f, 20.0f},
        {"+6", 8, 10, 7, 7, 300.0f, 15.0f},
        {"+10", 10, 12, 10, 10, 360.0f, 10.0f},
    };
}

std::vector<CategoryInfo> WordSearchContent::defaultCategories() {
    return {
        category("animals", "动物", "Animales", "Animais", "dog"),
        category("fruit", "水果", "Frutas", "Frutas", "apple"),
        category("colours", "颜色", "Colores", "Cores", "rainbow"),
        category("food", "食物", "Comida", "Comida", "pizza"),
        category("vehicles", "交通工具", "Transportes", "Transportes", "car"),
        category("nature", "大自然", "Naturaleza", "Natureza", "tree"),
        category("home", "我的家", "Casa", "Casa", "house"),
        category("school", "学校", "Escuela", "Escola", "backpack"),
        category("toys", "玩具", "Juguetes", "Brinquedos", "teddy_bear"),
        category("clothes", "衣服", "Ropa", "Roupas", "t_shirt"),
    };
}

// The generator turns this UTF-8 text into 16-bit units and draws one unit per blank cell, so a
// character must fit in one unit. A letter listed twice would enter each cell's pool twice.
std::string WordSearchContent::randomCharactersFor(int language) {
    if (language == 2) return "abcdefghijklmnñopqrstuvwxyzáéíóúü";
    if (language == 3) return "abcdefghijklmnopqrstuvwxyzáâãçéêíóôõú";
    // Friendly, common characters, many of them from the word lists, so the hidden words
    // do not stand out from the filler.
    return "大小人口山水日月木火土天上下中子心手足目耳田石花草树叶鸟鱼马牛羊猫狗兔熊虫"
           "果米豆瓜糖包饼面车船书笔本门窗家球灯桌衣帽鞋云雨风星红黄绿蓝白色头儿";
}

std::string WordSearchContent::filterWordsFile(int language) {
    return std::string("wordsearch/filter/") + languageFolder(language) + ".txt";
}

std::vector<std::string> WordSearchContent::filterWordsFor(int language) {
    const std::string file = filterWordsFile(language);
    const auto text = engine::Assets::read(file);
    // With no filter words the generator skips its filter checks, so a missing file does not stop
    // boards from being made.
    if (!text) {
        engine::Log::error("[WordSearchController] The filter word file is missing; boards are made without it. File: " +
                           engine::Assets::pathOf(file));
        return {};
    }
    std::vector<std::string> warnings;
    auto words = CategoryWords::readList(*text, file, &warnings);
    for (const auto& line : warnings) engine::Log::warning(line);
    return words;
}

// The values must stay in the order of the struct's fields, because the braces fill them by
// position.
WordSearchContent WordSearchContent::forLanguage(int language) {
    return {defaultModes(), defaultDifficulties(), defaultCategories(), randomCharactersFor(language),
            filterWordsFor(language)};
}

// The content does not record its language, so pass the index that was given to forLanguage;
// otherwise the filler letters and filter words would belong to another language than the
// controller's.
void WordSearchContent::applyTo(WordSearchController& controller, int language) const {
    controller.language = language;
    controller.modeInfos = modes;
    controller.difficultyInfos = difficulties;
    controller.categoryInfos = categories;
    controller.randomCharacters = randomCharacters;
    controller.filterWords = filterWords;
}

} // namespace zintaro::wordsearch
