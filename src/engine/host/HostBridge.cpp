#include "engine/host/HostBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
HostBridge* g_host = nullptr;
constexpr std::size_t kMaxLinkLength = 2048;
} // namespace

void ShareIntent::putExtra(std::string key, std::string value) {
    // A key put again gets the new value in its old place, so keys stay unique and ordered.
    for (auto& [k, v] : extras)
        if (k == key) {
            v = std::move(value);
            return;
        }
    extras.emplace_back(std::move(key), std::move(value));
}

std::string ShareIntent::extra(std::string_view key) const {
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    return {};
}

HostBridge::~HostBridge() {
    // The test matters when another host was installed since: destroying the older one must not
    // remove it.
    if (g_host == this) g_host = nullptr;
}

HostBridge* HostBridge::current() { return g_host; }

void HostBridge::install(HostBridge* host) { g_host = host; }

HostBridge& HostBridge::platform() { return g_host ? *g_host : DesktopHost::shared(); }

bool HostBridge::isSafeLink(std::string_view url) {
    if (url.size() > kMaxLinkLength) return false;
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://", "market://"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
            rest = url.substr(scheme.size());
            break;
        }
    }
    if (rest.empty()) return false;
    // As unsigned char, UTF-8 bytes from 0x80 up pass; a signed char would make them negative and
    // refuse them.
    for (unsigned char c : rest)
        if (c <= 0x20 || c == 0x7f) return false; // control characters and spaces
    return true;
}

bool HostBridge::openLink(std::string_view url) {
    if (!isSafeLink(url)) {
        Log::warning(Log::cat("Refused to open the link '", url.substr(0, 200),
                              "': only https, http and market links are opened"));
        return false;
    }
    return openCheckedLink(std::string(url));
}

void HostBridge::setReceiver(GameObject* object) { receiver_.reset(object); }

GameObject* HostBridge::receiver() const { return receiver_.get(); }

int HostBridge::deliver(std::string_view method, std::string_view argument) {
    GameObject* target = receiver_.get();
    if (!target) {
        Log::warning(Log::cat("The host's answer '", method, "' has no receiver"));
        return 0;
    }
    return target->sendMessage(method, MessageArg(std::string(argument)));
}

} // namespace engine
