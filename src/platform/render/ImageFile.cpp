/*
 * Writes RGBA pixels to PNG files and reads images back as RGBA through the stb libraries.
 */
#include "platform/render/ImageFile.h"

// Debian's libstb carries the compiled implementations: no *_IMPLEMENTATION here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace hi {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // A 2 x 3 image needs 24 bytes; extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return error = "no image to write", false;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return error = "cannot be written", false;
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    // Copied, since stb's buffer must go back through stbi_image_free.
    rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace hi
