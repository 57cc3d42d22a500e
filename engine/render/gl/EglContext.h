#pragma once
// The one off-screen OpenGL ES 3 context of the process: a surfaceless EGL display (Mesa's surfaceless
// platform), else the default display with a 1×1 pbuffer. Made on first use from the main thread and kept
// current there; its context and surface are released at exit (the display stays for the process's end). Where no display or context can be made, the first call
// logs one line naming the failed EGL call and its error, and every call returns null, so cameras keep giving
// their flat pictures.
#include <memory>

namespace engine {

class EglContext {
public:
    // The context, current on this thread; null when this machine has none.
    static EglContext* get();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // "surfaceless" or "pbuffer".
    const char* platform() const { return surfaceless_ ? "surfaceless" : "pbuffer"; }

private:
    EglContext() = default;
    static std::unique_ptr<EglContext> create();

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    bool surfaceless_ = false;
};

}  // namespace engine
