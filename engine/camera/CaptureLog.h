#pragma once
// Per engine: every picture a camera rendered, with the camera's pose and the objects drawn, for tests.
#include <string>
#include <vector>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"

namespace engine {

class Engine;

struct CaptureEntry {
    std::string camera;
    Vector3 position;
    Quaternion rotation;
    int width = 0;
    int height = 0;
    bool offscreen = false;            // into a render texture
    std::vector<std::string> objects;  // drawn objects, far to near
};

class CaptureLog {
public:
    explicit CaptureLog(Engine&) {}
    const std::vector<CaptureEntry>& entries() const { return entries_; }
    void add(CaptureEntry entry) { entries_.push_back(std::move(entry)); }
    void clear() { entries_.clear(); }

private:
    std::vector<CaptureEntry> entries_;
};

}  // namespace engine
