/*
 * Takes an exclusive flock without waiting and ties it to an open descriptor, which the destructor
 * closes to release the lock.
 */
#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace wg {

FolderLock::Attempt FolderLock::TryAcquire(const std::filesystem::path& folder) {
    const std::string file = (folder / kFileName).string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock needs no write access, so an existing lock file that is read-only still serves.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Read errno here, before close can change it.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return {nullptr, held};
    }
    return {std::unique_ptr<FolderLock>(new FolderLock(fd)), false};
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

}  // namespace wg
