/*
 * Lets one process at a time hold a data folder through an exclusive flock on a file inside it.
 * Acquire opens the file, tries the lock and, on success, records the process id and hands the
 * descriptor to the returned object. The recorded id only serves to word a refusal; the flock
 * alone decides.
 */
#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

namespace blob {

namespace {

// The holder's process id, as it wrote it, for the message; empty when unreadable.
std::string ReadOwner(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string owner(text, static_cast<std::size_t>(n));
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
    return owner.find_first_not_of("0123456789") == std::string::npos ? owner : std::string();
}

// Only for the message of a second game; the lock works without it.
bool WriteOwner(int fd) {
    const std::string text = fmt::format("{}\n", getpid());
    // Truncating first matters when the new id is shorter: "123" written over "45678" would leave
    // the old last digit behind on a second line.
    return ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dataDir) {
    const std::string path = (std::filesystem::path(dataDir) / LOCK_FILE).string();
    // The file is opened before the lock is held, so it must not be truncated here: the holder's
    // id would be lost. O_CLOEXEC keeps a program started with exec from holding the lock on.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {nullptr, false, fmt::format("cannot open the lock file '{}': {}", path, std::strerror(errno))};
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved at once, because the calls below may overwrite errno.
        const int error = errno;
        Result refused{nullptr, error == EWOULDBLOCK, {}};
        if (refused.heldElsewhere) {
            const std::string owner = ReadOwner(fd);
            refused.message = fmt::format(
                "the data folder '{}' is in use by another game{}; close that one first, or pass another folder "
                "with --data-dir",
                dataDir, owner.empty() ? "" : " (process " + owner + ")");
        } else {
            refused.message = fmt::format("cannot lock '{}': {}", path, std::strerror(error));
        }
        close(fd);
        return refused;
    }
    WriteOwner(fd);
    return {std::unique_ptr<DataFolderLock>(new DataFolderLock(fd)), false, {}};
}

// Closing the last descriptor of the open file releases its flock, so no separate unlock is
// needed.
DataFolderLock::~DataFolderLock() { close(m_fd); }

}  // namespace blob
