#pragma once
// Parsing of JSON text that may be hostile (saves, content, scenario lines, remote values) for
// the runtime's readers. Too long or too deeply nested text is refused before the parser sees
// it, and every parser failure, a number that does not fit a double (1e400) included, comes
// back as a message; nothing here throws.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hi {

struct JsonTextLimits {
    std::size_t maxBytes = std::size_t{8} << 20;
    int maxDepth = 64;
};

// Parses `text` into `out`; on failure false with "line:column: what" in `error`.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error,
                   JsonTextLimits limits = {});

// The integer value of a JSON number when it is a whole number within [lo, hi]: 2 and 2.0
// both give 2 (other tools write whole numbers with a fraction part); 2.5, 1e300 or
// 2^63 give nothing.
bool JsonWholeNumber(const nlohmann::json& v, long long lo, long long hi, long long& out);
// A JSON number that fits a float (finite and at most FLT_MAX in size).
bool JsonFloatNumber(const nlohmann::json& v, float& out);

}  // namespace hi
