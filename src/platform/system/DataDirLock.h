#pragma once
// Keeps a second game from using the same data directory: two games on one store would
// overwrite each other's gold. The lock is the file `harvester.lock` in the directory,
// locked while the game runs; the system drops it when the process ends, however it ends.
//
//   DataDirLock lock;
//   if (!lock.Acquire(dataDir, error)) { ...exit 2 with error... }

#include <filesystem>
#include <string>

namespace hi {

class DataDirLock {
public:
    static constexpr const char* kFileName = "harvester.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // False with `error` naming the directory when another game holds it (or the lock file
    // cannot be made there).
    bool Acquire(const std::filesystem::path& dataDir, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace hi
