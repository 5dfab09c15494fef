/*
 * Checks the spelling of a number before the C library converts it, because strtod and strtol
 * alone would also take leading spaces or a plus sign.
 */
#include "platform/sdk/SettingValue.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace hi::setting {

bool IsPlainDecimal(const std::string& s, bool fraction) {
    std::size_t i = 0, n = s.size();
    // Moves the shared index past a run of digits and fails on an empty run, which is what refuses
    // "1." and "1e".
    auto digits = [&] {
        std::size_t start = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    };
    if (i < n && s[i] == '-') ++i;
    if (!digits()) return false;
    if (fraction && i < n && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (fraction && i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
        if (!digits()) return false;
    }
    // Leftover text fails: without fraction, "1.5" stops at index 1 of 3.
    return i == n;
}

bool ParseNumber(const std::string& s, double& out) {
    if (!IsPlainDecimal(s, true)) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // errno catches overflow such as "1e999".
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool ParseWhole(const std::string& s, int& out) {
    if (!IsPlainDecimal(s, false)) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // Where long is wider than int, 2147483648 converts without an error and the range test
    // refuses it.
    if (errno != 0 || !end || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace hi::setting
