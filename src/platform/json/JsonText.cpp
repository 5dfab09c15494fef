/*
 * Turns JSON text into an nlohmann value and narrows parsed numbers to bounded integers or floats.
 * Parsing goes through a size test, a scan of the nesting and only then the library, whose
 * exceptions are turned into messages with a position. The number helpers take values already
 * parsed and answer false for a misfit.
 */
#include "platform/json/JsonText.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/JsonTextPosition.h"

namespace hi {
namespace {

// Finds the first place where nesting goes past `maxDepth`, without recursion.
bool CheckDepth(std::string_view text, int maxDepth, std::string* error) {
    // Kept as a counter, so the scan itself uses no stack however deep the text goes. With
    // maxDepth 2, the text [[[ is refused at offset 2, reported as 1:3.
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // A backslash covers just the next character: after \" the string goes on, and a
            // bracket that follows is still not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) {
                if (error)
                    *error = JsonLineColumn(text, i) + ": nested deeper than " + std::to_string(maxDepth) +
                             " levels";
                return false;
            }
        } else if (c == '}' || c == ']') {
            // Bracket kinds are not matched here, and a stray closer can take the depth below
            // zero; such text is left for the parser to reject.
            --depth;
        }
    }
    return true;
}

// The place of a number the parser could not hold: its messages quote the number's text.
std::size_t PlaceOfQuoted(std::string_view text, std::string_view what) {
    // Offset 0, shown as 1:1, stands for an unknown place. For {"a":1e400} the quoted 1e400 is
    // found at offset 5, shown as 1:6.
    auto open = what.find('\'');
    auto close = open == std::string_view::npos ? open : what.find('\'', open + 1);
    if (close == std::string_view::npos || close == open + 1) return 0;
    auto at = text.find(what.substr(open + 1, close - open - 1));
    return at == std::string_view::npos ? 0 : at;
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error, JsonTextLimits limits) {
    if (text.size() > limits.maxBytes) {
        if (error)
            *error = "1:1: text of " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(limits.maxBytes) + " accepted";
        return false;
    }
    if (!CheckDepth(text, limits.maxDepth, error)) return false;
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        // parse_error derives from nlohmann's exception, so it must be caught first for its byte
        // position to be used.
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = JsonParseMessage(text, e.byte, e.what());
    } catch (const nlohmann::json::exception& e) {
        // 406: a number too large for a double, such as 1e400.
        std::string_view what = e.what();
        if (auto tag = what.find("] "); what.starts_with("[") && tag != std::string_view::npos)
            what.remove_prefix(tag + 2);
        if (error) *error = JsonLineColumn(text, PlaceOfQuoted(text, what)) + ": " + std::string(what);
    } catch (const std::exception& e) {
        if (error) *error = "1:1: " + std::string(e.what());
    }
    // A failed parse leaves null in `out`, while a refusal for size or depth has returned earlier
    // with `out` untouched.
    out = nullptr;
    return false;
}

bool JsonWholeNumber(const nlohmann::json& v, long long lo, long long hi, long long& out) {
    // Tested before is_number_integer, which is also true for unsigned values. Above 2^63 - 1 the
    // cast to signed would change the value, so those are refused first.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
        auto s = static_cast<long long>(u);
        if (s < lo || s > hi) return false;
        out = s;
        return true;
    }
    if (v.is_number_integer()) {
        auto s = v.get<std::int64_t>();
        if (s < lo || s > hi) return false;
        out = s;
        return true;
    }
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    // Compared as doubles before any conversion, so a huge value never reaches the cast.
    if (!std::isfinite(d) || std::floor(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return false;
    // Exact, since d is whole and within [-2^63, 2^63); the upper end is excluded because 2^63
    // itself does not fit.
    out = static_cast<long long>(d);
    return out >= lo && out <= hi;
}

bool JsonFloatNumber(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Only size is refused, not lost precision: 1e39 fails, while 0.1 is rounded to a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace hi
