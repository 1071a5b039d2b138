#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace wg {

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
    const std::string target = file.string();
    const std::string temporary = target + ".tmp" + std::to_string(::getpid());
    auto fail = [&](const char* step) {
        Log::Error("Cannot save " + target + " (" + step + "): " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open");
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("write");
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("flush");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace wg
