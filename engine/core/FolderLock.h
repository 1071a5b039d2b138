#pragma once
// An advisory lock on a folder (flock on a lock file inside it), held for the life of the
// object: it tells a second copy of the game that the folder's files are another process's to
// write. The kernel drops it when the process ends, however it ends, so a crash never leaves a
// folder locked; a clean exit removes the lock file too.
#include <filesystem>
#include <memory>
#include <string>

namespace wg {

class FolderLock {
public:
    static constexpr const char* kFileName = "wordgame.lock";

    struct Attempt {
        std::unique_ptr<FolderLock> lock;  // held, or nothing
        bool heldByAnother = false;        // another open of the folder holds it
    };
    // Never waits. Another open of the folder (in this process or another) holding the lock
    // gives nothing and `heldByAnother`; a lock file that cannot be made (a read-only folder)
    // gives nothing alone, since nobody else can be writing there either.
    static Attempt TryAcquire(const std::filesystem::path& folder);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    FolderLock(int fd, std::string file) : fd_(fd), file_(std::move(file)) {}
    int fd_;
    std::string file_;  // removed on release; empty when the file was only readable
};

}  // namespace wg
