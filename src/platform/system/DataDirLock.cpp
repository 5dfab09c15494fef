#include "platform/system/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hi {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);
}

bool DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    const std::string file = (dataDir / kFileName).string();
    // Made new where there is none; an existing one is opened as it stands, never through a
    // link and never waited on (a FIFO of that name), and it must be a regular file.
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = open(file.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) fd = open(file.c_str(), kFlags);
    struct stat st {};
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        fd = -1;
        errno = EINVAL;
    }
    if (fd < 0) {
        const int why = errno;
        error = "data directory " + dataDir.string() + ": cannot make the lock file " + kFileName + " (" +
                (why == ELOOP || why == EINVAL || why == ENXIO || why == EISDIR
                     ? std::string("it is a link, a folder or a device; the game keeps a plain file there")
                     : std::string(std::strerror(why))) +
                ")";
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        close(fd);
        error = why == EWOULDBLOCK ? "data directory " + dataDir.string() +
                                         ": another game is running on it; close that one first (or give "
                                         "this one its own --data-dir)"
                                   : "data directory " + dataDir.string() + ": cannot be locked (" +
                                         std::strerror(why) + ")";
        return false;
    }
    // The holder's process id, for whoever looks at the file.
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0 && write(fd, pid.data(), pid.size()) < 0) {
        // Only informative; the lock holds without it.
    }
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return true;
}

}  // namespace hi
