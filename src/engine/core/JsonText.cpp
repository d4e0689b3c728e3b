/*
 * Writes a JsonValue tree as text by walking it depth first and appending to one shared string.
 * convertToJsonString picks the quote mark once, and append hands it down through nested lists and
 * maps to appendString, which writes keys and text values alike. Float leaves go through
 * jsonNumber.
 */
#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

void appendString(std::string& out, const std::string& text, const char* quote) {
    out += quote;
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the
        // control-character test below; as unsigned they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += quote;
}

void append(std::string& out, const JsonValue& data, const char* quote) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                out += jsonNumber(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                appendString(out, v, quote);
            } else if constexpr (std::is_same_v<T, JsonValue::List>) {
                out += '[';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i) out += ',';
                    append(out, v[i], quote);
                }
                out += ']';
            } else {
                // Map is what remains after the branches above, so a type added to the variant
                // needs its own branch before this one. A repeated key is written again, not
                // merged.
                out += '{';
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i) out += ',';
                    appendString(out, v[i].first, quote);
                    out += ':';
                    append(out, v[i].second, quote);
                }
                out += '}';
            }
        },
        data.value);
}

} // namespace

std::string jsonNumber(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[32];
    // 0.5 gives 0.5 and 12345678 gives 1.234568e+07. to_chars ignores the locale and writes no
    // terminator, so the string ends at res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

std::string convertToJsonString(const JsonValue& data, bool addQuoteEscapes) {
    std::string out;
    append(out, data, addQuoteEscapes ? "\\\"" : "\"");
    return out;
}

} // namespace engine
