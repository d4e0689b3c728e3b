#pragma once
// Persistent settings: int, float and text values by key, kept in "settings.json" in the data
// folder. Changes are kept in memory and written together by flush(), atomically: the runtime
// flushes at the end of every frame, before a scene change and when it ends, so a burst of
// changes costs one write.
//
// A file that is there but cannot be read, or that holds values of the wrong kind or out of
// range, is never overwritten unread: it is kept aside (NAME.broken-TIMESTAMP) with one log line,
// and the values that were sound are kept.
#include <map>
#include <string>
#include <vector>

namespace engine {

class Storage;

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    explicit Settings(const Storage& storage);
    ~Settings(); // flushes what is pending
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int value);
    // A value that is not finite is refused (logged); the key keeps what it had.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    // Re-reads the file (changes not yet flushed are dropped).
    void reload();

    // Writes the settings when something changed since the last write. Returns false when
    // a write was due and did not happen.
    bool flush();
    bool pending() const { return dirty_; }
    // False while a file that could not be kept aside sits at the path: it is left alone.
    bool writable() const { return writable_; }

    // Shortcuts on the current runtime's settings.
    static Settings& current();

private:
    void keepAside(const std::string& why, bool valuesKept);
    void changed() { dirty_ = true; }

    const Storage& storage_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> texts_;
    bool dirty_ = false;
    bool writable_ = true;
};

} // namespace engine
