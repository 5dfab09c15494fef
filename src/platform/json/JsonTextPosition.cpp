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
    auto pos = what.find("error: ");
    std::string_view detail = pos == std::string_view::npos ? what : what.substr(pos + 7);
    return JsonLineColumn(text, byte > 0 ? byte - 1 : 0) + ": " + std::string(detail);
}

}  // namespace hi
