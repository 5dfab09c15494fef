/*
 * Decoding runs in two stages. CheckWav walks the RIFF chunks without changing anything but `why`,
 * and accepts at the first data chunk that follows a valid format block. DecodeWav calls it first,
 * then has SDL parse the same bytes and convert the result. Both return false with the reason in
 * `why`.
 */
#include "platform/audio/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace hi {
namespace {

// Little-endian on every host. The casts through unsigned char keep bytes from 0x80 up from
// sign-extending into the higher ones. The index is not checked here, so callers must have made
// sure that four bytes follow `at`.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

bool CheckWav(std::string_view bytes, std::string& why) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return why = "not a RIFF WAVE sound file", false;
    bool format = false;
    std::size_t frame = 0;  // bytes of one sample on every channel
    for (std::size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) return why = "cut short (a chunk's header runs past the end)", false;
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = U32(bytes, at + 4);
        // Subtracting from the bytes left, at least 8 after the check above, cannot wrap, while
        // adding a huge `size` to `at` could where size_t has 32 bits.
        if (size > bytes.size() - at - 8) return why = "cut short (a chunk runs past the end)", false;
        const std::string_view body = bytes.substr(at + 8, size);
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes. A last
        // odd chunk without its pad byte puts `at` one past the end, which ends the loop.
        at += 8 + size + (size & 1);
        if (id == "fmt ") {
            if (size < 16) return why = "a format block too short", false;
            const int tag = U16(body, 0), channels = U16(body, 2), bits = U16(body, 14);
            const std::uint32_t rate = U32(body, 4), byteRate = U32(body, 8);
            const int align = U16(body, 12);
            int kind = tag;
            // The extensible tag only says that the real kind stands in the first two bytes of the
            // subformat, at offset 24.
            if (tag == 0xFFFE) {
                if (size < 40) return why = "an extensible format block too short", false;
                kind = U16(body, 24);
            }
            const bool pcm = kind == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool real = kind == 3 && bits == 32;
            if (!pcm && !real)
                return why = "samples of a kind not read (PCM of 8 to 32 bits or 32-bit float)", false;
            if (channels < 1 || channels > 8) return why = "a channel count from 1 to 8 expected", false;
            if (rate < 1000 || rate > 384000)
                return why = "a sample rate from 1000 to 384000 Hz expected", false;
            // For 16-bit stereo at 22050 Hz, align must be 4 and byteRate 88200. The range checks
            // above keep the product far below 32 bits.
            if (align != channels * bits / 8 || byteRate != rate * static_cast<std::uint32_t>(align))
                return why = "a format block whose sizes disagree", false;
            format = true;
            frame = static_cast<std::size_t>(align);
        } else if (id == "data") {
            if (!format) return why = "sample data before the format block", false;
            // `frame` is at least 1 here, so an empty data chunk is refused too.
            if (size < frame) return why = "no whole sample", false;
            return true;
        }
    }
    return why = format ? "no sample data" : "no format block", false;
}

bool DecodeWav(std::string_view bytes, WavSound& out, std::string& why) {
    if (!CheckWav(bytes, why)) return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `in`, on failure as well.
    if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &buffer, &length)) return why = SDL_GetError(), false;
    if (!buffer || length == 0) {
        SDL_FreeWAV(buffer);
        return why = "no whole sample", false;
    }
    // Whatever the file holds becomes mono 16-bit at the file's own rate.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        return why = SDL_GetError(), false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
    // bytes of 8-bit mono need at least 2000.
    std::vector<Uint8> samples(static_cast<std::size_t>(length) *
                               static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(samples.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = samples.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return why = SDL_GetError(), false;
    // Without a conversion `len_cvt` is not the result's size; the loaded length is.
    const std::size_t bytesOut = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    out.rate = spec.freq;
    out.mono.resize(bytesOut / sizeof(std::int16_t));
    if (out.mono.empty()) return why = "no whole sample", false;
    std::memcpy(out.mono.data(), samples.data(), out.mono.size() * sizeof(std::int16_t));
    return true;
}

}  // namespace hi
