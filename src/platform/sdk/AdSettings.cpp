/*
 * Checks the ad settings given as key and value pairs and stores them, stopping at the first bad
 * one with an error message.
 */
#include "platform/sdk/AdSettings.h"

#include "platform/sdk/SettingValue.h"

namespace hi {

// Values go straight into out, so pairs before a failing one stay applied, and a repeated key
// takes its last value. The seed has no key here and is refused as unknown.
bool AdSettings::Parse(const std::vector<std::pair<std::string, std::string>>& pairs, AdSettings& out,
                       std::string& error) {
    for (const auto& [key, value] : pairs) {
        const std::string where = "--ads " + key + "=" + value + ": ";
        double d = 0;
        if (key == "fill" || key == "load-fail" || key == "show-fail") {
            if (!setting::ParseNumber(value, d) || d < 0 || d > 1)
                return error = where + "expected a chance from 0 to 1", false;
            (key == "fill" ? out.fill : key == "load-fail" ? out.loadFail : out.showFail) = d;
        } else if (key == "load-delay" || key == "video-length") {
            if (!setting::ParseNumber(value, d) || d < 0)
                return error = where + "expected a number of seconds >= 0", false;
            (key == "load-delay" ? out.loadDelay : out.videoLength) = d;
        } else if (key == "watch-to-end") {
            // The comma operator assigns the message first and then yields false as the return
            // value.
            if (value != "yes" && value != "no") return error = where + "expected yes or no", false;
            out.watchToEnd = value == "yes";
        } else {
            return error =
                       where +
                       "unknown key; expected one of fill, load-fail, show-fail, load-delay, video-length, "
                       "watch-to-end",
                   false;
        }
    }
    return true;
}

}  // namespace hi
