/*
 * Wraps std::filesystem and file streams so that file system errors come back as return values;
 * writeTextAtomic alone throws for them. The functions that create or remove something answer from
 * the state found on disk afterwards, not from the result of the call.
 */
#include "foundation/pool/PoolFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace avm::PoolFiles {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // a second look.
    return fs::is_directory(path, ec);
}

std::string_view stripBom(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return text;
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    if (std::string_view(text).starts_with(kBom)) text.erase(0, kBom.size());
    return text;
}

void writeTextAtomic(const std::string& path, std::string_view text, bool withBom) {
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (withBom) out.write(kBom.data(), static_cast<std::streamsize>(kBom.size()));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing brings a late write error, such as a full disk, into the stream state before
        // the old file is replaced.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw std::runtime_error("cannot write " + temp);
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw std::runtime_error("cannot rename " + temp + ": " + ec.message());
    }
}

bool moveReplace(const std::string& from, const std::string& to) {
    std::error_code ec;
    // A rename cannot cross file systems; it then fails and `from` stays where it is.
    fs::rename(from, to, ec);
    return !ec;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // A file that was missing from the start counts as success.
    return !fs::exists(path, ec);
}

}  // namespace avm::PoolFiles
