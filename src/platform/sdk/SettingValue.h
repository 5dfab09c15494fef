#pragma once
// Strict readers of the stand-ins' setting values: the whole text must be the number.

#include <string>

namespace hi::setting {

// A finite number.
bool ParseNumber(const std::string& s, double& out);
// A whole number that fits an int.
bool ParseWhole(const std::string& s, int& out);

}  // namespace hi::setting
