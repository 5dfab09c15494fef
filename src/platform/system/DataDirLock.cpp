/*
 * Holds an exclusive flock on a file in the data directory for as long as its descriptor stays
 * open; closing the descriptor releases the lock. Acquire stores the descriptor on success alone,
 * so a failed call leaves a lock already held untouched.
 */
#include "platform/system/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace hi {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);
}

bool DataDirLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    const std::string file = (dataDir / kFileName).string();
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game ends.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "data directory " + dataDir.string() + ": cannot make the lock file " + kFileName + " (" +
                std::strerror(errno) + ")";
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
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
    // Emptied only once the lock is held, so a refused game leaves the holder's id in place.
    if (ftruncate(fd, 0) == 0 && write(fd, pid.data(), pid.size()) < 0) {
        // Only informative; the lock holds without it.
    }
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return true;
}

}  // namespace hi
