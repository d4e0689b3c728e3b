#pragma once
// Persistent settings: int, float and text values by key, kept in "settings.json" in the data
// folder. Every change is written through at once, atomically.
#include <map>
#include <optional>
#include <string>

namespace engine {

class Storage;

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    explicit Settings(const Storage& storage);

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    // Re-reads the file (a broken one is set aside and the defaults apply).
    void reload();

    // Shortcuts on the current runtime's settings.
    static Settings& current();

private:
    void save() const;

    const Storage& storage_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> texts_;
};

} // namespace engine
