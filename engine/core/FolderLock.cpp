#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wg {
namespace {

// The lock file is removed when its holder lets go, so a lock taken on a file that was removed
// (or replaced) between opening and locking it guards nothing: the path names another file.
bool StillNamedBy(int fd, const std::string& file) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FolderLock::Attempt FolderLock::TryAcquire(const std::filesystem::path& folder) {
    const std::string file = (folder / kFileName).string();
    // A few rounds at most: each one lost means another copy took and dropped the lock meanwhile.
    for (int round = 0; round < 8; ++round) {
        bool writable = true;
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            writable = false;
        }
        if (fd < 0) return {};
        int locked = 0;
        do {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return {nullptr, held};
        }
        if (StillNamedBy(fd, file)) {
            return {std::unique_ptr<FolderLock>(new FolderLock(fd, writable ? file : "")), false};
        }
        ::close(fd);
    }
    return {nullptr, true};
}

FolderLock::~FolderLock() {
    // Removed while still held, so no other copy can lock the old file after it is gone.
    if (!file_.empty()) ::unlink(file_.c_str());
    ::close(fd_);
}

}  // namespace wg
