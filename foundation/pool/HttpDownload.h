#pragma once
// A blocking whole-file fetch into a folder, through a ".temp" file in a "temp" folder beside it. Nothing in the
// module calls it; failures are only logged.
#include <string>

namespace avm {

struct DownLoaderEnum {
    std::string url;
    std::string path;  // destination folder; the file keeps the address's last component as its name
};

class HttpDownload {
public:
    static void HttpDownloader(const DownLoaderEnum& down);
};

}  // namespace avm
