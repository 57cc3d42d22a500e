/*
 * Wraps one POSIX file descriptor, with -1 meaning closed; opening and closing keep that state,
 * and reads and length queries test it before touching the file.
 */
#include "ravik/resource/DefaultAssetFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ravik {

DefaultAssetFileStream::~DefaultAssetFileStream() { Close(); }

bool DefaultAssetFileStream::Open(const std::string& path) {
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A folder can be opened read-only too, so the file type is checked before the descriptor is
    // kept.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

int32_t DefaultAssetFileStream::Read(uint8_t* dest, int64_t offset, int32_t count) {
    if (fd_ < 0) return NotOpen;
    if (!dest || count <= 0 || offset < 0) return 0;
    int32_t done = 0;
    // pread may return fewer bytes than asked: with 100 wanted and 60 read, the next round asks
    // for 40 at offset + 60. End of file or an error ends the loop with the count so far.
    while (done < count) {
        ssize_t n = ::pread(fd_, dest + done, static_cast<size_t>(count - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int32_t>(n);
    }
    return done;
}

void DefaultAssetFileStream::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int64_t DefaultAssetFileStream::Length() {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return st.st_size;
}

}  // namespace ravik
