#pragma once
// Application state of the base library and its shared enumerations (stored and passed as 32-bit integers).
#include <cstdint>

namespace ravik {

class Global {
public:
    enum class RemoteStorage : int32_t {
        DATA = 0, RESOURCE = 1, ORIGIN = 2, ANY = 3, STORY = 4, USER = 5, TEMP = 6, IMG = 7, VIDEO_IMG = 8
    };
    enum class FileType : int32_t { DEFAULT = 0, COMBINE_FILE = 1, RELATION_FILE = 2 };
    // ONE is the highest.
    enum class Priority : int32_t { THREE = 0, TWO = 1, ONE = 2 };
    enum class Encrypt : int32_t { NONE = 0, ONE = 1 };

    // False until the initialisation step sets it; the assist thread runs only while it is true.
    static bool ApplicationPlaying();
    static void SetApplicationPlaying();
    static void SetApplicationQuit();
};

}  // namespace ravik
