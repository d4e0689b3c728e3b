#pragma once
// A host for tests: records every call, link and share, answers its "platformName" field, and
// sends the rewarded-video answer like a phone's host does.
#include <set>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

namespace engine {

class RecordingHost final : public HostBridge {
public:
    struct Call {
        std::string method;
        std::optional<std::string> argument;
        bool operator==(const Call&) const = default;
    };

    // The answer of the field "platformName"; none: the field is missing.
    std::optional<std::string> platformName;
    // Methods whose calls fail (they are still recorded).
    std::set<std::string, std::less<>> failing;

    bool call(std::string_view method) override;
    bool call(std::string_view method, std::string_view argument) override;
    std::optional<std::string> staticText(std::string_view field) override;
    ShareResult share(const ShareIntent& intent) override;

    const std::vector<Call>& calls() const { return calls_; }
    // The called method names, in order.
    std::vector<std::string> methods() const;
    int count(std::string_view method) const;
    const std::vector<std::string>& links() const { return links_; }
    const std::vector<ShareIntent>& shares() const { return shares_; }
    void clear();

    // The host's answer when a rewarded video ends: "ReceiveRewardFromAndroid" with answer.
    int sendReward(const std::string& answer = "Reward") { return deliver("ReceiveRewardFromAndroid", answer); }

protected:
    bool openCheckedLink(const std::string& url) override;

private:
    std::vector<Call> calls_;
    std::vector<std::string> links_;
    std::vector<ShareIntent> shares_;
};

} // namespace engine
