#pragma once
// Writing a tree of maps, lists and values as compact JSON text: no whitespace between
// tokens, map members in insertion order, floats with at most 7 significant digits.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct JsonValue {
    using List = std::vector<JsonValue>;
    using Map = std::vector<std::pair<std::string, JsonValue>>; // kept in insertion order

    std::variant<bool, std::int64_t, float, std::string, List, Map> value;

    JsonValue(bool v) : value(v) {}
    JsonValue(int v) : value(static_cast<std::int64_t>(v)) {}
    JsonValue(std::int64_t v) : value(v) {}
    JsonValue(float v) : value(v) {}
    JsonValue(std::string v) : value(std::move(v)) {}
    JsonValue(const char* v) : value(std::string(v)) {}
    JsonValue(List v) : value(std::move(v)) {}
    JsonValue(Map v) : value(std::move(v)) {}
};

// With addQuoteEscapes every quote that delimits a key or a text is written as \" so that the
// result can itself sit inside a JSON string.
std::string convertToJsonString(const JsonValue& data, bool addQuoteEscapes);

// A float as JSON number text: at most 7 significant digits, exponent form for very small or
// large values; a value that is not finite is written as 0.
std::string jsonNumber(float value);

} // namespace engine
