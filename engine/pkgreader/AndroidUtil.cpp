#include "engine/pkgreader/AndroidUtil.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace engine {

namespace {

struct OpenAsset {
    std::FILE* file = nullptr;
    int64_t length = 0;
    std::mutex mutex;  // one reader at a time per handle
    ~OpenAsset() {
        if (file) std::fclose(file);
    }
};

struct Table {
    std::mutex mutex;
    std::string directory;
    std::string prefix;
    int64_t next = 1;
    std::map<int64_t, std::shared_ptr<OpenAsset>> open;
};

Table& table() {
    static Table t;
    return t;
}

std::shared_ptr<OpenAsset> find(int64_t handle) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.open.find(handle);
    return it == t.open.end() ? nullptr : it->second;
}

// The file below the package folder for a package path, or empty when the path leaves the folder.
std::filesystem::path resolve(std::string_view path, const std::string& directory, const std::string& prefix) {
    if (!prefix.empty() && path.substr(0, prefix.size()) == prefix) path.remove_prefix(prefix.size());
    std::filesystem::path relative = std::filesystem::path(path).relative_path().lexically_normal();
    if (relative.empty()) return {};
    auto first = *relative.begin();
    if (first == "..") return {};
    return std::filesystem::path(directory) / relative;
}

}  // namespace

void AndroidUtil::setPackage(std::string directory, std::string prefix) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    t.directory = std::move(directory);
    t.prefix = std::move(prefix);
}

int AndroidUtil::openCount() {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    return static_cast<int>(t.open.size());
}

int64_t android_asset_open(const char* path, int32_t /*mode*/) {
    if (!path) return 0;
    auto& t = table();
    std::filesystem::path file;
    {
        std::lock_guard lock(t.mutex);
        if (t.directory.empty()) return 0;
        file = resolve(path, t.directory, t.prefix);
    }
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return 0;
    auto asset = std::make_shared<OpenAsset>();
    asset->file = std::fopen(file.c_str(), "rb");
    if (!asset->file) return 0;
    auto size = std::filesystem::file_size(file, ec);
    asset->length = ec ? 0 : static_cast<int64_t>(size);
    std::lock_guard lock(t.mutex);
    int64_t handle = t.next++;
    t.open.emplace(handle, std::move(asset));
    return handle;
}

int32_t android_asset_read(int64_t handle, uint8_t* buf, int32_t count) {
    auto asset = find(handle);
    if (!asset || !buf || count <= 0) return -1;
    std::lock_guard lock(asset->mutex);
    size_t n = std::fread(buf, 1, static_cast<size_t>(count), asset->file);
    return static_cast<int32_t>(n);
}

void android_asset_seek(int64_t handle, int32_t offset, int32_t origin) {
    auto asset = find(handle);
    if (!asset) return;
    std::lock_guard lock(asset->mutex);
    std::fseek(asset->file, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
}

int32_t android_asset_length(int64_t handle) {
    auto asset = find(handle);
    return asset ? static_cast<int32_t>(asset->length) : 0;
}

void android_asset_close(int64_t handle) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    t.open.erase(handle);
}

}  // namespace engine
