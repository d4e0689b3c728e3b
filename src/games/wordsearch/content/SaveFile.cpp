#include "games/wordsearch/content/SaveFile.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Json.h"
#include "engine/core/JsonText.h"

namespace zintaro::wordsearch {
namespace {

engine::JsonValue boardValue(const Board& board) {
    engine::JsonValue::List words(board.usedWords.begin(), board.usedWords.end());
    engine::JsonValue::List rows;
    for (const auto& row : board.boardCharacters) {
        engine::JsonValue::List cells;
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

bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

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

constexpr double kMaxSeconds = 1e9;

bool isStep(std::int32_t v) { return v >= -1 && v <= 1; }

bool readBoard(const engine::JsonNode& node, Board& board, std::string* error) {
    board.rowSize = node["rowSize"].asInt();
    board.columnSize = node["columnSize"].asInt();
    if (board.rowSize < 1 || board.columnSize < 1 || board.rowSize > SaveFile::kMaxBoardSide ||
        board.columnSize > SaveFile::kMaxBoardSide)
        return fail(error, "the board's size is out of range");
    for (const auto& w : node["usedWords"].asArray()) board.usedWords.push_back(w.asString());

    const auto rows = node["boardCharacters"].asArray();
    if (rows.size() != static_cast<std::size_t>(board.rowSize)) return fail(error, "the board's rows do not match its size");
    for (const auto& row : rows) {
        const auto cells = row.asArray();
        if (cells.size() != static_cast<std::size_t>(board.columnSize))
            return fail(error, "a board row does not match the board's size");
        auto& out = board.boardCharacters.emplace_back();
        for (const auto& cell : cells) {
            const long long code = cell.asInt64(-1);
            if (!cell.isNumber() || code < 0 || code > 0xFFFF) return fail(error, "a board cell is not a character code");
            out.push_back(static_cast<char16_t>(code));
        }
    }

    for (const auto& p : node["wordPlacements"].asArray()) {
        WordPlacement placement;
        placement.word = p["word"].asString();
        placement.verticalDirection = p["verticalDirection"].asInt();
        placement.horizontalDirection = p["horizontalDirection"].asInt();
        if (placement.word.empty() || !parsePosition(p["startingPosition"].asString(), placement.startingPosition) ||
            !isStep(placement.verticalDirection) || !isStep(placement.horizontalDirection) ||
            (placement.verticalDirection == 0 && placement.horizontalDirection == 0))
            return fail(error, "a word placement is malformed");
        const Position start = placement.startingPosition;
        const Position end = placement.endPosition();
        if (!board.contains(start.row, start.col) || !board.contains(end.row, end.col))
            return fail(error, "a word placement lies outside the board");
        board.wordPlacements.push_back(std::move(placement));
    }
    if (board.usedWords.size() != board.wordPlacements.size())
        return fail(error, "the board's words and placements do not match");
    return true;
}

} // namespace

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

std::optional<SaveData> SaveFile::read(std::string_view text, std::string* error) {
    std::string parseError;
    const auto doc = engine::JsonNode::parse(text, &parseError);
    if (!doc) {
        fail(error, "not JSON: " + parseError);
        return std::nullopt;
    }
    if (!doc->isObject()) {
        fail(error, "not a JSON object");
        return std::nullopt;
    }
    const engine::JsonNode& d = *doc;
    SaveData data;
    data.selectedModeIndex = d["SelectedModeIndex"].asInt();
    data.selectedDifficultyIndex = d["SelectedDifficultyIndex"].asInt();
    data.activeModeIndex = d["ActiveModeIndex"].asInt();
    data.activeDifficultyIndex = d["ActiveDifficultyIndex"].asInt();
    data.activeCategoryIndex = d["ActiveCategoryIndex"].asInt();
    data.activeBoardState = d["ActiveBoardState"].asInt();
    data.activeSeqIndex = d["ActiveSeqIndex"].asInt();
    // A countdown beyond any real game is clamped, so the float always holds it.
    data.timeLeft = static_cast<float>(std::clamp(d["TimeLeft"].asDouble(), -kMaxSeconds, kMaxSeconds));
    for (const auto& w : d["FoundWords"].asArray()) data.foundWords.push_back(w.asString());

    const engine::JsonNode board = d["ActiveBoard"];
    if (board.isString() && board.asString() == "null") return data;
    if (!board.isObject()) {
        fail(error, "\"ActiveBoard\" is neither a board nor \"null\"");
        return std::nullopt;
    }
    if (!readBoard(board, data.activeBoard.emplace(), error)) return std::nullopt;
    return data;
}

} // namespace zintaro::wordsearch
