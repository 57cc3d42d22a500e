// bundle-pack: makes an asset bundle from a folder (each file an asset, named and typed by its file name) or
// from a JSON description {"entries": [{"name", "kind", "file" | "text"}]} whose files are relative to it.
// --damage MODE writes a spoiled bundle for failure tests.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/bundle/BundleFormat.h"
#include "engine/fs/File.h"

namespace {

// Returns 2 so that main can pass it on; a wrong call is thus told apart from failed work, which
// ends with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: bundle-pack INPUT OUTPUT [--damage bad-magic|bad-version|truncated-index|truncated-payload|"
                 "out-of-bounds|flipped-byte]\n"
                 "  INPUT  a folder, or a .json description {\"entries\":[{\"name\",\"kind\",\"file\"|\"text\"}]}\n");
    return 2;
}

// Entries are added in their listed order. On failure, error is set and the entries before the bad
// one stay in the writer, so the caller must not go on to write the bundle.
bool fromDescription(const std::filesystem::path& description, engine::BundleWriter& writer, std::string& error) {
    std::ifstream in(description);
    // With exceptions off, a description that is missing or is not JSON gives a discarded value
    // and ends in the same message as one without entries.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("entries") || !json["entries"].is_array()) {
        error = "the description is not {\"entries\": [...]}";
        return false;
    }
    for (const auto& e : json["entries"]) {
        if (!e.contains("name") || !e.contains("kind")) {
            error = "an entry lacks its name or kind";
            return false;
        }
        // Text wins when an entry has both text and file; the file is then not opened.
        if (e.contains("text")) {
            writer.add(e["name"].get<std::string>(), e["kind"].get<std::string>(), e["text"].get<std::string>());
            continue;
        }
        // Paths count from the description's folder, not the working directory. An absolute path
        // replaces that folder.
        const auto file = description.parent_path() / e.value("file", std::string());
        std::ifstream data(file, std::ios::binary);
        if (!data) {
            error = "cannot read " + file.string();
            return false;
        }
        writer.add(e["name"].get<std::string>(), e["kind"].get<std::string>(),
                   std::vector<std::uint8_t>(std::istreambuf_iterator<char>(data), {}));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The two damage arguments come together or not at all, so four values in argv are refused.
    if (argc != 3 && argc != 5) return usage();
    const std::filesystem::path input = argv[1], output = argv[2];
    std::optional<engine::BundleDamage> damage;
    if (argc == 5) {
        static const std::map<std::string, engine::BundleDamage> modes = {
            {"bad-magic", engine::BundleDamage::BadMagic},
            {"bad-version", engine::BundleDamage::BadVersion},
            {"truncated-index", engine::BundleDamage::TruncatedIndex},
            {"truncated-payload", engine::BundleDamage::TruncatedPayload},
            {"out-of-bounds", engine::BundleDamage::PayloadOutOfBounds},
            {"flipped-byte", engine::BundleDamage::FlippedPayloadByte},
        };
        auto mode = modes.find(argv[4]);
        // The map is searched before the option's name is checked; either mismatch leads to the
        // usage text.
        if (std::string(argv[3]) != "--damage" || mode == modes.end()) return usage();
        damage = mode->second;
    }

    engine::BundleWriter writer;
    std::string error;
    const bool ok = std::filesystem::is_directory(input) ? writer.addFolder(input, error)
                                                         : fromDescription(input, writer, error);
    if (!ok) {
        std::fprintf(stderr, "bundle-pack: %s\n", error.c_str());
        return 1;
    }
    auto bytes = writer.bytes();
    // The damage is done to the finished bytes, so the writer needs no failure modes. The closing
    // line reports the writer's asset count but the size after the damage.
    if (damage) bytes = engine::damageBundle(std::move(bytes), *damage);
    if (!engine::File::writeAllBytes(output.string(), {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        std::fprintf(stderr, "bundle-pack: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s: %zu assets, %zu bytes\n", output.c_str(), writer.size(), bytes.size());
    return 0;
}
