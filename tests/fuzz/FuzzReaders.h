#pragma once
// One entry point per reader of outside text, shared by the libFuzzer targets (fuzz/) and the
// corpus replay in the test suite. Each takes any bytes and must neither crash, hang, nor
// throw: bad input is the reader's error path.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hi::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Reader {
    std::string_view name;  // the corpus folder under tests/fuzz/corpus
    Entry entry;
};

// The configuration and the stored records, through the field-list serializer.
void Records(const std::uint8_t* data, std::size_t size);
// Scenario files (one JSON object a line).
void Scenario(const std::uint8_t* data, std::size_t size);
// remote.json.
void Remote(const std::uint8_t* data, std::size_t size);
// Scene and template content, built into objects.
void Content(const std::uint8_t* data, std::size_t size);
// Material files.
void Material(const std::uint8_t* data, std::size_t size);
// A whole store read by the game's progress: rows of any type under the game's keys.
void Store(const std::uint8_t* data, std::size_t size);
// Font files, checked and then measured and drawn as the HUD's text would be.
void Font(const std::uint8_t* data, std::size_t size);
// Picture files (PNG).
void Picture(const std::uint8_t* data, std::size_t size);
// Sound files (WAV).
void Sound(const std::uint8_t* data, std::size_t size);
// Recorded runs (--replay files).
void Replay(const std::uint8_t* data, std::size_t size);

inline constexpr Reader kReaders[] = {
    {"records", &Records},   {"scenario", &Scenario}, {"remote", &Remote}, {"content", &Content},
    {"material", &Material}, {"store", &Store},       {"font", &Font},     {"picture", &Picture},
    {"sound", &Sound},       {"replay", &Replay},
};

}  // namespace hi::fuzz
