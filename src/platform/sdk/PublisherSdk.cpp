#include "platform/sdk/PublisherSdk.h"

namespace hi {
namespace {
std::map<std::string, int>& Remote() {
    static std::map<std::string, int> values;
    return values;
}
}  // namespace

int PublisherSdk::GetRemoteInt(const std::string& key, int defaultValue) {
    auto it = Remote().find(key);
    return it == Remote().end() ? defaultValue : it->second;
}

void PublisherSdk::SetRemoteValues(std::map<std::string, int> values) { Remote() = std::move(values); }

}  // namespace hi
