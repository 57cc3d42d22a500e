#pragma once
// File operations with their errors reported: each returns false / none on failure and never throws.
// Whole-file writes are atomic: the bytes go to a temporary name beside the target, which is then renamed over it,
// so a crash never leaves a half-written file.
//
//   File::writeAllText(path, text);                  // atomic
//   std::optional<std::string> t = File::readAllText(path);   // a leading UTF-8 BOM is dropped
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class File {
public:
    static bool exists(const std::string& path);
    static bool directoryExists(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    static bool deleteFile(const std::string& path);
    static bool deleteDirectory(const std::string& path);
    // Renames, replacing an existing target.
    static bool move(const std::string& from, const std::string& to);
    static bool copy(const std::string& from, const std::string& to);

    static std::optional<std::string> readAllBytes(const std::string& path);
    // None also for an empty file.
    static std::optional<std::string> readAllBytesNonEmpty(const std::string& path);
    static std::optional<std::string> readAllText(const std::string& path);

    static bool writeAllBytes(const std::string& path, std::string_view bytes);
    static bool writeAllText(const std::string& path, std::string_view text) { return writeAllBytes(path, text); }
    static bool writeAllTextWithBom(const std::string& path, std::string_view text);
    static bool appendBytes(const std::string& path, std::string_view bytes);
    // -1 when the file does not exist.
    static std::int64_t length(const std::string& path);

    static std::optional<std::int64_t> readInt64(const std::string& path);
    static bool writeInt64(const std::string& path, std::int64_t value);

    static std::string_view stripBom(std::string_view text);
};

// A file opened for reading and writing at positions (e.g. a WAV header written last).
class FileStream {
public:
    enum class Mode { Read, Write, ReadWrite, Append };
    FileStream() = default;
    ~FileStream();
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Write creates or truncates; ReadWrite opens an existing file; Append creates or appends.
    static std::optional<FileStream> open(const std::string& path, Mode mode);
    bool seek(std::int64_t offset);
    std::int64_t position() const;
    std::int64_t length() const;
    // Bytes read (0 at the end); -1 on error.
    std::int64_t read(void* buffer, std::size_t count);
    bool write(const void* data, std::size_t count);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    bool flush();
    bool close();
    bool isOpen() const { return fd_ >= 0; }

private:
    explicit FileStream(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
