#pragma once
// The download requests the pool hands its transport, and the callbacks the transport reports through.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/NonBlockingWorkItem.h"

namespace ravik {

class DownloadItem : public NonBlockingWorkItem {
public:
    DownloadItem() : NonBlockingWorkItem(true) {}
    using EndDownloadFile = std::function<void(bool success, const std::string& url, int64_t platform,
                                               const std::string& name, const std::string& localPath,
                                               const std::string& md5, int32_t size, const Param& param)>;
    using EndDownloadData = std::function<void(const std::string& url, int64_t platform, const std::string& name,
                                               MaybeBytes data, const Param& param)>;
    using DownloadProgress = std::function<void(int32_t, int32_t, int32_t, const Param& param)>;
    using DownloadError = std::function<void(int64_t platform, const std::string& name, const std::string& error,
                                             const Param& param)>;

    std::string url;            // base address the transport fetches from
    int64_t cacheInterval = 0;  // minutes, passed through
};

// Data held in memory (the remote check's descriptors).
class DownloadItem_Data_Ex : public DownloadItem {
public:
    int64_t platform = 0;
    std::string name;
    std::string extraText;
    int32_t extraValue = 0;
    EndDownloadData overCall;
    Param overParam;
    int32_t transportCount = 0;
};

// A file fetched into local storage: what both kinds of file request carry.
class FileDownloadItem : public DownloadItem {
public:
    int64_t platform = 0;
    std::string name;
    std::string localPath;  // where it is stored
    std::string directory;  // the storage directory that holds it
    bool unzip = false;
    DownloadProgress progress;
    Param progressParam;
    EndDownloadFile overCall;
    Param overParam;
    DownloadError error;
    Param errorParam;
    bool transportFlag = false;
    int16_t transportCount = 0;
};

// A file that the remote check found to need fetching.
class DownloadItem_File_Ex : public FileDownloadItem {
public:
    std::string destName;  // the file's name on the server
    std::string md5;       // expected
    int32_t size = 1;      // expected bytes; 1 when not known
};

// A file fetched straight into a directory, without a check; its localPath is directory + "/" +
// [platform "_"] + name.
class DirectlyDownloadItem_File_Ex : public FileDownloadItem {};

}  // namespace ravik
