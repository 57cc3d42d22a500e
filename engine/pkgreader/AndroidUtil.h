#pragma once
// Stand-in for the platform's native reader of files inside the application package. The package is a folder:
// a path given to android_asset_open has the package prefix (for example "jar:file:///app.apk!/assets/") removed
// and the rest is looked up below the folder. Paths that climb out of the folder ("..") are refused.
// Handles are small positive integers; 0 means the file could not be opened. A closed or unknown handle fails.
#include <cstdint>
#include <string>

namespace engine {

class AndroidUtil {
public:
    // Where the package's files lie, and the prefix its paths carry. Replaces any earlier setting; open handles
    // stay valid.
    static void setPackage(std::string directory, std::string prefix);
    static int openCount();  // handles not yet closed (tests check that readers close what they open)
};

int64_t android_asset_open(const char* path, int32_t mode);
// The bytes read into buf (at most count); 0 or less is a failure.
int32_t android_asset_read(int64_t handle, uint8_t* buf, int32_t count);
// Moves to the offset from the start (origin 0 is the only one used).
void android_asset_seek(int64_t handle, int32_t offset, int32_t origin);
int32_t android_asset_length(int64_t handle);
void android_asset_close(int64_t handle);

}  // namespace engine
