#pragma once
// Process-wide log: information, warning and error lines on standard error,
// with one on/off switch. Tests can install a sink to read the lines back.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Joins the arguments with operator<< into one line.
    template <class... Args>
    static std::string cat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }

    static void setEnabled(bool on);
    static bool enabled();
    // Replaces the standard-error writer (nullptr restores it). Lines still pass the switch.
    static void setSink(Sink sink);
};

// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    bool wasEnabled_;
};

} // namespace engine
