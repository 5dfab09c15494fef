#pragma once
// Stand-in for the publisher's SDK: readiness, remote integer values, level notifications and
// the privacy page. Remote values come from `--remote KEY=VALUE` or `remote.json` in the
// data directory.

#include <map>
#include <string>

namespace hi {

class PublisherSdk {
public:
    // The remote integer under `key`, or `defaultValue` when there is none.
    static int GetRemoteInt(const std::string& key, int defaultValue);
    // Replaces the remote values (the app passes the command line's and remote.json's).
    static void SetRemoteValues(std::map<std::string, int> values);
};

}  // namespace hi
