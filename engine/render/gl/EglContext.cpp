/*
 * Brings up an OpenGL ES 3 context that needs no window and hands the same one to each caller.
 * create tries the surfaceless display first, then the default one, and throws a Failure when a
 * step it can't do without fails; its own catch turns that into one log line and a null result.
 * The destructor undoes whatever part was reached.
 */
#include "engine/render/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

const char* eglErrorName(EGLint e) {
    switch (e) {
        case EGL_SUCCESS: return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
        default: return "EGL error";
    }
}

struct Failure {
    std::string call;
};

}  // namespace

// The static runs create once, on the first call; a null result is kept too, so a failure is not
// tried again.
EglContext* EglContext::get() {
    static std::unique_ptr<EglContext> context = create();
    return context.get();
}

std::unique_ptr<EglContext> EglContext::create() {
    std::unique_ptr<EglContext> c(new EglContext());
    try {
        EGLDisplay display = EGL_NO_DISPLAY;
        // Asked without a display, EGL lists its client extensions, or gives null where it can't;
        // hence the test of the pointer before the search.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (extensions && std::string(extensions).find("EGL_MESA_platform_surfaceless") != std::string::npos && getPlatformDisplay) {
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A surfaceless display that won't initialise is dropped here, so the default display
            // gets its turn.
            if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr)) display = EGL_NO_DISPLAY;
            c->surfaceless_ = display != EGL_NO_DISPLAY;
        }
        if (display == EGL_NO_DISPLAY) {
            display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (display == EGL_NO_DISPLAY) throw Failure{"eglGetDisplay"};
            if (!eglInitialize(display, nullptr, nullptr)) throw Failure{"eglInitialize"};
        }
        // Set only once the display is initialised: the destructor takes a null display as nothing
        // to release.
        c->display_ = display;
        if (!eglBindAPI(EGL_OPENGL_ES_API)) throw Failure{"eglBindAPI"};
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                           c->surfaceless_ ? 0 : EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                           EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // The call can succeed with no match, so the count is tested too; the log then names
        // EGL_SUCCESS as the error.
        if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) throw Failure{"eglChooseConfig"};
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        c->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (c->context_ == EGL_NO_CONTEXT) throw Failure{"eglCreateContext"};
        if (!c->surfaceless_) {
            // One pixel is enough: the surface only lets the context become current, and pictures
            // are drawn into a framebuffer object.
            const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            c->surface_ = eglCreatePbufferSurface(display, config, pbuffer);
            if (c->surface_ == EGL_NO_SURFACE) throw Failure{"eglCreatePbufferSurface"};
        }
        if (!eglMakeCurrent(display, c->surface_, c->surface_, c->context_)) throw Failure{"eglMakeCurrent"};
        Log::info(std::string("Renderer: OpenGL ES 3 on a ") + c->platform() + " EGL display");
        return c;
    } catch (const Failure& f) {
        // c is declared outside the try, so its destructor has not yet run and eglGetError still
        // tells of the failed call.
        Log::warning("Renderer: no EGL display (" + f.call + ": " + eglErrorName(eglGetError()) +
                     "); cameras give flat pictures");
        return nullptr;  // the destructor releases what was made
    }
}

EglContext::~EglContext() {
    if (!display_) return;
    // Unbound first, because EGL puts off destroying a context or surface that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    // The display is not terminated: that would unload the driver before the process ends, and what it keeps
    // for the process's life would then show to the leak checker as coming from no library at all.
    eglReleaseThread();
}

}  // namespace engine
