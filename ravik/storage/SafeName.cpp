#include "ravik/storage/SafeName.h"

namespace ravik {

bool IsSafeFileComponent(std::string_view text) {
    if (text.empty() || text.size() > 255 || text == "." || text == "..") return false;
    for (unsigned char c : text)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace ravik
