#pragma once
// Reads a sound file (RIFF WAVE, PCM or float samples) into the mono 16-bit samples the mixer
// plays. The bytes are checked before the decoder sees them: the RIFF layout with every chunk
// inside the file, a format block of a kind and size that agree (1 to 8 channels, 8 to 32 bit
// samples, a rate from 1 000 to 384 000 Hz) and the sample data after it.
//
//   WavSound sound;
//   std::string why;
//   if (!DecodeWav(bytes, sound, why)) Log::Error(file + ": " + why);

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hi {

struct WavSound {
    std::vector<std::int16_t> mono;
    int rate = 0;  // samples a second
};

// Whether the bytes are a sound file the game reads; `why` says what is wrong otherwise.
bool CheckWav(std::string_view bytes, std::string& why);
// Checks and decodes the bytes into `out`.
bool DecodeWav(std::string_view bytes, WavSound& out, std::string& why);

}  // namespace hi
