#pragma once
// How the publisher's SDK behaves in this run: the `--sdk key=value` settings, the remote
// values of `--remote KEY=VALUE` and `remote.json`, and where its event log goes.
//
//   ready-delay=S   seconds of real time from initialisation to the ready notification
//                   (default 0.5); `never`: the SDK never becomes ready

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/RegularFile.h"

namespace hi {

struct PublisherSettings {
    // nullopt: never ready.
    std::optional<double> readyDelay = 0.5;
    std::map<std::string, int> remote;
    // Folder of `analytics.jsonl`; empty keeps the level notifications in memory only.
    std::filesystem::path dataDir;

    // Applies `--sdk` pairs; on a wrong key or value returns false with one message.
    static bool ParseSdk(const std::vector<std::pair<std::string, std::string>>& pairs,
                         PublisherSettings& out, std::string& error);
    // Adds `--remote` pairs (whole numbers), replacing values of the same key.
    static bool ParseRemote(const std::vector<std::pair<std::string, std::string>>& pairs,
                            std::map<std::string, int>& out, std::string& error);
    // Reads `path`, a JSON object of whole numbers, into `out`. A missing file is no error;
    // a malformed one, or one that is no regular file of a sensible size, gives a message naming
    // the file and what is wrong. `links`: Refuse for the data folder's remote.json.
    static bool LoadRemoteFile(const std::filesystem::path& path, std::map<std::string, int>& out,
                               std::string& error, Links links = Links::Follow);
    // The same for a remote file's `text`, read already; `origin` names it in messages.
    static bool ParseRemoteText(const std::string& text, const std::string& origin,
                                std::map<std::string, int>& out, std::string& error);
};

}  // namespace hi
