/*
 * Stands in for a real host by writing down what it is asked and answering from the public
 * platformName and failing fields. Requests are recorded before the answer is chosen, so failed
 * ones show up as well.
 */
#include "engine/host/RecordingHost.h"

namespace engine {

bool RecordingHost::call(std::string_view method) {
    // No argument is kept as nullopt, which stays distinct from an empty argument.
    calls_.push_back({std::string(method), std::nullopt});
    return !failing.contains(method);
}

bool RecordingHost::call(std::string_view method, std::string_view argument) {
    calls_.push_back({std::string(method), std::string(argument)});
    return !failing.contains(method);
}

std::optional<std::string> RecordingHost::staticText(std::string_view field) {
    if (field == "platformName") return platformName;
    return std::nullopt;
}

ShareResult RecordingHost::share(const ShareIntent& intent) {
    shares_.push_back(intent);
    // Shares fail under the name "share" in the same set.
    return failing.contains("share") ? ShareResult::Failed : ShareResult::Started;
}

bool RecordingHost::openCheckedLink(const std::string& url) {
    // Only links that passed isSafeLink get here through openLink; refused ones leave no record.
    links_.push_back(url);
    return true;
}

std::vector<std::string> RecordingHost::methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.method);
    return out;
}

int RecordingHost::count(std::string_view method) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.method == method) ++n;
    return n;
}

// Forgets the records only; platformName, failing and the receiver stay as set.
void RecordingHost::clear() {
    calls_.clear();
    links_.clear();
    shares_.clear();
}

} // namespace engine
