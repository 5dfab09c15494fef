#include "platform/json/JsonTextPosition.h"

namespace hi {

std::string JsonLineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

std::string JsonParseMessage(std::string_view text, std::size_t byte, std::string_view what) {
    // nlohmann's messages read "[json.exception.parse_error.101] parse error at line 3,
    // column 13: syntax error ..."; the place is given in front already.
    std::string_view detail = what;
    if (auto tag = detail.find("] "); detail.starts_with("[") && tag != std::string_view::npos)
        detail.remove_prefix(tag + 2);
    if (detail.starts_with("parse error")) {
        if (auto colon = detail.find(": "); colon != std::string_view::npos) detail.remove_prefix(colon + 2);
    }
    return JsonLineColumn(text, byte > 0 ? byte - 1 : 0) + ": " + std::string(detail);
}

}  // namespace hi
