/*
 * Keeps whole numbers, floats and texts by key in three maps and stores them together as one JSON
 * file. reload() fills the maps, the setters change them in memory, and flush() writes the whole
 * set when something changed. A file with unusable content is moved aside by keepAside() before
 * anything is written under its name; if that fails, writing stays off until the next reload().
 */
#include "engine/core/Settings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Storage.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// One value of a section: stores it and returns an empty text, or returns why it is unusable.
std::string readInt(const Json& v, std::map<std::string, int>& into, const std::string& key) {
    // A value written as 1.0 counts as a float in the JSON library and is refused here.
    if (!v.is_number_integer()) return Log::cat("not a whole number (", v.type_name(), ")");
    // Unsigned values are compared as unsigned: read as signed, 18446744073709551615 would become
    // -1 and pass. 3000000000 is refused, being above 2147483647.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return Log::cat(v.dump(), " is out of the 32-bit range");
    into[key] = static_cast<int>(v.get<std::int64_t>());
    return {};
}

// Whole numbers are accepted too, so 3 becomes 3.0.
std::string readFloat(const Json& v, std::map<std::string, float>& into, const std::string& key) {
    if (!v.is_number()) return Log::cat("not a number (", v.type_name(), ")");
    const double d = v.get<double>();
    // Tested before the cast, since converting a double beyond the float range is undefined; 1e39
    // stops here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return Log::cat(v.dump(), " is out of the float range");
    into[key] = static_cast<float>(d);
    return {};
}

std::string readText(const Json& v, std::map<std::string, std::string>& into, const std::string& key) {
    if (!v.is_string()) return Log::cat("not a text (", v.type_name(), ")");
    into[key] = v.get<std::string>();
    return {};
}

// Reads one section entry by entry. A missing section is fine, and a bad entry only adds a problem
// while the rest are still stored.
template <typename Map, typename Reader>
void readSection(const Json& doc, const char* section, Map& into, Reader read, std::vector<std::string>& problems) {
    auto it = doc.find(section);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        problems.push_back(Log::cat("section \"", section, "\" is not an object (", it->type_name(), ")"));
        return;
    }
    for (auto& [key, value] : it->items())
        if (std::string why = read(value, into, key); !why.empty())
            problems.push_back(Log::cat(section, " \"", key, "\": ", why));
}

} // namespace

Settings::Settings(const Storage& storage) : storage_(storage) { reload(); }

// Writes the last changes, so the storage must outlive this object; Runtime declares its storage
// before its settings for that order.
Settings::~Settings() { flush(); }

Settings& Settings::current() { return Runtime::current().settings(); }

// Starts over from the file: values not yet flushed are dropped and writing is allowed again.
void Settings::reload() {
    ints_.clear();
    floats_.clear();
    texts_.clear();
    dirty_ = false;
    writable_ = true;
    const StoredFile file = storage_.load(kFileName);
    if (file.state == StoredFile::State::Missing) return; // first start: nothing stored yet
    if (file.state == StoredFile::State::Unreadable) {
        keepAside(file.reason, false);
        return;
    }
    std::vector<std::string> problems;
    try {
        const Json doc = Json::parse(file.text);
        // Handled by the catch below just like a syntax error, so a file holding only a list ends
        // in the defaults.
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        // An unknown section counts as a problem because flush() writes only the three known ones
        // and would lose it; setting the file aside preserves it.
        for (auto& [name, section] : doc.items())
            if (name != "int" && name != "float" && name != "text")
                problems.push_back(Log::cat("unknown section \"", name, "\""));
        readSection(doc, "int", ints_, readInt, problems);
        readSection(doc, "float", floats_, readFloat, problems);
        readSection(doc, "text", texts_, readText, problems);
    } catch (const std::exception& e) {
        // Drops whatever was read before the failure, so the defaults never mix with half a file.
        ints_.clear();
        floats_.clear();
        texts_.clear();
        keepAside(e.what(), false);
        return;
    }
    if (problems.empty()) return;
    std::string why;
    for (const auto& p : problems) why += (why.empty() ? "" : "; ") + p;
    keepAside(why, true);
}

// One log line for the whole file. When the file cannot be moved out of the way it stays
// untouched and nothing is written over it in this run.
void Settings::keepAside(const std::string& why, bool valuesKept) {
    const std::string path = storage_.pathOf(kFileName);
    const std::string problem = valuesKept ? Log::cat("Settings file '", path, "' holds values that cannot be used (", why, ")")
                                           : Log::cat("Settings file '", path, "' cannot be read (", why, ")");
    const std::string use = valuesKept ? "the other values are kept" : "using the defaults";
    std::string error;
    const std::string aside = storage_.setAside(kFileName, &error);
    if (aside.empty()) {
        // From here on flush() refuses to write; the values can still be read and changed in
        // memory.
        writable_ = false;
        Log::error(Log::cat(problem, "; it cannot be kept aside (", error, "), so it is left as it is and not written in this run; ",
                            use));
        return;
    }
    Log::error(Log::cat(problem, "; kept aside as '", aside, "', ", use));
    // The sound values go back under the usual name at once, so a run that changes nothing keeps them too.
    if (valuesKept) {
        // reload() has just lowered the dirty flag, and flush() does nothing while it is down.
        changed();
        flush();
    }
}

// Returns true also when there was nothing to write, and false when writing is off or the write
// failed.
bool Settings::flush() {
    if (!dirty_) return true;
    // Lowered before the check below, so a file that may not be written isn't tried again every
    // frame.
    dirty_ = false; // a failed write is logged by the storage and tried again at the next change
    if (!writable_) return false;
    // Each pair starts with a text, so the library builds an object; an empty map becomes an empty
    // section.
    const Json doc = {{"int", ints_}, {"float", floats_}, {"text", texts_}};
    return storage_.write(kFileName, doc.dump(2) + "\n");
}

// The getters look only in their own map: a key stored with setInt() gives getFloat() its
// fallback. The fallback is not stored.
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
    changed();
}
void Settings::setFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the library would write null, which readFloat() refuses at the
    // next load.
    if (!std::isfinite(value)) {
        Log::warning(Log::cat("Settings: '", key, "' cannot hold ", value, "; it keeps its value"));
        return;
    }
    ints_.erase(key);
    texts_.erase(key);
    floats_[key] = value;
    changed();
}
void Settings::setString(const std::string& key, const std::string& value) {
    ints_.erase(key);
    floats_.erase(key);
    texts_[key] = value;
    changed();
}

bool Settings::hasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || texts_.count(key);
}

// The key's kind need not be known. An absent key is no error, but it still counts as a change.
void Settings::deleteKey(const std::string& key) {
    ints_.erase(key);
    floats_.erase(key);
    texts_.erase(key);
    changed();
}

void Settings::deleteAll() {
    ints_.clear();
    floats_.clear();
    texts_.clear();
    changed();
}

} // namespace engine
