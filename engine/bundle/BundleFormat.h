#pragma once
// The asset bundle file, all integers little-endian, all offsets relative to the bundle's first byte (so a
// bundle can sit inside a larger pack file):
//
//   "HLBD"  u32 version (1)  u32 entry count  u64 total length (header, index and payloads)
//   entry:  u16 name length, name (UTF-8), u16 kind length, kind, u64 payload offset, u64 payload length
//   payloads
//
// The kind is an asset kind name ("GameObject", "Texture2D", "TextAsset", "AudioClip", "Shader", ...); it says
// how the payload reads: node-tree JSON for templates and other JSON-described assets, PNG for textures, WAV for
// audio, raw bytes for text assets, the shader's name for shaders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

inline constexpr char kBundleMagic[4] = {'H', 'L', 'B', 'D'};
inline constexpr std::uint32_t kBundleVersion = 1;

struct BundleEntry {
    std::string name;
    std::string kind;
    std::uint64_t offset = 0;  // from the bundle's first byte
    std::uint64_t length = 0;
};

struct BundleIndex {
    std::uint64_t totalLength = 0;
    std::vector<BundleEntry> entries;
};

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// A read-only file for random access; closed with the object.
class BundleFile {
public:
    static std::optional<BundleFile> open(const std::filesystem::path& path);
    BundleFile(BundleFile&& other) noexcept;
    BundleFile& operator=(BundleFile&& other) noexcept;
    ~BundleFile();

    std::uint64_t size() const { return size_; }
    // Exactly `length` bytes at `offset`, or none.
    std::optional<std::vector<std::uint8_t>> read(std::uint64_t offset, std::uint64_t length) const;

private:
    BundleFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Reads and checks the index of the bundle at `offset`: magic, version, bounds of every payload, and the
// CRC-32 of the whole bundle when `crc` is not 0. Fills `error` and returns none when anything is wrong.
std::optional<BundleIndex> readBundleIndex(const BundleFile& file, std::uint64_t offset, std::uint32_t crc,
                                           std::string& error);

// Builds bundle files: for the packing tool and test fixtures.
class BundleWriter {
public:
    void add(std::string name, std::string kind, std::vector<std::uint8_t> payload);
    void add(std::string name, std::string kind, std::string_view payload);
    // Adds every file below the folder, named and typed by its file name (see kindOfFile). False and
    // `error` for a file it cannot read.
    bool addFolder(const std::filesystem::path& folder, std::string& error);
    std::vector<std::uint8_t> bytes() const;
    // Writes under a temporary name and renames, so a reader never sees half a bundle.
    bool write(const std::filesystem::path& path) const;
    size_t size() const { return entries_.size(); }

    // Asset name and kind for a file: "a.tree.json" → (a, GameObject), "a.png" → (a, Texture2D),
    // "a.wav" → (a, AudioClip), "a.shader" → (a, Shader; the file holds the shader's name),
    // "a.clip.json" → AnimationClip, "a.controller.json" → AnimatorController, "a.mat.json" → Material,
    // "a.profile.json" → PostProcessProfile, anything else → (name without its last extension, TextAsset).
    static std::pair<std::string, std::string> kindOfFile(const std::filesystem::path& file);

private:
    struct Pending {
        std::string name;
        std::string kind;
        std::vector<std::uint8_t> payload;
    };
    std::vector<Pending> entries_;
};

// Ways to spoil a bundle for failure tests.
enum class BundleDamage { BadMagic, BadVersion, TruncatedIndex, TruncatedPayload, PayloadOutOfBounds, FlippedPayloadByte };
std::vector<std::uint8_t> damageBundle(std::vector<std::uint8_t> bundle, BundleDamage damage);

}  // namespace engine
