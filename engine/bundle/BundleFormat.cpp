/*
 * Builds, opens and deliberately spoils bundle files. On the writing side, entries gather in
 * memory and are laid out in one buffer once the index size is known. On the reading side, a file
 * descriptor is opened, the header is checked, and then the index is parsed with a bounds-checked
 * cursor. Parsed entry offsets count from the bundle's first byte, so the bundle's own position in
 * the file must be added before passing them to BundleFile::read.
 */
#include "engine/bundle/BundleFormat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/fs/File.h"

namespace engine {
namespace {

constexpr size_t kHeaderSize = 4 + 4 + 4 + 8;
// Bounds the entry count a header may claim, which in turn bounds the first index read.
constexpr std::uint32_t kMaxEntries = 1u << 20;

// Table for the reflected CRC-32, which takes the low bit first and so shifts right. Entry i is
// the effect of eight one-bit steps on the byte i. It is built once, on first use.
const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Little-endian cursor over bytes; every read is bounds-checked.
struct Reader {
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
    // Once false it stays false. Later reads may still return values, so callers must test it
    // before they trust any result.
    bool ok = true;
    template <class T>
    T number() {
        T value = 0;
        if (at + sizeof(T) > bytes.size()) {
            ok = false;
            return 0;
        }
        // The first byte is the lowest: 34 12 (hex) read as a u16 gives 0x34 | 0x12 << 8 = 0x1234.
        // The outer cast narrows the result again after integer promotion of small types.
        for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(bytes[at + i]) << (8 * i));
        at += sizeof(T);
        return value;
    }
    std::string text() {
        auto n = number<std::uint16_t>();
        // ok is tested first because a failed length read returns 0, which would otherwise pass
        // for an empty text.
        if (!ok || at + n > bytes.size()) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes.data() + at), n);
        at += n;
        return s;
    }
};

template <class T>
void put(std::vector<std::uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, const std::string& s) {
    put<std::uint16_t>(out, static_cast<std::uint16_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

// To checksum data in pieces, pass the previous result as crc. The first inversion undoes the
// final one of the earlier call, so the outcome equals one pass over the joined bytes. An empty
// span returns crc unchanged.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const auto& table = crcTable();
    crc = ~crc;
    for (auto b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::optional<BundleFile> BundleFile::open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    // Opening a directory for reading can succeed, so the type is checked too; st_size is a usable
    // length only for a regular file. The descriptor has no owner yet and must be closed by hand
    // on this path.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return BundleFile(fd, static_cast<std::uint64_t>(st.st_size));
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs to
// the new object.
BundleFile::BundleFile(BundleFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

BundleFile& BundleFile::operator=(BundleFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed before it is overwritten, or it would leak.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

BundleFile::~BundleFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::vector<std::uint8_t>> BundleFile::read(std::uint64_t offset, std::uint64_t length) const {
    // Written as a subtraction because offset + length could wrap around. With size 100 and offset
    // 90, a length of 10 passes and 11 fails.
    if (offset > size_ || length > size_ - offset) return std::nullopt;
    std::vector<std::uint8_t> out(static_cast<size_t>(length));
    size_t done = 0;
    while (done < out.size()) {
        // pread may deliver fewer bytes than asked, hence the loop. It leaves the file position
        // alone, so reads do not disturb each other. A result of 0 means the file has shrunk since
        // it was opened, and counts as failure.
        ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n <= 0) return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return out;
}

namespace {
std::optional<BundleIndex> parseEntries(std::span<const std::uint8_t> bytes, std::uint32_t count,
                                        std::uint64_t totalLength, std::string& error);
}  // namespace

// The checks build on each other: the offset must be inside the file before the subtractions from
// size(), and the header must be whole before its fields are read. error should come in empty,
// because the retry below uses an empty error as its signal.
std::optional<BundleIndex> readBundleIndex(const BundleFile& file, std::uint64_t offset, std::uint32_t crc,
                                           std::string& error) {
    if (offset >= file.size()) {
        error = "the offset lies beyond the end of the file";
        return std::nullopt;
    }
    // Asks for no more than the file still holds, so a short tail arrives as a short header and
    // gets its own message.
    auto header = file.read(offset, std::min<std::uint64_t>(kHeaderSize, file.size() - offset));
    if (!header || header->size() < kHeaderSize) {
        error = "the file is too short for a bundle";
        return std::nullopt;
    }
    if (std::memcmp(header->data(), kBundleMagic, 4) != 0) {
        error = "not a bundle (bad magic)";
        return std::nullopt;
    }
    // Starts behind the four magic bytes.
    Reader h{*header, 4};
    const auto version = h.number<std::uint32_t>();
    const auto count = h.number<std::uint32_t>();
    const auto total = h.number<std::uint64_t>();
    if (version != kBundleVersion) {
        error = "unsupported bundle version " + std::to_string(version);
        return std::nullopt;
    }
    if (count > kMaxEntries || total < kHeaderSize) {
        error = "damaged bundle header";
        return std::nullopt;
    }
    if (total > file.size() - offset) {
        error = "the bundle is truncated";
        return std::nullopt;
    }
    // Opening reads the index only (a guess at its size first), and the whole bundle only to check its CRC.
    const std::uint64_t guess = std::min<std::uint64_t>(total, kHeaderSize + std::uint64_t{count} * 96 + 4096);
    // With a CRC the whole bundle is read at once. Without one the guess comes first: 10 entries
    // give 20 + 960 + 4096 = 5076 bytes, or total if that is smaller. Long names can outgrow the
    // guess, and then the second round reads everything.
    for (std::uint64_t want : {crc != 0 ? total : guess, total}) {
        auto bytes = file.read(offset, want);
        if (!bytes) {
            error = "the bundle cannot be read";
            return std::nullopt;
        }
        if (crc != 0 && crc32(*bytes) != crc) {
            error = "CRC mismatch";
            return std::nullopt;
        }
        if (auto parsed = parseEntries(*bytes, count, total, error)) return parsed;
        // An error text means a wrong entry, which more bytes would not cure. Without one the
        // index was cut off, and a retry helps only if the bundle was not already read in full.
        if (!error.empty() || want == total) break;
    }
    if (error.empty()) error = "the bundle index is truncated";
    return std::nullopt;
}

namespace {

// The entries that follow the header in `bytes`; none with an empty error when `bytes` ends inside the index,
// none with an error when an entry is wrong.
std::optional<BundleIndex> parseEntries(std::span<const std::uint8_t> bytes, std::uint32_t count,
                                        std::uint64_t totalLength, std::string& error) {
    BundleIndex index;
    index.totalLength = totalLength;
    Reader r{bytes, kHeaderSize};
    for (std::uint32_t i = 0; i < count && r.ok; ++i) {
        BundleEntry e;
        e.name = r.text();
        e.kind = r.text();
        e.offset = r.number<std::uint64_t>();
        e.length = r.number<std::uint64_t>();
        // r.ok comes first because a cut-off entry holds zeros, which would be reported as a bad
        // payload instead of a request for more bytes. The payload must start after its own index
        // entry, and the last test cannot wrap since offset is at most totalLength by then.
        if (r.ok && (e.offset < r.at || e.offset > totalLength || e.length > totalLength - e.offset)) {
            error = "the payload of '" + e.name + "' lies outside the bundle";
            return std::nullopt;
        }
        index.entries.push_back(std::move(e));
    }
    if (!r.ok) return std::nullopt;
    return index;
}

}  // namespace

void BundleWriter::add(std::string name, std::string kind, std::vector<std::uint8_t> payload) {
    entries_.push_back({std::move(name), std::move(kind), std::move(payload)});
}

void BundleWriter::add(std::string name, std::string kind, std::string_view payload) {
    add(std::move(name), std::move(kind), std::vector<std::uint8_t>(payload.begin(), payload.end()));
}

std::pair<std::string, std::string> BundleWriter::kindOfFile(const std::filesystem::path& file) {
    const std::string base = file.filename().string();
    static const std::pair<const char*, const char*> suffixes[] = {
        {".tree.json", "GameObject"},   {".clip.json", "AnimationClip"}, {".controller.json", "AnimatorController"},
        {".mat.json", "Material"},      {".profile.json", "PostProcessProfile"},
        {".png", "Texture2D"},          {".wav", "AudioClip"},           {".shader", "Shader"},
        {".glb", "Mesh"},
    };
    // The first matching suffix wins. "door.clip.json" becomes (door, AnimationClip), while
    // "notes.json" matches none and becomes (notes, TextAsset). A file named just ".png" would
    // leave an empty name, so it also falls through to TextAsset.
    for (const auto& [suffix, kind] : suffixes) {
        std::string_view s(suffix);
        if (base.size() > s.size() && std::string_view(base).ends_with(s))
            return {base.substr(0, base.size() - s.size()), kind};
    }
    return {file.stem().string(), "TextAsset"};
}

// Files are opened only after the whole listing has succeeded. When one cannot be opened, the
// entries added before it stay in the writer.
bool BundleWriter::addFolder(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    // Directory iteration has no fixed order.
    std::sort(files.begin(), files.end());  // the same folder always gives the same bundle
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            error = "cannot read " + f.string();
            return false;
        }
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto [name, kind] = kindOfFile(f);
        add(std::move(name), std::move(kind), std::move(bytes));
    }
    return true;
}

// The index size is needed up front because each entry states where its payload starts. One entry
// "a" of kind "TextAsset" with 5 payload bytes takes 2 + 1 + 2 + 9 + 8 + 8 = 30 index bytes, so
// its payload starts at 20 + 30 = 50 and the total is 55.
std::vector<std::uint8_t> BundleWriter::bytes() const {
    std::uint64_t indexSize = 0;
    // This sum must match what the loop below writes per entry, or every payload offset would be
    // off.
    for (const auto& e : entries_) indexSize += 2 + e.name.size() + 2 + e.kind.size() + 8 + 8;
    std::uint64_t total = kHeaderSize + indexSize;
    for (const auto& e : entries_) total += e.payload.size();

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<size_t>(total));
    for (char c : kBundleMagic) out.push_back(static_cast<std::uint8_t>(c));
    put<std::uint32_t>(out, kBundleVersion);
    put<std::uint32_t>(out, static_cast<std::uint32_t>(entries_.size()));
    put<std::uint64_t>(out, total);
    std::uint64_t offset = kHeaderSize + indexSize;
    for (const auto& e : entries_) {
        putText(out, e.name);
        putText(out, e.kind);
        put<std::uint64_t>(out, offset);
        put<std::uint64_t>(out, e.payload.size());
        offset += e.payload.size();
    }
    // Same order as the index loop, since the offsets were summed in that order.
    for (const auto& e : entries_) out.insert(out.end(), e.payload.begin(), e.payload.end());
    return out;
}

bool BundleWriter::write(const std::filesystem::path& path) const {
    const auto data = bytes();
    return File::writeAllBytes(path.string(), {reinterpret_cast<const char*>(data.data()), data.size()});
}

// Works on its own copy of the bytes. Input shorter than a header comes back unchanged.
std::vector<std::uint8_t> damageBundle(std::vector<std::uint8_t> b, BundleDamage damage) {
    if (b.size() < kHeaderSize) return b;
    switch (damage) {
        case BundleDamage::BadMagic: b[0] = 'X'; break;
        case BundleDamage::BadVersion: b[4] = 99; break;
        case BundleDamage::TruncatedIndex: b.resize(kHeaderSize + 3); break;
        // The header still states the old total, so readBundleIndex finds the bundle longer than
        // the file.
        case BundleDamage::TruncatedPayload: b.resize(b.size() - 1); break;
        case BundleDamage::PayloadOutOfBounds: {
            // The first entry's payload length, after its two texts, made huge.
            Reader r{b, kHeaderSize};
            r.text();
            r.text();
            r.number<std::uint64_t>();
            // The cursor stands on the length field, whose eighth byte is the highest. Setting it
            // to 0x7F makes the length far larger than any total the bundle could have.
            if (r.ok && r.at + 8 <= b.size()) b[r.at + 7] = 0x7F;
            break;
        }
        // When the last entry has a payload, the index still parses and only the CRC check
        // notices.
        case BundleDamage::FlippedPayloadByte: b.back() ^= 0xFF; break;
    }
    return b;
}

}  // namespace engine
