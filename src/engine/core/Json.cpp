/*
 * Parses JSON text and hands out light views into the result. The tree sits behind one shared
 * pointer, and a node found in it holds that pointer plus a raw pointer to its own value, so even
 * a single child keeps the whole tree alive. Failed lookups give an empty node and the readers
 * turn an empty node into the caller's fallback, so node["a"][0].asInt(5) yields 5 when "a" is
 * missing.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <limits>

namespace engine {

std::optional<JsonNode> JsonNode::parse(std::string_view text, std::string* error) {
    try {
        auto root = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
        const nlohmann::json* node = root.get();
        return JsonNode(std::move(root), node);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!isObject()) return {};
    auto it = node_->find(key);
    if (it == node_->end()) return {};
    return JsonNode(root_, &*it);
}

JsonNode JsonNode::operator[](size_t index) const {
    if (!isArray() || index >= node_->size()) return {};
    return JsonNode(root_, &(*node_)[index]);
}

long long JsonNode::asInt64(long long fallback) const {
    if (!node_) return fallback;
    if (node_->is_number_integer()) return node_->get<long long>();
    if (node_->is_number_float()) {
        const double d = node_->get<double>();
        // The bounds lie just inside the 64-bit limits of about 9.22e18, as converting a larger
        // double would be undefined; within them the fraction is dropped, so -3.9 gives -3.
        if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18) return fallback;
        return static_cast<long long>(d);
    }
    if (node_->is_boolean()) return node_->get<bool>() ? 1 : 0;
    return fallback;
}

int JsonNode::asInt(int fallback) const {
    const long long v = asInt64(fallback);
    // A value such as 3000000000 gives the fallback instead of wrapping.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return fallback;
    return static_cast<int>(v);
}

double JsonNode::asDouble(double fallback) const {
    if (!node_ || !node_->is_number()) return fallback;
    return node_->get<double>();
}

bool JsonNode::asBool(bool fallback) const {
    if (!node_) return fallback;
    if (node_->is_boolean()) return node_->get<bool>();
    if (node_->is_number()) return node_->get<double>() != 0;
    return fallback;
}

std::string JsonNode::asString(const std::string& fallback) const {
    if (!node_ || !node_->is_string()) return fallback;
    return node_->get<std::string>();
}

std::vector<JsonNode> JsonNode::asArray() const {
    std::vector<JsonNode> out;
    if (!isArray()) return out;
    out.reserve(node_->size());
    for (auto& v : *node_) out.push_back(JsonNode(root_, &v));
    return out;
}

} // namespace engine
