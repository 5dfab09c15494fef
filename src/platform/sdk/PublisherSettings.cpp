/*
 * Turns command-line pairs and JSON text into SDK settings and remote integers. The readers check
 * and store one entry at a time, so the first bad entry ends the call with one message while the
 * entries before it stay stored. LoadRemoteFile hands the file's text to ParseRemoteText, and both
 * remote readers overwrite keys already in the map, so the source read last wins.
 */
#include "platform/sdk/PublisherSettings.h"

#include <climits>
#include <cmath>

#include "platform/json/JsonValue.h"
#include "platform/sdk/SettingValue.h"

namespace hi {

bool PublisherSettings::ParseSdk(const std::vector<std::pair<std::string, std::string>>& pairs,
                                 PublisherSettings& out, std::string& error) {
    for (const auto& [key, value] : pairs) {
        const std::string where = "--sdk " + key + "=" + value + ": ";
        if (key != "ready-delay") return error = where + "unknown key; expected ready-delay", false;
        if (value == "never") {
            // A later ready-delay pair in the same list still replaces this, as the last one wins.
            out.readyDelay.reset();
            continue;
        }
        double d = 0;
        if (!setting::ParseNumber(value, d) || d < 0)
            return error = where + "expected a number of seconds >= 0 or never", false;
        out.readyDelay = d;
    }
    return true;
}

bool PublisherSettings::ParseRemote(const std::vector<std::pair<std::string, std::string>>& pairs,
                                    std::map<std::string, int>& out, std::string& error) {
    for (const auto& [key, value] : pairs) {
        int v = 0;
        if (!setting::ParseWhole(value, v))
            return error = "--remote " + key + "=" + value + ": expected a whole number", false;
        out[key] = v;
    }
    return true;
}

bool PublisherSettings::LoadRemoteFile(const std::filesystem::path& path, std::map<std::string, int>& out,
                                       std::string& error, Links links) {
    std::string text, why;
    bool missing = false;
    // A missing file counts as success and leaves `error` alone; for other failures the comma
    // expression sets the message and yields false.
    if (!ReadRegularFile(path, kSmallFileLimit, text, why, links, &missing))
        return missing || (error = path.string() + ": " + why, false);
    return ParseRemoteText(text, path.string(), out, error);
}

bool PublisherSettings::ParseRemoteText(const std::string& text, const std::string& origin,
                                        std::map<std::string, int>& out, std::string& error) {
    std::string parseError;
    auto doc = JsonValue::Parse(text, &parseError);
    if (!doc) return error = origin + ":" + parseError, false;
    if (!doc->IsObject())
        return error = origin + ":1:1: expected an object of remote values, {\"KEY\": whole number, ...}",
               false;
    for (const std::string& key : doc->Keys()) {
        auto n = doc->Number(key);
        // The range is tested before the cast because converting an out-of-range double to int is
        // undefined. 2.5 fails as its floor is 2, 3000000000 exceeds INT_MAX, and 7.0 passes as 7.
        if (!n || std::floor(*n) != *n || *n < INT_MIN || *n > INT_MAX)
            return error = origin + ": \"" + key + "\": expected a whole number", false;
        out[key] = static_cast<int>(*n);
    }
    return true;
}

}  // namespace hi
