#pragma once
// The library's single entry for fetching remote files and data. Requests for the same key (kind, platform,
// name) are merged: only the first becomes a work item for the transport; the others wait on it and are all
// called, in request order, when the transport reports the item's end.
#include <cstdint>
#include <string>

#include "ravik/download/DownloadItem.h"

namespace ravik {

class DownloadPool {
public:
    using EndDownloadFile = DownloadItem::EndDownloadFile;
    using EndDownloadData = DownloadItem::EndDownloadData;
    using DownloadProgress = DownloadItem::DownloadProgress;
    using DownloadError = DownloadItem::DownloadError;

    static void Add_File_Ex(const std::string& url, int64_t platform, const std::string& name,
                            const std::string& destName, const std::string& localPath, const std::string& directory,
                            const std::string& md5, int32_t size, bool unzip, DownloadProgress progress,
                            Param progressParam, EndDownloadFile endCall, Param endParam, DownloadError error,
                            Param errorParam, Global::Priority priority, int64_t cacheInterval);
    static void Add_File_Directly_Ex(const std::string& url, int64_t platform, const std::string& name,
                                     const std::string& directory, bool unzip, DownloadProgress progress,
                                     Param progressParam, EndDownloadFile endCall, Param endParam,
                                     DownloadError error, Param errorParam, Global::Priority priority,
                                     int64_t cacheInterval);
    static void Add_Data_Ex(const std::string& url, int64_t platform, const std::string& name,
                            const std::string& extraText, int32_t extraValue, EndDownloadData endCall,
                            Param endParam, Global::Priority priority, int64_t cacheInterval);

    // The pool's completions, which the items carry as their overCall.
    static void OnFileDownloaded(bool success, const std::string& url, int64_t platform, const std::string& name,
                                 const std::string& localPath, const std::string& md5, int32_t size,
                                 const Param& param);
    static void OnDataDownloaded(const std::string& url, int64_t platform, const std::string& name, MaybeBytes data,
                                 const Param& param);

    // Forgets every pending key (tests).
    static void Reset();

private:
    template <class FileItem>
    static void QueueFile(const std::shared_ptr<FileItem>& item);
};

}  // namespace ravik
