/*
 * Turns the command line into an Options value, or into one error message that names the flag at
 * fault. ParseOptions reads the arguments from left to right, checks each value as it comes and
 * stops at the first bad one; the rules between flags follow after the loop, so the order of the
 * flags does not matter to them. On failure the Options are partly filled and are not to be used.
 * Parsing also has an effect outside the Options: --today sets the calendar at once.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/LayoutCheck.h"
#include "platform/log/Calendar.h"
#include "platform/sdk/SettingValue.h"

namespace hi {
namespace {

// Flags take plain decimal numbers only: "0x10", " 2" or "+5" are refused like other bad values.
bool ParseDouble(const std::string& s, double& out) {
    if (!setting::IsPlainDecimal(s, true)) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier call would make a good number fail.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool ParseLong(const std::string& s, long& out) {
    if (!setting::IsPlainDecimal(s, false)) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    // On overflow strtol returns the nearest limit of long, which looks like a normal number;
    // errno is what tells it apart. The test of `end` refuses anything left over after the digits.
    return errno == 0 && end && *end == '\0';
}

// Splits at the first '=', so the value may hold more of them: "a=b=c" gives key "a" and value
// "b=c". "a=" is accepted with an empty value, while "=b" is refused for its missing key.
bool SplitKeyValue(const std::string& s, std::pair<std::string, std::string>& kv) {
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    kv = {s.substr(0, eq), s.substr(eq + 1)};
    return true;
}

}  // namespace

// Written by hand next to ParseOptions, with nothing that ties the two together: a flag added or
// changed there has to be changed here too.
const char* UsageText() {
    return "usage: harvester [--headless] [--data-dir DIR] [--seed N] [--seconds S | --frames N]\n"
           "                 [--script FILE] [--bot [--bot-videos always|never|half]] [--state-json]\n"
           "                 [--remote KEY=VALUE]... [--ads KEY=VALUE]... [--sdk KEY=VALUE]...\n"
           "                 [--today YYYY-MM-DD]\n"
           "                 [--assets DIR] [--scene NAME] [--screenshot FILE --at S] [--window WxH]\n"
           "                 [--safe-area UNITS] [--fps 30|60] [--record FILE | --replay FILE]\n"
           "                 [--until-island N] [--report FILE.csv] [--stall-seconds S]\n"
           "                 [--field-share N] [--layout-check WxH[,WxH...]]\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Remembers that the flag was given, for the test after the loop. The policy alone cannot
    // tell, since a given value may equal the default.
    bool botVideosGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument whatever it looks like and moves i past it. "--seed --bot" thus
        // reads "--bot" as the seed and fails as a number, and "--script --bot" takes "--bot" as
        // the file name.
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
        } else if (flag == "--bot-videos") {
            if (!value(v)) return false;
            if (v == "always")
                o.botVideos = VideoPolicy::Always;
            else if (v == "never")
                o.botVideos = VideoPolicy::Never;
            else if (v == "half")
                o.botVideos = VideoPolicy::Half;
            else
                return error = "--bot-videos: expected always, never or half, got '" + v + "'", false;
            botVideosGiven = true;
        } else if (flag == "--state-json") {
            o.stateJson = true;
        } else if (flag == "--help" || flag == "-h") {
            // Does not end the parsing: a bad flag after it still makes the call fail with an
            // error.
            o.help = true;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return error = "--data-dir: expected a folder, got an empty value", false;
        } else if (flag == "--seed") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseLong(v, n) || n < 0 || n > 4294967295L)
                return error = "--seed: expected a whole number from 0 to 4294967295, got '" + v + "'", false;
            // The range was tested while the number was still a long, so the cast to a 32-bit
            // unsigned loses nothing.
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
            // These three flags may be repeated: each use appends to its own list, in the order
            // given and with duplicate keys kept. For the other flags that take a value, a later
            // use replaces the earlier one.
            std::pair<std::string, std::string> kv;
            if (!value(v)) return false;
            if (!SplitKeyValue(v, kv)) return error = flag + ": expected KEY=VALUE, got '" + v + "'", false;
            (flag == "--remote" ? o.remote : flag == "--ads" ? o.ads : o.sdk).push_back(kv);
        } else if (flag == "--today") {
            if (!value(o.today)) return false;
            // Validates and applies in one call, so the date is in force from here on, even if a
            // later flag makes the parsing fail.
            if (!Calendar::SetToday(o.today))
                return error = "--today: expected a date YYYY-MM-DD, got '" + o.today + "'", false;
        } else if (flag == "--assets") {
            if (!value(o.assets)) return false;
        } else if (flag == "--scene") {
            if (!value(o.scene)) return false;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (flag == "--record") {
            if (!value(o.record)) return false;
            if (o.record.empty()) return error = "--record: expected a file, got an empty value", false;
        } else if (flag == "--replay") {
            if (!value(o.replay)) return false;
            if (o.replay.empty()) return error = "--replay: expected a file, got an empty value", false;
        } else if (flag == "--at") {
            double d = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, d) || d < 0)
                return error = "--at: expected a number of seconds >= 0, got '" + v + "'", false;
            o.screenshotAt = d;
        } else if (flag == "--safe-area") {
            if (!value(v)) return false;
            double d = 0;
            if (!ParseDouble(v, d) || d < 0 || d > 400)
                return error = "--safe-area: expected the notch's inset in canvas units, 0 to 400, got '" +
                               v + "'",
                       false;
            o.safeAreaInset = static_cast<float>(d);
        } else if (flag == "--window") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long w = 0, h = 0;
            // The missing 'x' is tested first, as the two substr calls need its position. The
            // limits are checked before the casts to int below, so a huge number is refused and
            // not cut short.
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192)
                return error =
                           "--window: expected WIDTHxHEIGHT, each 64 to 8192 (e.g. 960x540), got '" + v + "'",
                       false;
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (flag == "--fps") {
            if (!value(v)) return false;
            // Compared as text, so "060" or "30.0" is refused although its value would fit.
            if (v != "30" && v != "60") return error = "--fps: expected 30 or 60, got '" + v + "'", false;
            o.fps = v == "30" ? 30 : 60;
        } else if (flag == "--until-island") {
            long n = 0;
            if (!value(v)) return false;
            // Zero is refused here, which leaves it free to mean "not given" in the balanceRun
            // test after the loop.
            if (!ParseLong(v, n) || n < 1 || n > 32)
                return error = "--until-island: expected an island from 1 to 32, got '" + v + "'", false;
            o.untilIsland = static_cast<int>(n);
        } else if (flag == "--report") {
            if (!value(o.report)) return false;
            if (o.report.empty()) return error = "--report: expected a file, got an empty value", false;
        } else if (flag == "--stall-seconds") {
            double d = 0;
            if (!value(v)) return false;
            // Zero is refused too, unlike for --seconds and --at.
            if (!ParseDouble(v, d) || d <= 0)
                return error = "--stall-seconds: expected a number of seconds > 0, got '" + v + "'", false;
            o.stallSeconds = d;
        } else if (flag == "--field-share") {
            if (!value(v)) return false;
            // Parsed straight into the option, so a number out of range is already stored when the
            // call fails; with the others the option is set after the test.
            if (!ParseLong(v, o.fieldShare) || o.fieldShare < 1 || o.fieldShare > 10000000)
                return error =
                           "--field-share: expected a number of plants from 1 to 10000000, got '" + v + "'",
                       false;
        } else if (flag == "--layout-check") {
            if (!value(o.layoutCheck)) return false;
            // Parsed here to refuse a bad list at once, with the message ParseLayoutSizes writes
            // into `error`. The sizes themselves are dropped, and the option keeps the text of the
            // list.
            std::vector<Vec2> sizes;
            if (!ParseLayoutSizes(o.layoutCheck, sizes, error)) return false;
        } else {
            // An argument without dashes ends up here as well, since there are no positional
            // arguments.
            error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    // From here on the flags are tested against each other. This has to wait for the end of the
    // loop: "--report out.csv --bot" is valid although --bot comes second.
    if (o.seconds && o.frames) return error = "--seconds and --frames: give one of them, not both", false;
    if (o.screenshotAt && o.screenshot.empty()) return error = "--at: goes with --screenshot FILE", false;
    // True when at least one of the three flags that need the bot was given. It is used again
    // below to keep them apart from --layout-check.
    const bool balanceRun = o.untilIsland > 0 || !o.report.empty() || o.stallSeconds;
    if (balanceRun && !o.bot)
        return error = "--until-island, --report, --stall-seconds: go with --bot", false;
    if (botVideosGiven && !o.bot) return error = "--bot-videos: goes with --bot", false;
    if (!o.screenshot.empty() && o.headless)
        return error = "--screenshot: needs the window, not --headless", false;
    if (!o.layoutCheck.empty() &&
        (balanceRun || !o.script.empty() || !o.replay.empty() || !o.record.empty() || !o.screenshot.empty()))
        return error =
                   "--layout-check: lays out the game on its own; it goes with no --bot, --script, --replay, "
                   "--record or --screenshot",
               false;
    return true;
}

}  // namespace hi
