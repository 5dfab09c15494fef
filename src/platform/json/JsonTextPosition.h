#pragma once
// Places in JSON text for messages, shared by the JSON readers.

#include <cstddef>
#include <string>
#include <string_view>

namespace hi {

// "line:column" (both 1-based) of byte `offset` in `text`.
std::string JsonLineColumn(std::string_view text, std::size_t offset);
// "line:column: what" for a parser that failed at 1-based byte `byte` (0: unknown) with the
// message `what`, without the parser's own tag and place.
std::string JsonParseMessage(std::string_view text, std::size_t byte, std::string_view what);

}  // namespace hi
