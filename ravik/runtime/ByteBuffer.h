#pragma once
// Binary writer and reader of the library's stored files (version manifests, the storage index): little-endian
// integers and strings as an int32 UTF-8 byte length followed by the bytes (a null or empty text is length 0;
// a length below 1 reads back as null).
//
// Writing: Allocate over a (pooled) array, write, then store the first GetWriteLength() bytes of Data(). While the
// writes fit, they go into the caller's array; a write that does not fit moves the contents into a larger array
// owned by the buffer (Data() then points there). Reading: Allocate over a file's contents and read from byte 0.
// Reads are bounded by the array's length, not by the write position; a read past the end throws std::out_of_range.
// A buffer is used by one thread at a time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravik {

class ByteBuffer {
public:
    // Over the caller's array, without copying it; the array must outlive the buffer (or its growth).
    static ByteBuffer Allocate(std::span<uint8_t> array);
    // Over an array the buffer keeps (a file's contents).
    static ByteBuffer Allocate(std::vector<uint8_t> array);
    ByteBuffer(ByteBuffer&&) = default;  // a moved vector keeps its storage, so the view stays valid
    ByteBuffer& operator=(ByteBuffer&&) = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    int32_t GetWriteLength() const { return writeIndex_; }
    int32_t Capacity() const { return static_cast<int32_t>(buffer_.size()); }
    int32_t ReadIndex() const { return readIndex_; }
    // The current storage: the caller's array until a write grew the buffer.
    std::span<const uint8_t> Data() const { return buffer_; }
    std::span<const uint8_t> Written() const { return buffer_.first(static_cast<size_t>(writeIndex_)); }
    void Clear() { readIndex_ = 0; writeIndex_ = 0; }

    ByteBuffer& WriteByte(uint8_t value);
    ByteBuffer& WriteUshort(uint16_t value);
    ByteBuffer& WriteInt(int32_t value);
    ByteBuffer& WriteUint(uint32_t value);
    ByteBuffer& WriteString(std::string_view text);
    ByteBuffer& WriteString(const std::string& text) { return WriteString(std::string_view(text)); }
    ByteBuffer& WriteString(const char* text) { return text ? WriteString(std::string_view(text)) : WriteInt(0); }
    ByteBuffer& WriteString(const std::optional<std::string>& text);
    // source[start .. end); nothing when end - start < 1.
    ByteBuffer& WriteBytes(std::span<const uint8_t> source, int32_t start, int32_t end);
    ByteBuffer& WriteBytes(std::span<const uint8_t> source, int32_t count) { return WriteBytes(source, 0, count); }
    ByteBuffer& WriteBytes(std::span<const uint8_t> source) {
        return WriteBytes(source, 0, static_cast<int32_t>(source.size()));
    }

    uint8_t ReadByte();
    int32_t ReadInt();
    uint32_t ReadUint();
    std::optional<std::string> ReadString();
    // Fills target[start .. start + count) one byte at a time; nothing when count < 1.
    void ReadBytes(std::span<uint8_t> target, int32_t start, int32_t count);

private:
    ByteBuffer() = default;
    void EnsureCapacity(size_t current, size_t needed);
    void ReadRaw(uint8_t* out, int32_t count);

    std::span<uint8_t> buffer_;
    std::vector<uint8_t> own_;
    int32_t readIndex_ = 0;
    int32_t writeIndex_ = 0;
};

}  // namespace ravik
