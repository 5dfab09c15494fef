#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/log/Calendar.h"
#include "platform/sdk/SettingValue.h"

namespace hi {
namespace {

// Flags take plain decimal numbers only: "0x10", " 2" or "+5" are refused like other bad values.
bool ParseDouble(const std::string& s, double& out) {
    if (!setting::IsPlainDecimal(s, true)) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool ParseLong(const std::string& s, long& out) {
    if (!setting::IsPlainDecimal(s, false)) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool SplitKeyValue(const std::string& s, std::pair<std::string, std::string>& kv) {
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    kv = {s.substr(0, eq), s.substr(eq + 1)};
    return true;
}

}  // namespace

const char* UsageText() {
    return "usage: harvester [--headless] [--data-dir DIR] [--seed N] [--seconds S | --frames N]\n"
           "                 [--script FILE] [--bot] [--state-json] [--remote KEY=VALUE]...\n"
           "                 [--ads KEY=VALUE]... [--sdk KEY=VALUE]... [--today YYYY-MM-DD]\n"
           "                 [--assets DIR] [--scene NAME] [--screenshot FILE --at S]\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + ": expected a value after it";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--bot") {
            o.bot = true;
        } else if (flag == "--state-json") {
            o.stateJson = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return error = "--data-dir: expected a folder, got an empty value", false;
        } else if (flag == "--seed") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseLong(v, n) || n < 0 || n > 4294967295L)
                return error = "--seed: expected a whole number from 0 to 4294967295, got '" + v + "'", false;
            o.seed = static_cast<unsigned>(n);
        } else if (flag == "--seconds") {
            double d = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, d) || d < 0)
                return error = "--seconds: expected a number of seconds >= 0, got '" + v + "'", false;
            o.seconds = d;
        } else if (flag == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseLong(v, n) || n < 0)
                return error = "--frames: expected a whole number >= 0, got '" + v + "'", false;
            o.frames = n;
        } else if (flag == "--script") {
            if (!value(o.script)) return false;
        } else if (flag == "--remote" || flag == "--ads" || flag == "--sdk") {
            std::pair<std::string, std::string> kv;
            if (!value(v)) return false;
            if (!SplitKeyValue(v, kv)) return error = flag + ": expected KEY=VALUE, got '" + v + "'", false;
            (flag == "--remote" ? o.remote : flag == "--ads" ? o.ads : o.sdk).push_back(kv);
        } else if (flag == "--today") {
            if (!value(o.today)) return false;
            if (!Calendar::SetToday(o.today))
                return error = "--today: expected a date YYYY-MM-DD, got '" + o.today + "'", false;
        } else if (flag == "--assets") {
            if (!value(o.assets)) return false;
        } else if (flag == "--scene") {
            if (!value(o.scene)) return false;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (flag == "--at") {
            double d = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, d) || d < 0)
                return error = "--at: expected a number of seconds >= 0, got '" + v + "'", false;
            o.screenshotAt = d;
        } else {
            error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    if (o.seconds && o.frames) return error = "--seconds and --frames: give one of them, not both", false;
    if (o.screenshotAt && o.screenshot.empty()) return error = "--at: goes with --screenshot FILE", false;
    if (!o.screenshot.empty() && o.headless)
        return error = "--screenshot: needs the window, not --headless", false;
    return true;
}

}  // namespace hi
