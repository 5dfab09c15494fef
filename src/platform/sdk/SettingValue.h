#pragma once
// Strict readers of the stand-ins' setting values: the whole text must be the number.

#include <string>

namespace hi::setting {

// Text that is a plain decimal number and nothing else: an optional '-', digits and (with
// `fraction`) an optional ".digits" and exponent. "0x10", " 2", "+5", "inf" and "1." are not.
bool IsPlainDecimal(const std::string& s, bool fraction);
// A finite number.
bool ParseNumber(const std::string& s, double& out);
// A whole number that fits an int.
bool ParseWhole(const std::string& s, int& out);

}  // namespace hi::setting
