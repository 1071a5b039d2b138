/*
 * Each save goes to a sibling file whose name ends in the process id, and a rename then puts it in
 * the target's place. Any step that fails up to that rename leaves through one shared exit, which
 * reports the system error and deletes the sibling. A killed process never reaches that exit, so a
 * separate sweep finds such leftovers by their names.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/DataFolderSync.h"
#include "engine/core/Log.h"

namespace wg {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

// "<name>.tmp" followed by digits (or nothing): the names WriteFileAtomically gives.
bool IsTemporaryName(const std::string& name) {
    // The last mark decides: "a.tmp.tmp12" is tested on "12", while "a.tmp.bak" fails at its
    // second dot.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + kTemporaryMark.size()),
                       name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error) {
    const std::string target = file.string();
    const std::string temporary = target + std::string(kTemporaryMark) + std::to_string(::getpid());
    auto fail = [&](const char* step) {
        // Read errno before the unlink below, which may overwrite it.
        const std::string why = std::string(step) + ": " + std::strerror(errno);
        if (error) {
            *error = why;
        } else {
            Log::Error("Cannot save " + target + " (" + why + ")");
        }
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create a file in the data folder");
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // Interrupted before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            // Closing may change errno, and fail() still has to report the write's error.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("cannot write");
        }
        // A write may take fewer bytes than asked: 4 out of 10 leaves 6 for the next turn.
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Must come before the rename, or a crash could leave the new name on content that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("cannot flush to disk");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("cannot replace the file");
    // Make the rename itself durable.
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    // The file is already replaced here, so a folder that cannot be opened does not fail the save.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    DataFolderChanged();
    return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be read sets ec, which ends the loop instead of throwing.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && IsTemporaryName(it->path().filename().string()) &&
            std::filesystem::remove(it->path(), ec)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::Info("Removed " + std::to_string(removed) +
                  " temporary files left by interrupted saves in " + folder.string());
    }
}

}  // namespace wg
