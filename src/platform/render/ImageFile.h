#pragma once
// Writes images to disk (screenshots).

#include <cstdint>
#include <string>
#include <vector>

namespace hi {

// Writes RGBA rows top to bottom as a PNG; false with `error` on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
// Reads a PNG as RGBA rows top to bottom (tests); false when it cannot.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace hi
