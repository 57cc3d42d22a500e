/*
 * Wraps POSIX and std::filesystem calls so that failures come back as values. Whole-file reads go
 * through readAllBytes and whole-file writes through writeAllBytes, so the text, copy and integer
 * variants share their behaviour. appendBytes and FileStream write in place, without the temporary
 * file. A FileStream owns one descriptor, with -1 for closed, and passes it on when moved.
 */
#include "engine/fs/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// write() may take only part: of 10 bytes it may accept 4, and the loop goes on with the other 6.
// On false, some bytes may already be in the file.
bool writeFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string tempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep concurrent writers apart: "a.txt" in process 42 first gives
    // "a.txt.part42_0". Staying in the target's folder lets the rename work within one file
    // system.
    return path + ".part" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
}

}  // namespace

bool File::exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool File::directoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool File::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the result is asked
    // for separately.
    return fs::is_directory(path, ec);
}

bool File::deleteFile(const std::string& path) {
    std::error_code ec;
    // remove() would also delete an empty folder, hence the check for a regular file first.
    return fs::is_regular_file(path, ec) && fs::remove(path, ec);
}

bool File::deleteDirectory(const std::string& path) {
    std::error_code ec;
    // A missing folder counts as success: remove_all then returns 0 without an error.
    return fs::remove_all(path, ec) != static_cast<std::uintmax_t>(-1) && !ec;
}

bool File::move(const std::string& from, const std::string& to) {
    std::error_code ec;
    // A rename cannot cross file systems; such a move returns false.
    fs::rename(from, to, ec);
    return !ec;
}

// Holds the whole content in memory. The target is replaced atomically, but the source's
// permissions are not carried over.
bool File::copy(const std::string& from, const std::string& to) {
    auto bytes = readAllBytes(from);
    return bytes && writeAllBytes(to, *bytes);
}

std::optional<std::string> File::readAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // For an empty file this sets the fail bit on s, not on in, so the result is an empty string
    // rather than none.
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::optional<std::string> File::readAllBytesNonEmpty(const std::string& path) {
    auto bytes = readAllBytes(path);
    if (!bytes || bytes->empty()) return std::nullopt;
    return bytes;
}

// The result points into the caller's buffer and is valid only as long as that is.
std::string_view File::stripBom(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

std::optional<std::string> File::readAllText(const std::string& path) {
    auto bytes = readAllBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(stripBom(*bytes));
}

bool File::writeAllBytes(const std::string& path, std::string_view bytes) {
    std::string temp = tempNameFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Synced before the rename; otherwise a crash could leave the new name on incomplete data.
    bool ok = writeFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when writing failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

bool File::writeAllTextWithBom(const std::string& path, std::string_view text) {
    std::string bytes = "\xEF\xBB\xBF";
    bytes.append(text);
    return writeAllBytes(path, bytes);
}

bool File::appendBytes(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeFully(fd, bytes.data(), bytes.size());
    return (::close(fd) == 0) && ok;
}

std::int64_t File::length(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(n);
}

std::optional<std::int64_t> File::readInt64(const std::string& path) {
    auto bytes = readAllBytes(path);
    if (!bytes || bytes->size() < 8) return std::nullopt;
    std::uint64_t v = 0;
    // Lowest byte first on any machine: 01 02 and six zeros give 0x0201 = 513. The unsigned cast
    // stops bytes from 0x80 up from sign-extending; bytes past the eighth are ignored.
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>((*bytes)[static_cast<size_t>(i)]);
    return static_cast<std::int64_t>(v);
}

bool File::writeInt64(const std::string& path, std::int64_t value) {
    char b[8];
    auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return writeAllBytes(path, std::string_view(b, 8));
}

// --- FileStream ------------------------------------------------------------------------------------------------

FileStream::~FileStream() { close(); }

// The source is left at -1, so its destructor does not close the descriptor.
FileStream::FileStream(FileStream&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    // Without this test a self-move would close the stream's own file.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::optional<FileStream> FileStream::open(const std::string& path, Mode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::Read: flags |= O_RDONLY; break;
        case Mode::Write: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
        case Mode::ReadWrite: flags |= O_RDWR; break;
        case Mode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    }
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return std::nullopt;
    return FileStream(fd);
}

bool FileStream::seek(std::int64_t offset) { return fd_ >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset; }

std::int64_t FileStream::position() const { return fd_ >= 0 ? ::lseek(fd_, 0, SEEK_CUR) : -1; }

std::int64_t FileStream::length() const {
    if (fd_ < 0) return -1;
    // Finding the end moves the file offset, so the old one is saved and put back.
    off_t cur = ::lseek(fd_, 0, SEEK_CUR);
    off_t end = ::lseek(fd_, 0, SEEK_END);
    ::lseek(fd_, cur, SEEK_SET);
    return end;
}

// May return fewer bytes than asked for before the end, so callers that need them all must loop.
std::int64_t FileStream::read(void* buffer, std::size_t count) {
    if (fd_ < 0) return -1;
    for (;;) {
        ssize_t n = ::read(fd_, buffer, count);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

bool FileStream::write(const void* data, std::size_t count) {
    return fd_ >= 0 && writeFully(fd_, static_cast<const char*>(data), count);
}

bool FileStream::flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool FileStream::close() {
    if (fd_ < 0) return true;
    bool ok = ::close(fd_) == 0;
    // Reset even when close() fails, since the number may already belong to another file; a second
    // close then does nothing.
    fd_ = -1;
    return ok;
}

}  // namespace engine
