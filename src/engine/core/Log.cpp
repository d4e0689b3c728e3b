/*
 * Sends log lines to one process-wide destination: the installed sink, or standard error when
 * there is none. The three level methods go through write, which tests the atomic switch before it
 * takes the mutex, so a disabled log costs no lock. The mutex guards the sink.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<bool> g_enabled{true};
std::mutex g_mutex;
Log::Sink g_sink;

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}
} // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, std::string_view line) {
    if (!g_enabled.load()) return;
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        // Runs with the mutex held, and that mutex is not recursive, so a sink must not log or
        // replace the sink.
        g_sink(level, std::string(line));
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::setEnabled(bool on) { g_enabled.store(on); }
bool Log::enabled() { return g_enabled.load(); }

void Log::setSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

LogCapture::LogCapture() : wasEnabled_(Log::enabled()) {
    // Lines are collected even if logging was off; the destructor puts the switch back.
    Log::setEnabled(true);
    Log::setSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::setSink(nullptr);
    Log::setEnabled(wasEnabled_);
}

bool LogCapture::contains(std::string_view line) const {
    for (const auto& l : lines_)
        if (l == line) return true;
    return false;
}

} // namespace engine
