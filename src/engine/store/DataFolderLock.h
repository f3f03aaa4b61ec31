#pragma once
// One game per data folder. The store keeps every value in memory and writes back what it
// holds, so two games on one folder would silently undo each other's progress; the lock
// turns that into a clear refusal at start-up.
//
// The lock is an advisory flock on `dataDir`/blobmerge.lock, held for the lock object's
// life. The kernel drops it when the process ends in any way, so a crash never leaves the
// folder locked; the file itself stays (it holds only the owner's process id).
#include <memory>
#include <string>

namespace blob {

class DataFolderLock {
public:
    static constexpr const char* LOCK_FILE = "blobmerge.lock";

    struct Result {
        std::unique_ptr<DataFolderLock> lock;  // null when the folder cannot be had
        bool heldElsewhere = false;            // another game holds it (else: the file cannot be opened)
        std::string message;                   // why, ready for the player; empty on success
    };

    // Takes the lock without waiting. The folder must exist. A refused attempt writes
    // nothing: it only opens the lock file of the game that holds it.
    static Result Acquire(const std::string& dataDir);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace blob
