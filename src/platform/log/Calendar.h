#pragma once
// The device calendar: today's date in the short date form of the user's locale.

#include <optional>
#include <string>

namespace hi {

struct Calendar {
    // Today's date in the locale's short form ("%x"), or the overriding date when set.
    static std::string TodayShort();
    // Replaces today for tests: `isoDate` is YYYY-MM-DD. False if it is not a valid date.
    static bool SetToday(const std::string& isoDate);
    static void ClearToday();
};

}  // namespace hi
