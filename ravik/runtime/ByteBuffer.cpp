/*
 * Encodes and decodes little-endian values over one byte view, which covers either the caller's
 * array or the buffer's own vector. Integer and string writes end in WriteBytes, which makes room,
 * copies and advances the write index; reads end in ReadRaw, which checks the bounds before it
 * moves the read index. The two indexes are independent, and no type marks are stored, so values
 * must be read in the order and with the types they were written.
 */
#include "ravik/runtime/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ravik {

namespace {
// Smallest of 8, 16, 32, ... at least n, doubled (4 when n is below 3).
size_t grownLength(size_t n) {
    if (n < 3) return 4;
    // With n = 8 the loop does not run and the result is 16; with n = 9 p reaches 16 and the
    // result is 32.
    size_t p = 8;
    while (p < n) p *= 2;
    return 2 * p;
}

template <class T>
void putLittleEndian(uint8_t* out, T value) {
    // Shifting the unsigned form gives the two's complement bytes of a negative value: an int32 of
    // -2 is stored as FE FF FF FF.
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}
}  // namespace

ByteBuffer ByteBuffer::Allocate(std::span<uint8_t> array) {
    ByteBuffer b;
    b.buffer_ = array;
    return b;
}

ByteBuffer ByteBuffer::Allocate(std::vector<uint8_t> array) {
    ByteBuffer b;
    b.own_ = std::move(array);
    // Taken after the move, since before it own_ is empty and the view would cover nothing.
    b.buffer_ = b.own_;
    return b;
}

void ByteBuffer::EnsureCapacity(size_t current, size_t needed) {
    if (needed <= current) return;
    size_t length = grownLength(current);
    // A full 1024-byte array normally grows to 2048; if the write needs 3000 bytes, that is too
    // small and the size is worked out from 3000 instead, giving 8192.
    if (length < needed) length = grownLength(needed);
    std::vector<uint8_t> bigger(length);
    // The copy must come before own_ is replaced, because buffer_ may be a view of own_ itself.
    std::copy_n(buffer_.data(), current, bigger.data());
    own_ = std::move(bigger);
    buffer_ = own_;
}

ByteBuffer& ByteBuffer::WriteBytes(std::span<const uint8_t> source, int32_t start, int32_t end) {
    if (end - start < 1) return *this;
    if (start < 0 || static_cast<size_t>(end) > source.size()) throw std::out_of_range("byte buffer source range");
    size_t count = static_cast<size_t>(end - start);
    EnsureCapacity(buffer_.size(), static_cast<size_t>(writeIndex_) + count);
    std::memcpy(buffer_.data() + writeIndex_, source.data() + start, count);
    writeIndex_ += static_cast<int32_t>(count);
    return *this;
}

ByteBuffer& ByteBuffer::WriteByte(uint8_t value) {
    EnsureCapacity(buffer_.size(), static_cast<size_t>(writeIndex_) + 1);
    buffer_[static_cast<size_t>(writeIndex_++)] = value;
    return *this;
}

ByteBuffer& ByteBuffer::WriteUshort(uint16_t value) {
    uint8_t b[2];
    putLittleEndian(b, value);
    return WriteBytes(b);
}

ByteBuffer& ByteBuffer::WriteInt(int32_t value) {
    uint8_t b[4];
    putLittleEndian(b, value);
    return WriteBytes(b);
}

ByteBuffer& ByteBuffer::WriteUint(uint32_t value) {
    uint8_t b[4];
    putLittleEndian(b, value);
    return WriteBytes(b);
}

ByteBuffer& ByteBuffer::WriteString(std::string_view text) {
    WriteInt(static_cast<int32_t>(text.size()));
    return WriteBytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

ByteBuffer& ByteBuffer::WriteString(const std::optional<std::string>& text) {
    return text ? WriteString(std::string_view(*text)) : WriteInt(0);
}

void ByteBuffer::ReadRaw(uint8_t* out, int32_t count) {
    // Checked before the copy, so a failed read leaves readIndex_ where it was.
    if (count < 0 || static_cast<size_t>(readIndex_) + static_cast<size_t>(count) > buffer_.size())
        throw std::out_of_range("byte buffer read past the end");
    std::memcpy(out, buffer_.data() + readIndex_, static_cast<size_t>(count));
    readIndex_ += count;
}

uint8_t ByteBuffer::ReadByte() {
    uint8_t b;
    ReadRaw(&b, 1);
    return b;
}

uint32_t ByteBuffer::ReadUint() {
    uint8_t b[4];
    ReadRaw(b, 4);
    // The bytes 10 27 00 00 (hexadecimal) read back as 10000.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

int32_t ByteBuffer::ReadInt() { return static_cast<int32_t>(ReadUint()); }

std::optional<std::string> ByteBuffer::ReadString() {
    int32_t length = ReadInt();
    if (length < 1) return std::nullopt;
    if (static_cast<size_t>(readIndex_) + static_cast<size_t>(length) > buffer_.size())
        throw std::out_of_range("byte buffer read past the end");  // before allocating a damaged length
    std::string text(static_cast<size_t>(length), '\0');
    ReadRaw(reinterpret_cast<uint8_t*>(text.data()), length);
    return text;
}

void ByteBuffer::ReadBytes(std::span<uint8_t> target, int32_t start, int32_t count) {
    // The caller must make target long enough for start + count. If the source runs out partway,
    // the bytes already read stay in target and readIndex_ stays past them.
    for (int32_t i = 0; i < count; ++i) target[static_cast<size_t>(start + i)] = ReadByte();
}

}  // namespace ravik
