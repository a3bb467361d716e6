// EGL context creation; see egl_context.h.
#include "platform/render/gl/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "platform/core/log.h"
#include "platform/render/gl/gl.h"

namespace plat {

namespace {

// Makes a windowless OpenGL ES 3 context by trying two EGL displays in turn, collecting a reason
// for each failure until one works. Create opens and initialises the display, picks a config,
// makes the context and, where the display cannot do without a surface, a small pbuffer. The
// context is returned already current on the calling thread, and its destructor frees what was
// made on the display but leaves the display initialised.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    // A hit counts only as a whole word. A name that is merely the start of a longer one is
    // followed by '_' instead of a space or the end, so the search goes on behind it.
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay OpenDisplay(bool surfaceless) {
    if (surfaceless) {
        // Client extensions are asked for without a display. The query may yield null where EGL
        // does not support it, which HasExtension takes as an empty list.
        const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return EGL_NO_DISPLAY;
        return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// EGL displays are one per process and stay initialised until the process ends: terminating
// one would pull it from under any other context of ours, and unloads the Mesa driver, whose
// last few allocations the leak checker then reports without names. eglInitialize on an
// initialised display is harmless, so making contexts again costs nothing.

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string* error) {
    std::string why;
    // Every failure below adds to `why` and moves on to the next display, so the error text lists
    // the reasons of both attempts.
    for (bool surfaceless : {true, false}) {
        EGLDisplay display = OpenDisplay(surfaceless);
        if (display == EGL_NO_DISPLAY) {
            why += surfaceless ? "no surfaceless platform; " : "no default display; ";
            continue;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) {
            why += surfaceless ? "surfaceless eglInitialize failed; " : "eglInitialize failed; ";
            continue;
        }
        const bool noSurface =
            HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
        // EGL_SURFACE_TYPE is given even when no surface is needed, because leaving it out would
        // ask for window support. A mask of 0 accepts configs of every surface type.
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, noSurface ? 0 : EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig can succeed with no match, so the count is checked as well.
        if (!eglBindAPI(EGL_OPENGL_ES_API) ||
            !eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
            why += "no ES 3 config; ";
            continue;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                         EGL_NONE};
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
        if (context == EGL_NO_CONTEXT) {
            why += "eglCreateContext failed; ";
            continue;
        }
        EGLSurface surface = EGL_NO_SURFACE;
        if (!noSurface) {
            const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
            surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
            if (surface == EGL_NO_SURFACE) {
                why += "no pbuffer; ";
                // No EglContext owns the context yet, so it has to be destroyed by hand here.
                eglDestroyContext(display, context);
                continue;
            }
        }
        // From here on `out` owns the context and surface, and its destructor cleans up on
        // failure.
        std::unique_ptr<EglContext> out(new EglContext());
        out->display_ = display;
        out->context_ = context;
        out->surface_ = surface;
        out->kind_ = noSurface ? "surfaceless" : "pbuffer";
        if (!out->MakeCurrent()) {
            why += "eglMakeCurrent failed; ";
            continue;  // the destructor releases the context
        }
        // glGetString needs a current context, so this has to follow MakeCurrent.
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        out->renderer_ = renderer ? renderer : "?";
        LogInfo("EGL: OpenGL ES context (" + out->kind_ + ", " + out->renderer_ + ")");
        return out;
    }
    if (error) *error = why;
    return nullptr;
}

bool EglContext::MakeCurrent() {
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

void EglContext::Release() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Unbinds first, since EGL puts off destroying a context or surface while it is current.
EglContext::~EglContext() {
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
}

}  // namespace plat
