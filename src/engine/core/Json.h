#pragma once
// Read-only JSON tree for the game's own files. A missing key or index reads as an empty node,
// so readers can walk a document without checking every step.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonNode {
public:
    JsonNode() = default;
    // Returns nothing (and the reason in error) when the text is not JSON.
    static std::optional<JsonNode> parse(std::string_view text, std::string* error = nullptr);

    bool isEmpty() const { return !node_ || node_->is_null(); }
    bool isObject() const { return node_ && node_->is_object(); }
    bool isArray() const { return node_ && node_->is_array(); }
    bool isNumber() const { return node_ && node_->is_number(); }
    bool isInteger() const { return node_ && node_->is_number_integer(); }
    bool isString() const { return node_ && node_->is_string(); }
    bool has(std::string_view key) const { return isObject() && node_->contains(key); }
    size_t size() const { return node_ && (node_->is_array() || node_->is_object()) ? node_->size() : 0; }

    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](size_t index) const;
    JsonNode operator[](int index) const { return index < 0 ? JsonNode() : (*this)[static_cast<size_t>(index)]; }

    int asInt(int fallback = 0) const;
    long long asInt64(long long fallback = 0) const;
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;
    std::string asString(const std::string& fallback = {}) const;
    std::vector<JsonNode> asArray() const;

private:
    JsonNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node) : root_(std::move(root)), node_(node) {}
    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* node_ = nullptr;
};

} // namespace engine
