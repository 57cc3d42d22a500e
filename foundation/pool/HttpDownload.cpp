/*
 * Derives and checks both names before touching the disk, then creates the folders, downloads and
 * moves; a step that ends the run logs its reason, and the temporary file is deleted if the
 * download or the move fails.
 */
#include "foundation/pool/HttpDownload.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/fs/File.h"
#include "engine/web/WebRequest.h"
#include "foundation/safeFileComponent.h"

namespace avm {

void HttpDownload::HttpDownloader(const DownLoaderEnum& d) {
    namespace fs = std::filesystem;
    // Query and fragment are cut before the name is taken: "a/b.zip?v=2" becomes "a/b.zip" and
    // then "b.zip".
    const std::string fileName = fs::path(d.url.substr(0, d.url.find_first_of("?#"))).filename().string();
    const fs::path folder(d.path);
    // A path ending in a separator has no file name of its own, so "data/res/" takes "res" from
    // its parent path.
    const std::string folderName = folder.has_filename() ? folder.filename().string() : folder.parent_path().filename().string();
    if (!safeFileComponent(fileName) || !safeFileComponent(folderName)) {
        engine::Log::info("错误==>>not a file name: " + d.url);
        return;
    }
    if (!engine::File::createDirectory(d.path)) {
        engine::Log::info("错误==>>cannot create " + d.path);
        return;
    }
    const fs::path tempDir = folder.parent_path() / "temp";
    engine::File::createDirectory(tempDir.string());
    const std::string temp = (tempDir / (folderName + ".temp")).string();
    engine::File::deleteFile(temp);
    const engine::WebResult result = engine::webDownloadToFile(d.url, temp);
    if (!result.succeeded()) {
        engine::File::deleteFile(temp);
        engine::Log::info("错误==>>" + result.error);
        return;
    }
    if (!engine::File::move(temp, (folder / fileName).string())) {
        engine::File::deleteFile(temp);
        engine::Log::info("错误==>>cannot move " + temp);
        return;
    }
    engine::Log::info("下载完成");
}

}  // namespace avm
