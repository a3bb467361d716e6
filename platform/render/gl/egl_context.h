#pragma once
// An OpenGL ES 3 context with no window, through EGL: Mesa's surfaceless platform first (works
// with no display at all), then the default display with a small pbuffer. The renderer draws
// into its own framebuffer, so the context needs no surface of its own size.
#include <memory>
#include <string>

namespace plat {

class EglContext {
public:
    // nullptr and a reason in `error` when no EGL device gives an ES 3 context.
    static std::unique_ptr<EglContext> Create(std::string* error = nullptr);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Binds the context to the calling thread; Release lets it go there, so that another
    // thread may bind it (a context is current in one thread at a time).
    bool MakeCurrent();
    void Release();
    // "surfaceless" or "pbuffer".
    const std::string& kind() const { return kind_; }
    // GL_RENDERER of the context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& rendererName() const { return renderer_; }

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string kind_;
    std::string renderer_;
};

}  // namespace plat
