#pragma once
// Opens files by name as what they should be: regular files only (a FIFO, a device or a folder
// is refused at once, never waited on), of a bounded size when read, and, for the game's own
// files in its data folder, never through a symbolic link. Every reader and writer of a named
// file goes through here, so a hostile or careless path gets one clear answer everywhere.
//
//   std::string text, why;
//   if (!ReadRegularFile(file, kTextFileLimit, text, why)) return error = file + ": " + why, false;
//
//   OutFile out;
//   if (!out.Open(file, OutFile::Mode::Replace, Links::Follow, why)) ...;
//   out.Write(line);
//   if (!out.Close()) ...out.why()...;

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace hi {

// Whether a symbolic link in the file's own place is followed. The game's files in its data
// folder refuse them: a link there could make a save or a log write over any file.
enum class Links { Follow, Refuse };

// Size limits of the readers, each well above what the game ships or writes.
inline constexpr std::size_t kTextFileLimit = std::size_t{8} << 20;      // scenes, scenarios, settings
inline constexpr std::size_t kSmallFileLimit = std::size_t{1} << 20;     // remote values, shaders
inline constexpr std::size_t kMediaFileLimit = std::size_t{64} << 20;    // pictures, sounds
inline constexpr std::size_t kFontFileLimit = std::size_t{16} << 20;     // fonts
inline constexpr std::size_t kReplayFileLimit = std::size_t{256} << 20;  // recorded runs

// The whole of a regular file of at most `limit` bytes in `out`. False when it is missing
// (then `*missing` is set, for readers of optional files), not a regular file, a refused link,
// larger than the limit (refused before reading) or when reading it fails; `why` then follows
// the file's name in a message: "cannot be opened (not found)", "cannot be read (is a FIFO,
// not a regular file)", "cannot be read (Input/output error)".
bool ReadRegularFile(const std::filesystem::path& file, std::size_t limit, std::string& out, std::string& why,
                     Links links = Links::Follow, bool* missing = nullptr);

// A file written by the game: opened as a regular file (created where it is new), its writes
// buffered, and every failure kept: the first one's reason stays in why().
class OutFile {
public:
    enum class Mode {
        Replace,  // made empty (or created)
        Append,   // written at its end (or created)
        New,      // created, refused when something of that name exists
    };

    OutFile() = default;
    ~OutFile();
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    bool Open(const std::filesystem::path& file, Mode mode, Links links, std::string& why);
    bool is_open() const { return fd_ >= 0; }
    // Buffers `text`; false once any write has failed.
    bool Write(std::string_view text);
    // Writes out what is buffered; false (with why()) when it could not all be written.
    bool Flush();
    // Flushes and closes; false when anything written since Open was lost.
    bool Close();
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

private:
    void Fail(int error);
    int fd_ = -1;
    std::string buffer_;
    std::string why_;
};

}  // namespace hi
