/*
 * Turns the state of a game into JSON text and back, refusing a document whose parts do not agree.
 * On reading, small helpers fetch one member each and check its type, and the first failure throws
 * a Refused that carries its reason past all of them to read(), where it becomes the error text.
 * The grid is read before the placements, and the board before the found words are compared with
 * it, because each later part is checked against the earlier one. Member names and counts stand in
 * both the writer and the reader, so a change to one needs the same change in the other.
 */
#include "games/wordsearch/content/SaveFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/JsonText.h"

namespace zintaro::wordsearch {
namespace {

engine::JsonValue boardValue(const Board& board) {
    engine::JsonValue::List words(board.usedWords.begin(), board.usedWords.end());
    engine::JsonValue::List rows;
    for (const auto& row : board.boardCharacters) {
        engine::JsonValue::List cells;
        // Cells are stored as numbers, not text: an A is written as 65.
        for (const char16_t c : row) cells.emplace_back(static_cast<int>(c));
        rows.emplace_back(std::move(cells));
    }
    engine::JsonValue::List placements;
    for (const auto& p : board.wordPlacements) {
        placements.emplace_back(engine::JsonValue::Map{
            {"word", p.word},
            {"startingPosition", std::to_string(p.startingPosition.row) + "-" + std::to_string(p.startingPosition.col)},
            {"verticalDirection", p.verticalDirection},
            {"horizontalDirection", p.horizontalDirection},
        });
    }
    return engine::JsonValue::Map{
        {"rowSize", board.rowSize},
        {"columnSize", board.columnSize},
        {"usedWords", std::move(words)},
        {"boardCharacters", std::move(rows)},
        {"wordPlacements", std::move(placements)},
    };
}

// Why a save cannot be used; thrown inside read() only, and caught there.
struct Refused {
    std::string why;
};

// Being noreturn, it lets the helpers go on after a failed check without an else: nothing behind a
// refusal runs.
[[noreturn]] void refuse(std::string why) { throw Refused{std::move(why)}; }

// The node is put into the caller's slot and the result refers to that slot, so it lives as long
// as the caller's variable. The where text is the start of the message, such as "the board's ",
// and is empty for the top level.
const engine::JsonNode& member(const engine::JsonNode& object, const char* where, const char* key,
                               engine::JsonNode& slot) {
    if (!object.has(key)) refuse(std::string(where) + "\"" + key + "\" is missing");
    slot = object[key];
    return slot;
}

// The range is tested on 64 bits before the cast, so a large number is refused rather than cut
// short. The bounds given must themselves fit 32 bits. The value handed to asInt64 lies just below
// the range, so it could not pass for a valid one.
std::int32_t integer(const engine::JsonNode& object, const char* where, const char* key, long long lo, long long hi) {
    engine::JsonNode v;
    member(object, where, key, v);
    const std::string name = std::string(where) + "\"" + key + "\"";
    if (!v.isInteger()) refuse(name + " is not a whole number");
    const long long n = v.asInt64(lo - 1);
    if (n < lo || n > hi) refuse(name + " is out of range (" + std::to_string(n) + ")");
    return static_cast<std::int32_t>(n);
}

// Checks only that the member is a list; the type of its items is left to the caller.
std::vector<engine::JsonNode> array(const engine::JsonNode& object, const char* where, const char* key) {
    engine::JsonNode v;
    member(object, where, key, v);
    if (!v.isArray()) refuse(std::string(where) + "\"" + key + "\" is not a list");
    return v.asArray();
}

std::string text(const engine::JsonNode& object, const char* where, const char* key) {
    engine::JsonNode v;
    member(object, where, key, v);
    if (!v.isString()) refuse(std::string(where) + "\"" + key + "\" is not a text");
    return v.asString();
}

std::vector<std::string> texts(const engine::JsonNode& object, const char* where, const char* key) {
    std::vector<std::string> out;
    for (const auto& w : array(object, where, key)) {
        if (!w.isString()) refuse(std::string(where) + "\"" + key + "\" holds something that is not a text");
        out.push_back(w.asString());
    }
    return out;
}

// Every member is required, so an object with more members than the writer's holds one the
// reader would drop.
void onlyKnown(const engine::JsonNode& object, const char* what, std::size_t members) {
    if (object.size() != members) refuse(std::string(what) + " holds a member this program does not know");
}

// "3-12" gives row 3, column 12. The first dash divides the text, so a row with a minus sign is
// refused for its dash at index 0. Each number must fill its part completely, which refuses "3x-4"
// and "3-4 ". When the result is false, out may already hold a row.
bool parsePosition(const std::string& text, Position& out) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash == 0) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto r = std::from_chars(begin, begin + dash, out.row);
    if (r.ec != std::errc() || r.ptr != begin + dash) return false;
    auto c = std::from_chars(begin + dash + 1, end, out.col);
    return c.ec == std::errc() && c.ptr == end && dash + 1 < text.size();
}

Board readBoard(const engine::JsonNode& node) {
    constexpr const char* kIn = "the board's ";
    Board board;
    board.rowSize = integer(node, kIn, "rowSize", 1, SaveFile::kMaxBoardSide);
    board.columnSize = integer(node, kIn, "columnSize", 1, SaveFile::kMaxBoardSide);
    board.usedWords = texts(node, kIn, "usedWords");

    const auto rows = array(node, kIn, "boardCharacters");
    // The cast is harmless to the comparison because rowSize has already been checked to be at
    // least 1.
    if (rows.size() != static_cast<std::size_t>(board.rowSize)) refuse("the board's rows do not match its size");
    for (const auto& row : rows) {
        const auto cells = row.asArray();
        if (!row.isArray() || cells.size() != static_cast<std::size_t>(board.columnSize))
            refuse("a board row does not match the board's size");
        auto& out = board.boardCharacters.emplace_back();
        for (const auto& cell : cells) {
            const long long code = cell.asInt64(-1);
            // The upper limit is the largest value a char16_t holds, so the cast below loses
            // nothing.
            if (!cell.isInteger() || code < 0 || code > 0xFFFF) refuse("a board cell is not a character code");
            out.push_back(static_cast<char16_t>(code));
        }
    }

    constexpr const char* kPlacement = "a word placement's ";
    for (const auto& p : array(node, kIn, "wordPlacements")) {
        if (!p.isObject()) refuse("a word placement is not an object");
        WordPlacement placement;
        placement.word = text(p, kPlacement, "word");
        if (!parsePosition(text(p, kPlacement, "startingPosition"), placement.startingPosition))
            refuse("a word placement's \"startingPosition\" is not ROW-COLUMN");
        placement.verticalDirection = integer(p, kPlacement, "verticalDirection", -1, 1);
        placement.horizontalDirection = integer(p, kPlacement, "horizontalDirection", -1, 1);
        onlyKnown(p, "a word placement", 4);
        // Has to come before the end position is worked out: an empty word has no last cell, and
        // with both directions 0 the word would have no line to lie on.
        if (placement.word.empty() || (placement.verticalDirection == 0 && placement.horizontalDirection == 0))
            refuse("a word placement is malformed");
        const Position start = placement.startingPosition;
        const Position end = placement.endPosition();
        // Testing the two ends is enough, since a straight line between two cells of a rectangle
        // stays inside it. It must be done before the grid is read along the word.
        if (!board.contains(start.row, start.col) || !board.contains(end.row, end.col))
            refuse("the word placement of \"" + placement.word + "\" lies outside the board");
        if (board.readPlacement(placement) != placement.word)
            refuse("the grid does not read \"" + placement.word + "\" where its placement says");
        board.wordPlacements.push_back(std::move(placement));
    }
    // The list shows the words in its own order; each has exactly one placement.
    std::vector<std::string> used = board.usedWords, placed;
    for (const auto& p : board.wordPlacements) placed.push_back(p.word);
    std::sort(used.begin(), used.end());
    std::sort(placed.begin(), placed.end());
    // Comparing sorted lists also counts repeats: A, B, B does not match A, A, B, although both
    // hold the same two words.
    if (used != placed) refuse("the board's words and placements do not match");
    onlyKnown(node, "the board", 5);
    return board;
}

SaveData readSave(const engine::JsonNode& d, const SaveLimits& limits) {
    constexpr const char* kTop = "";
    constexpr long long kMax = INT32_MAX;
    SaveData data;
    // The upper bound stays at 0 even for an empty list, so the default selection of 0 can still
    // be read; a range from 0 to -1 would refuse every value.
    data.selectedModeIndex = integer(d, kTop, "SelectedModeIndex", 0, std::max(limits.modes - 1, 0));
    data.selectedDifficultyIndex = integer(d, kTop, "SelectedDifficultyIndex", 0, std::max(limits.difficulties - 1, 0));
    // The active indices also accept -1. With an empty list the range is -1 to -1, so -1 is then
    // the one value that passes.
    data.activeModeIndex = integer(d, kTop, "ActiveModeIndex", -1, limits.modes - 1LL);
    data.activeDifficultyIndex = integer(d, kTop, "ActiveDifficultyIndex", -1, limits.difficulties - 1LL);
    data.activeCategoryIndex = integer(d, kTop, "ActiveCategoryIndex", -1, limits.categories - 1LL);
    data.activeBoardState = integer(d, kTop, "ActiveBoardState", 0, 4);
    data.activeSeqIndex = integer(d, kTop, "ActiveSeqIndex", 0, kMax);
    engine::JsonNode time;
    if (!member(d, kTop, "TimeLeft", time).isNumber()) refuse("\"TimeLeft\" is not a number");
    // Written as a negated "<=" so that a NaN is refused too: every ordered comparison with it is
    // false, and a plain ">" would let it through.
    if (!(std::fabs(time.asDouble()) <= SaveFile::kMaxSeconds)) refuse("\"TimeLeft\" is out of range");
    data.timeLeft = static_cast<float>(time.asDouble());
    data.foundWords = texts(d, kTop, "FoundWords");
    // Sorting brings equal words side by side for adjacent_find. It is done on a copy because the
    // saved order of the found words must be kept.
    std::vector<std::string> found = data.foundWords;
    std::sort(found.begin(), found.end());
    if (std::adjacent_find(found.begin(), found.end()) != found.end()) refuse("a found word is listed twice");

    engine::JsonNode board;
    member(d, kTop, "ActiveBoard", board);
    // Ten is the number of members read above, the board included; a new member must raise it, or
    // the reader refuses its own writer's files.
    onlyKnown(d, "the save", 10);
    // The absent board is the text "null" in quotes. A bare JSON null is neither a string nor an
    // object and is refused below.
    if (board.isString() && board.asString() == "null") {
        // A game in play always has its board.
        if (data.activeBoardState == 2) refuse("the game in play holds no board");
        return data;
    }
    if (!board.isObject()) refuse("\"ActiveBoard\" is neither a board nor \"null\"");
    data.activeBoard = readBoard(board);
    const auto& used = data.activeBoard->usedWords;
    for (const auto& w : data.foundWords)
        if (std::find(used.begin(), used.end(), w) == used.end()) refuse("the found word \"" + w + "\" is not on the board");
    // The index may equal the number of words: with five words 5 is accepted and 6 refused.
    if (data.activeSeqIndex > static_cast<std::int32_t>(used.size())) refuse("\"ActiveSeqIndex\" is past the board's words");
    return data;
}

} // namespace

// Writes the data as it stands; limits and consistency are tested only on reading.
std::string SaveFile::write(const SaveData& data) {
    engine::JsonValue::List found(data.foundWords.begin(), data.foundWords.end());
    engine::JsonValue::Map doc{
        {"SelectedModeIndex", data.selectedModeIndex},
        {"SelectedDifficultyIndex", data.selectedDifficultyIndex},
        {"ActiveModeIndex", data.activeModeIndex},
        {"ActiveDifficultyIndex", data.activeDifficultyIndex},
        {"ActiveCategoryIndex", data.activeCategoryIndex},
        {"ActiveBoardState", data.activeBoardState},
        {"ActiveSeqIndex", data.activeSeqIndex},
        {"TimeLeft", data.timeLeft},
        {"FoundWords", std::move(found)},
        {"ActiveBoard", data.activeBoard ? boardValue(*data.activeBoard) : engine::JsonValue("null")},
    };
    return engine::convertToJsonString(doc, false);
}

// On success error is left untouched, and it may be null. Only a Refused is turned into an error
// text; another exception would pass through to the caller.
std::optional<SaveData> SaveFile::read(std::string_view text, const SaveLimits& limits, std::string* error) {
    std::string parseError;
    const auto doc = engine::JsonNode::parse(text, &parseError);
    std::string why;
    if (!doc) why = "not JSON: " + parseError;
    else if (!doc->isObject()) why = "not a JSON object";
    else
        try {
            return readSave(*doc, limits);
        } catch (const Refused& r) {
            why = r.why;
        }
    if (error) *error = why;
    return std::nullopt;
}

} // namespace zintaro::wordsearch
