/*
 * Reads whole files and writes buffered ones through POSIX descriptors, checking the type on the
 * open descriptor so that the file checked is the file used. Both paths open without blocking,
 * check with fstat, and switch back to blocking before any data moves. On the writing side, text
 * gathers in a buffer that Flush empties, and the first failure after opening sticks until the
 * next Open.
 */
#include "platform/system/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hi {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// What a file that is not a regular one is, for the message that refuses it.
std::string NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    if (S_ISLNK(mode)) return "is a symbolic link, which the game does not follow in its data folder";
    return "is not a regular file";
}

// Why opening `file` failed with `error`: what stands there when that is the cause (then
// `*notRegular` is set), else the system's reason.
std::string OpenFailure(const std::filesystem::path& file, int error, Links links,
                        bool* notRegular = nullptr) {
    // ELOOP can also come from a chain of links among the parent folders, so lstat, which does not
    // follow the last link, confirms that the file itself is one.
    struct stat st {};
    const bool link =
        error == ELOOP && links == Links::Refuse && lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (link || ((error == ENXIO || error == EISDIR || error == ENODEV || error == EWOULDBLOCK) &&
                 stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) {
        if (notRegular) *notRegular = true;
        return NotRegular(st.st_mode);
    }
    if (error == ENOENT) return "not found";
    return Reason(error);
}

int Flags(Links links) {
    // Without O_NONBLOCK, opening a FIFO would wait until some process opened its other end.
    return O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
}

// Back to blocking reads and writes once the file is known to be a regular one.
void Blocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::size_t limit, std::string& out, std::string& why,
                     Links links, bool* missing) {
    out.clear();
    if (missing) *missing = false;
    const int fd = open(file.c_str(), O_RDONLY | Flags(links));
    if (fd < 0) {
        // Saved at once, because the lstat and stat calls in OpenFailure may overwrite errno.
        const int error = errno;
        if (missing) *missing = error == ENOENT;
        bool notRegular = false;
        const std::string reason = OpenFailure(file, error, links, &notRegular);
        return why = (notRegular ? "cannot be read (" : "cannot be opened (") + reason + ")", false;
    }
    struct stat st {};
    bool ok = true;
    if (fstat(fd, &st) != 0) {
        why = "cannot be read (" + Reason(errno) + ")";
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        why = "cannot be read (" + NotRegular(st.st_mode) + ")";
        ok = false;
    } else if (static_cast<std::size_t>(st.st_size) > limit) {
        why = "cannot be read (holds " + std::to_string(st.st_size) + " bytes, more than the " +
              std::to_string(limit) + " it may hold)";
        ok = false;
    }
    if (ok) {
        Blocking(fd);
        out.reserve(static_cast<std::size_t>(st.st_size));
        // A file may say it is empty and still hold bytes (system files), or grow while read:
        // the limit holds for what is read, not only for the size it declared.
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = "cannot be read (" + Reason(errno) + ")";
                ok = false;
                break;
            }
            if (n == 0) break;
            // Checked before appending, so `out` never passes the limit: with a limit of 100 and
            // 90 bytes held, a chunk of 10 fits and one of 11 is refused.
            if (out.size() + static_cast<std::size_t>(n) > limit) {
                why = "cannot be read (holds more than the " + std::to_string(limit) + " bytes it may hold)";
                ok = false;
                break;
            }
            out.append(chunk, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    // A failure midway leaves no partial text for the caller.
    if (!ok) out.clear();
    return ok;
}

OutFile::~OutFile() {
    Close();
}

bool OutFile::Open(const std::filesystem::path& file, Mode mode, Links links, std::string& why) {
    // Closing comes first because it flushes the previous file's buffer, which the lines below
    // discard.
    Close();
    why_.clear();
    buffer_.clear();
    int flags = O_WRONLY | O_CREAT | Flags(links);
    if (mode == Mode::Append) flags |= O_APPEND;
    if (mode == Mode::New) flags |= O_EXCL;
    const int fd = open(file.c_str(), flags, 0644);
    if (fd < 0) {
        const int error = errno;
        why = error == EEXIST && mode == Mode::New ? "already exists" : OpenFailure(file, error, links);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISREG(st.st_mode) ? Reason(errno) : NotRegular(st.st_mode);
        close(fd);
        return false;
    }
    // Emptied only now that it is known to be a regular file.
    if (mode == Mode::Replace && st.st_size > 0 && ftruncate(fd, 0) != 0) {
        why = Reason(errno);
        close(fd);
        return false;
    }
    Blocking(fd);
    fd_ = fd;
    return true;
}

void OutFile::Fail(int error) {
    // Later errors often follow from the first, so only the first reason is kept.
    if (why_.empty()) why_ = Reason(error);
}

bool OutFile::Write(std::string_view text) {
    if (fd_ < 0) {
        // After a failed Open, a Write records this reason, so the final Close returns false too.
        if (why_.empty()) why_ = "not open";
        return false;
    }
    buffer_.append(text);
    if (buffer_.size() >= (std::size_t{1} << 16)) Flush();
    return ok();
}

bool OutFile::Flush() {
    std::size_t done = 0;
    // write may take only part of the data: if 60 of 100 bytes go out, the next round starts at
    // byte 60.
    while (fd_ >= 0 && done < buffer_.size()) {
        const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno and would loop forever, so it is reported as a
            // full disk.
            Fail(n < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Emptied after a failure too; otherwise the flush in Close would write the part already on
    // disk a second time.
    buffer_.clear();
    return ok();
}

bool OutFile::Close() {
    if (fd_ < 0) return ok();
    Flush();
    if (close(fd_) != 0) Fail(errno);
    // Given up even when close fails, so the destructor or a second Close cannot close a
    // descriptor number that may since belong to another file.
    fd_ = -1;
    return ok();
}

}  // namespace hi
