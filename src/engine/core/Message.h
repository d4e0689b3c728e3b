/*
 * Holds an argument of one of a few types and reads it back with a fallback; numbers convert
 * between int and float, while bool and text are read only as themselves.
 */
#pragma once
// The one argument an operation or a named routine may carry.
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

inline float argFloat(const MessageArg& a, float fallback = 0) {
    if (auto f = std::get_if<float>(&a)) return *f;
    if (auto i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return fallback;
}
inline int argInt(const MessageArg& a, int fallback = 0) {
    if (auto i = std::get_if<int>(&a)) return *i;
    // The cast cuts toward zero: 2.9 reads as 2, -2.9 as -2.
    if (auto f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return fallback;
}
inline bool argBool(const MessageArg& a, bool fallback = false) {
    if (auto b = std::get_if<bool>(&a)) return *b;
    return fallback;
}
inline std::string argText(const MessageArg& a) {
    if (auto s = std::get_if<std::string>(&a)) return *s;
    return {};
}

} // namespace engine
