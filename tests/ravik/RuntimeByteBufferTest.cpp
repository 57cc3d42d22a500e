/*
 * Checks the byte layout, reading limits and growth of a buffer that wraps an array supplied by
 * the caller. Writes go into that array while they fit; a write that does not fit moves the buffer
 * to larger storage. Reads have their own index and run to the end of the array, whatever has been
 * written. Strings are a four-byte little-endian length followed by their bytes, and a length of
 * zero or less reads back as null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ravik/runtime/ByteBuffer.h"

using ravik::ByteBuffer;
using Bytes = std::vector<uint8_t>;

namespace {
Bytes written(const ByteBuffer& b) { return Bytes(b.Written().begin(), b.Written().end()); }
}  // namespace

TEST(RuntimeByteBuffer, EncodesLittleEndianValuesAndStrings) {
    struct Case {
        const char* name;
        void (*write)(ByteBuffer&);
        Bytes bytes;
    };
    const Case cases[] = {
        {"int -1", [](ByteBuffer& b) { b.WriteInt(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"ushort 1024", [](ByteBuffer& b) { b.WriteUshort(1024); }, {0x00, 0x04}},
        {"uint 3", [](ByteBuffer& b) { b.WriteUint(3); }, {0x03, 0x00, 0x00, 0x00}},
        {"null string", [](ByteBuffer& b) { b.WriteString(std::optional<std::string>{}); }, {0, 0, 0, 0}},
        {"empty string", [](ByteBuffer& b) { b.WriteString(""); }, {0, 0, 0, 0}},
        {"utf-8 string", [](ByteBuffer& b) { b.WriteString("a\xC3\xA9"); }, {3, 0, 0, 0, 'a', 0xC3, 0xA9}},
        {"chained", [](ByteBuffer& b) { b.WriteByte(1).WriteUshort(2).WriteInt(3); }, {1, 2, 0, 3, 0, 0, 0}},
        {"empty range", [](ByteBuffer& b) { Bytes s{1, 2}; b.WriteBytes(s, 1, 1).WriteBytes(s, 0); }, {}},
    };
    for (const auto& c : cases) {
        // 64 bytes hold any case in the table, so no write has to grow the buffer and the pointer
        // check below can expect the caller's own array.
        Bytes array(64);
        auto b = ByteBuffer::Allocate(std::span<uint8_t>(array));
        c.write(b);
        EXPECT_EQ(written(b), c.bytes) << c.name;
        EXPECT_EQ(b.Data().data(), array.data()) << c.name << ": fits, so the caller's array is used";
    }
}

TEST(RuntimeByteBuffer, ReadsBackAndNullForShortLengths) {
    // Three strings come first: length 3 with "abc", length 0, and FE FF FF FF, which is -2. They
    // take 7 + 4 + 4 = 15 bytes, leaving 7, 0, 0 and 0x80 at indexes 15 to 18.
    Bytes file{3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0x80};
    auto b = ByteBuffer::Allocate(file);
    EXPECT_EQ(b.ReadString(), "abc");
    EXPECT_EQ(b.ReadString(), std::nullopt);  // length 0
    EXPECT_EQ(b.ReadString(), std::nullopt);  // length -2: the four length bytes are consumed
    EXPECT_EQ(b.ReadIndex(), 15);
    EXPECT_EQ(b.ReadByte(), 7);
    EXPECT_THROW(b.ReadInt(), std::out_of_range);  // only three bytes left
    // The failed ReadInt consumed nothing, so the three remaining bytes can still be read singly.
    EXPECT_EQ(b.ReadIndex(), 16);
    Bytes target(3);
    // Stores two bytes from position 1 of the target. They are the zeros at 16 and 17, which
    // leaves 0x80 as the last byte.
    b.ReadBytes(target, 1, 2);
    EXPECT_EQ(target, (Bytes{0, 0, 0}));
    EXPECT_EQ(b.ReadByte(), 0x80);  // reads go to the array's end, past what was written
    EXPECT_THROW(b.ReadByte(), std::out_of_range);
}

TEST(RuntimeByteBuffer, HugeStringLengthFailsInsteadOfAllocating) {
    // The length reads as 2147483647 with one byte behind it. It has to be checked against what is
    // left before any memory is reserved for the text.
    Bytes file{0xFF, 0xFF, 0xFF, 0x7F, 'x'};
    auto b = ByteBuffer::Allocate(file);
    EXPECT_THROW(b.ReadString(), std::out_of_range);
}

TEST(RuntimeByteBuffer, GrowsByThePowerOfTwoRule) {
    struct Case {
        size_t initial;
        size_t writes;
        int32_t capacity;
    };
    // Capacity is compared after the last write. Starting at 4, the fifth byte leads straight to
    // 16, not 8; a buffer of 1 << 20 just doubles; and an empty array can still grow, to 4.
    const Case cases[] = {{4, 5, 16}, {1 << 20, (1 << 20) + 1, 1 << 21}, {0, 1, 4}, {2, 40, 64}, {8, 9, 16}};
    for (const auto& c : cases) {
        Bytes array(c.initial, 0xAB);
        auto b = ByteBuffer::Allocate(std::span<uint8_t>(array));
        for (size_t i = 0; i < c.writes; ++i) b.WriteByte(uint8_t(i));
        EXPECT_EQ(b.Capacity(), c.capacity) << c.initial << " + " << c.writes;
        EXPECT_EQ(b.GetWriteLength(), int32_t(c.writes));
        // The last byte written must survive the growth. Values wrap at 256, so the write at index
        // 1 << 20 stores 0.
        EXPECT_EQ(b.Written()[c.writes - 1], uint8_t(c.writes - 1));
    }
}

TEST(RuntimeByteBuffer, LargeWriteGrowsToFitTheNeededLength) {
    Bytes array(4);
    auto b = ByteBuffer::Allocate(std::span<uint8_t>(array));
    Bytes block(100, 7);
    b.WriteByte(1).WriteBytes(block);
    EXPECT_EQ(b.Capacity(), 256);  // 2 x 8 is too small for 101 bytes: 2 x 128
    EXPECT_EQ(b.Written()[0], 1);
    EXPECT_EQ(b.Written()[100], 7);
    EXPECT_EQ(array[0], 1);  // the first byte went into the caller's array before the growth
}

TEST(RuntimeByteBuffer, ClearRestartsAtTheFirstByte) {
    Bytes array(8);
    auto b = ByteBuffer::Allocate(std::span<uint8_t>(array));
    // Little-endian order leaves 4, 3, 2, 1 in the array. Clear only resets the position, so the 9
    // replaces the 4 and the other three stay.
    b.WriteInt(0x01020304);
    b.Clear();
    b.WriteByte(9);
    EXPECT_EQ(b.GetWriteLength(), 1);
    EXPECT_EQ(array, (Bytes{9, 3, 2, 1, 0, 0, 0, 0}));  // the rest is left as it was
}
