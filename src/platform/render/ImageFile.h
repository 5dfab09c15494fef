#pragma once
// Writes images to disk (screenshots) and reads PNG pictures. A picture's bytes are checked
// before the decoder sees them: the signature, every chunk inside the file with its checksum,
// a header of a size and kind the game can hold (at most 8192 pixels a side), a palette where
// one is needed, the image data and the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hi {

// Writes RGBA rows top to bottom as a PNG; false with `error` on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
// Reads a PNG file as RGBA rows top to bottom; false when it cannot.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

// The size in a PNG file's header (the signature and a sound first chunk); else false with `why`.
// The rest of the file is checked when it is decoded.
bool PngSize(std::string_view bytes, int& width, int& height, std::string& why);
// The picture as RGBA rows top to bottom, when the bytes pass the check and decode.
bool DecodePng(std::string_view bytes, int& width, int& height, std::vector<std::uint8_t>& rgba,
               std::string& why);

}  // namespace hi
