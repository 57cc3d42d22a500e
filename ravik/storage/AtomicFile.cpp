#include "ravik/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ravik {

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& errorText) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        errorText = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    if (!ok) errorText = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        errorText = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        errorText = std::strerror(errno);
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace ravik
