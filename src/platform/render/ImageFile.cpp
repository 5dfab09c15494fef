#include "platform/render/ImageFile.h"

#include <array>
#include <cstring>

// Debian's libstb carries the compiled implementations: no *_IMPLEMENTATION here.
#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/system/RegularFile.h"

namespace hi {
namespace {

constexpr int kMaxSide = 8192;

std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<unsigned char>(b[at + 3]);
}

std::uint32_t Crc(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Whether `depth` bits a sample go with PNG colour type `type`.
bool DepthFits(int type, int depth) {
    switch (type) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

// Every chunk of the file: inside it, its checksum right, the header first, a palette where
// the colours need one, image data, and the end.
bool CheckChunks(std::string_view bytes, std::string& why) {
    bool palette = false, data = false;
    int type = 0;
    for (std::size_t at = 8;;) {
        if (bytes.size() - at < 12) return why = "cut short (no end chunk)", false;
        const std::uint32_t length = U32(bytes, at);
        const std::string_view kind = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 12) return why = "cut short (a chunk runs past the end)", false;
        if (Crc(bytes.substr(at + 4, 4 + length)) != U32(bytes, at + 8 + length))
            return why = "damaged (a chunk's checksum is wrong)", false;
        if (at == 8) type = static_cast<unsigned char>(bytes[at + 8 + 9]);
        at += 12 + length;
        if (kind == "PLTE") {
            if (length == 0 || length % 3 != 0 || length > 768 || data)
                return why = "a malformed palette", false;
            palette = true;
        } else if (kind == "IDAT") {
            data = true;
        } else if (kind == "IEND") {
            if (!data) return why = "no image data", false;
            if (type == 3 && !palette) return why = "no palette for its colours", false;
            return true;
        }
    }
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return error = "no image to write", false;
    // Encoded in memory, then written as a regular file (a FIFO or a device named for the
    // screenshot is refused, not waited on).
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return error = "cannot be encoded", false;
    OutFile out;
    std::string why;
    if (!out.Open(path, OutFile::Mode::Replace, Links::Follow, why) || !out.Write(png) || !out.Close())
        return error = "cannot be written (" + (why.empty() ? out.why() : why) + ")", false;
    return true;
}

bool PngSize(std::string_view bytes, int& width, int& height, std::string& why) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return why = "not a PNG file", false;
    if (bytes.size() < 33 || U32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
        return why = "no header chunk first", false;
    if (Crc(bytes.substr(12, 17)) != U32(bytes, 29))
        return why = "damaged (the header's checksum is wrong)", false;
    const std::string_view head = bytes.substr(16, 13);
    const std::uint32_t w = U32(head, 0), h = U32(head, 4);
    const int depth = static_cast<unsigned char>(head[8]), type = static_cast<unsigned char>(head[9]);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return why = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                     std::to_string(kMaxSide) + " a side)",
               false;
    if (!DepthFits(type, depth) || head[10] != 0 || head[11] != 0 || static_cast<unsigned char>(head[12]) > 1)
        return why = "an unknown kind of picture in its header", false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool DecodePng(std::string_view bytes, int& width, int& height, std::vector<std::uint8_t>& rgba,
               std::string& why) {
    if (!PngSize(bytes, width, height, why) || !CheckChunks(bytes, why)) return false;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels || w != width || h != height) {
        if (pixels) stbi_image_free(pixels);
        return why = "its image data does not decode", false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    std::string bytes, why;
    return ReadRegularFile(path, kMediaFileLimit, bytes, why) && DecodePng(bytes, width, height, rgba, why);
}

}  // namespace hi
