#include "engine/core/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Storage.h"

namespace engine {

Settings::Settings(const Storage& storage) : storage_(storage) { reload(); }

Settings& Settings::current() { return Runtime::current().settings(); }

void Settings::reload() {
    ints_.clear();
    floats_.clear();
    texts_.clear();
    auto text = storage_.read(kFileName);
    if (!text) return; // first start: nothing stored yet
    try {
        const auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        if (auto it = doc.find("int"); it != doc.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_number_integer()) ints_[k] = v.get<int>();
        if (auto it = doc.find("float"); it != doc.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_number()) floats_[k] = v.get<float>();
        if (auto it = doc.find("text"); it != doc.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_string()) texts_[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        const std::string aside = storage_.setAside(kFileName);
        Log::error(Log::cat("Settings file '", storage_.pathOf(kFileName), "' cannot be read (", e.what(),
                            "); kept aside as '", aside, "', using the defaults"));
        ints_.clear();
        floats_.clear();
        texts_.clear();
    }
}

void Settings::save() const {
    nlohmann::json doc = {{"int", ints_}, {"float", floats_}, {"text", texts_}};
    storage_.write(kFileName, doc.dump(2) + "\n");
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}
float Settings::getFloat(const std::string& key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}
std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? fallback : it->second;
}

// A key holds one kind of value; storing another kind replaces it.
void Settings::setInt(const std::string& key, int value) {
    floats_.erase(key);
    texts_.erase(key);
    ints_[key] = value;
    save();
}
void Settings::setFloat(const std::string& key, float value) {
    ints_.erase(key);
    texts_.erase(key);
    floats_[key] = value;
    save();
}
void Settings::setString(const std::string& key, const std::string& value) {
    ints_.erase(key);
    floats_.erase(key);
    texts_[key] = value;
    save();
}

bool Settings::hasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || texts_.count(key);
}

void Settings::deleteKey(const std::string& key) {
    ints_.erase(key);
    floats_.erase(key);
    texts_.erase(key);
    save();
}

void Settings::deleteAll() {
    ints_.clear();
    floats_.clear();
    texts_.clear();
    save();
}

} // namespace engine
