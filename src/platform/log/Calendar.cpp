/*
 * Formats today's date for the C locale in force, taking it from the system clock unless SetToday
 * has stored an override. The override lasts until ClearToday or the next valid SetToday; a
 * rejected date leaves it as it was.
 */
#include "platform/log/Calendar.h"

#include <clocale>
#include <cstdio>
#include <ctime>

namespace hi {
namespace {
std::optional<std::tm> gOverride;

std::string ShortForm(const std::tm& t) {
    char buf[64];
    // strftime returns 0 when the result does not fit, which gives an empty string.
    std::size_t n = std::strftime(buf, sizeof buf, "%x", &t);
    return std::string(buf, n);
}
}  // namespace

std::string Calendar::TodayShort() {
    if (gOverride) return ShortForm(*gOverride);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ShortForm(local);
}

bool Calendar::SetToday(const std::string& isoDate) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // Exactly YYYY-MM-DD in digits: sscanf alone would take " 2026-3-1" or "+202-03-01".
    if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (isoDate[i] < '0' || isoDate[i] > '9') return false;
    if (std::sscanf(isoDate.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    // Noon leaves room for a daylight saving shift of an hour without changing the date.
    t.tm_hour = 12;
    std::tm check = t;
    std::mktime(&check);  // normalises 31 February to March
    if (check.tm_mday != d || check.tm_mon != m - 1) return false;
    // The normalised copy is kept because mktime has also filled in its weekday and day of the
    // year.
    gOverride = check;
    return true;
}

void Calendar::ClearToday() {
    gOverride.reset();
}

}  // namespace hi
