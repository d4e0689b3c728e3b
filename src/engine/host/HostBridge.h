#pragma once
// The bridge to the app's host. On a phone the host is the activity around the app: it shows
// advertisements, opens store pages and starts the share sheet. The app calls its methods by
// name (with or without one text argument) and reads its static text fields; the host answers by
// naming a method of the receiving object, which reaches that object's components as an
// operation by name (GameObject::sendMessage).
//
// On the desktop there is no host: current() is null, and links and sharing go to the desktop
// stand-in (DesktopHost). Tests install a RecordingHost.
//
// Everything here is for the main thread.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WeakRef.h"

namespace engine {

class GameObject;

// A share request as the host's share sheet takes it: an action, extras by key, a type.
struct ShareIntent {
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";
    static constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";

    std::string action;
    std::vector<std::pair<std::string, std::string>> extras; // in the order they were put
    std::string type;

    void setAction(std::string a) { action = std::move(a); }
    void putExtra(std::string key, std::string value);
    void setType(std::string t) { type = std::move(t); }
    // The value put under key, or empty.
    std::string extra(std::string_view key) const;
};

enum class ShareResult {
    Failed,            // nothing was shared
    Started,           // the host's share sheet took it
    CopiedToClipboard, // the desktop stand-in put the text on the clipboard
};

class HostBridge {
public:
    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;
    // A host that is still installed removes itself.
    virtual ~HostBridge();

    // The installed host, or null (the desktop has none unless one is installed).
    static HostBridge* current();
    // Installs a host (not owned; null removes the one installed).
    static void install(HostBridge* host);
    // Where links and shares go: the installed host, else the desktop stand-in.
    static HostBridge& platform();

    // Calls a method of the host by name; false when the host has no such method or the
    // call failed.
    virtual bool call(std::string_view method) = 0;
    virtual bool call(std::string_view method, std::string_view argument) = 0;
    // A static text field of the host; none when it is missing or cannot be read.
    virtual std::optional<std::string> staticText(std::string_view field) = 0;
    // Hands a share request to the host.
    virtual ShareResult share(const ShareIntent& intent) = 0;

    // Opens a link with the platform. Links that isSafeLink refuses are logged and not opened.
    bool openLink(std::string_view url);
    // Only web and store links: "https://", "http://" or "market://" followed by printable
    // characters without spaces, at most 2048 characters in all.
    static bool isSafeLink(std::string_view url);

    // The host's answers: the object whose components take them, by operation name.
    void setReceiver(GameObject* object);
    GameObject* receiver() const;
    // Delivers an answer of the host to the receiver; returns how many components took it
    // (0 when there is no receiver).
    int deliver(std::string_view method, std::string_view argument);

protected:
    // Opens a link that passed the check.
    virtual bool openCheckedLink(const std::string& url) = 0;

private:
    WeakRef<GameObject> receiver_;
};

// The desktop's stand-in for links and sharing: links open in the system's browser (store
// links as their web pages), and a share puts the shared text on the clipboard. It has no
// methods and no fields. Without a window (headless runs, tests) nothing is opened or copied.
class DesktopHost final : public HostBridge {
public:
    static DesktopHost& shared();

    bool call(std::string_view method) override;
    bool call(std::string_view method, std::string_view argument) override;
    std::optional<std::string> staticText(std::string_view field) override;
    ShareResult share(const ShareIntent& intent) override;

    // "market://details?id=X" and "market://search?q=Y" as web pages of the store; other
    // links as they are.
    static std::string webAddressOf(const std::string& url);

protected:
    bool openCheckedLink(const std::string& url) override;
};

} // namespace engine
