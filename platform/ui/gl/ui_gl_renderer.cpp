/*
 * Draws the interface's triangles with one GL program, one vertex layout and a cache of GL
 * textures. Create builds the fixed objects; Draw then sets its blend and depth state, streams the
 * list's vertices and indices, and issues the batches in list order, so later ones cover earlier
 * ones. A batch's texture is looked up by id and uploaded again when its versions differ from the
 * cached ones. Creation, drawing and destruction need the GL context current.
 */
#include "platform/ui/gl/ui_gl_renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace plat {

namespace {

// Maps screen pixels to clip space with the origin at the lower left: on an 800 x 600 screen (0,
// 0) becomes (-1, -1) and (400, 300) becomes (0, 0).
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        LogError(std::string("UiGlRenderer: shader does not compile: ") + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<UiGlRenderer> UiGlRenderer::Create() {
    std::unique_ptr<UiGlRenderer> r(new UiGlRenderer());
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // One shader may have compiled while the other failed; the renderer does not own the survivor,
    // so it is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    r->program_ = glCreateProgram();
    glAttachShader(r->program_, vs);
    glAttachShader(r->program_, fs);
    glLinkProgram(r->program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(r->program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(r->program_, sizeof info, nullptr, info);
        LogError(std::string("UiGlRenderer: shader does not link: ") + info);
        return nullptr;
    }
    r->screenLocation_ = glGetUniformLocation(r->program_, "uScreen");
    r->textureLocation_ = glGetUniformLocation(r->program_, "uTexture");

    glGenVertexArrays(1, &r->vao_);
    glGenBuffers(1, &r->vbo_);
    glGenBuffers(1, &r->ibo_);
    glBindVertexArray(r->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
    // The index buffer binding belongs to the vertex array, so it must stay bound until the vertex
    // array is unbound. The vertex buffer is instead recorded by the glVertexAttribPointer calls.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->ibo_);
    auto stride = GLsizei(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Used for batches without a texture: sampling white leaves the vertex colour unchanged.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &r->white_);
    glBindTexture(GL_TEXTURE_2D, r->white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return r;
}

UiGlRenderer::~UiGlRenderer() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    if (white_) glDeleteTextures(1, &white_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Replaces the whole GL image but keeps the entry's name across refreshes. An atlas byte of 128
// turns into (255, 255, 255, 128), so the vertex colour gives a letter its colour and the atlas
// scales its alpha.
void UiGlRenderer::Upload(CachedTexture& entry, const Texture& t) {
    // Every format becomes RGBA8: alpha-only atlases as white with alpha, RGB as opaque.
    const int w = t.width(), h = t.height();
    std::span<const std::uint8_t> src = t.data();
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* pixels = src.data();
    if (t.format() != TextureFormat::RGBA32) {
        rgba.resize(size_t(w) * size_t(h) * 4);
        for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
            if (t.format() == TextureFormat::Alpha8) {
                rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
                rgba[i * 4 + 3] = src[i];
            } else {
                rgba[i * 4 + 0] = src[i * 3 + 0];
                rgba[i * 4 + 1] = src[i * 3 + 1];
                rgba[i * 4 + 2] = src[i * 3 + 2];
                rgba[i * 4 + 3] = 255;
            }
        }
        pixels = rgba.data();
    }
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Mipmaps are generated once the new level 0 is in place. A mipmap filter is chosen only when
    // they exist, since without them the texture would be incomplete and sample as black.
    bool mips = t.mipmaps();
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = t.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = t.filterMode() == FilterMode::Point ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                                                    : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    GLint wrap = t.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = t.appliedVersion();
    entry.samplerVersion = t.samplerVersion();
}

// A new entry has no name and an expired source, so it takes the reference and uploads at once.
// The reference is weak so that the cache does not keep textures alive.
unsigned int UiGlRenderer::TextureFor(const TexturePtr& texture) {
    if (!texture) return white_;
    CachedTexture& e = textures_[texture->id()];
    if (e.source.expired()) e.source = texture;
    if (!e.name || e.version != texture->appliedVersion() ||
        e.samplerVersion != texture->samplerVersion())
        Upload(e, *texture);
    return e.name;
}

// Runs at the start of Draw, even for an empty list, so released textures are freed while the
// interface shows nothing.
void UiGlRenderer::DropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiGlRenderer::Draw(const UiDrawList& list, int targetWidth, int targetHeight) {
    drawCalls_ = 0;
    DropDeadTextures();
    if (list.indices.empty() || targetWidth <= 0 || targetHeight <= 0) return;
    glViewport(0, 0, targetWidth, targetHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Source alpha is added at full weight rather than multiplied by itself: alpha 0.5 over a
    // target alpha of 0 leaves 0.5, not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // Positions are divided by the list's size while the viewport has the target's, which does the
    // stretching: a list made for 800 x 600 is drawn twice as large on a 1600 x 1200 target. A
    // list without a size counts as target-sized.
    float sw = list.width > 0 ? float(list.width) : float(targetWidth);
    float sh = list.height > 0 ? float(list.height) : float(targetHeight);
    glUniform2f(screenLocation_, sw, sh);
    glUniform1i(textureLocation_, 0);
    // Must come before the loop, because uploads and binds there act on the active unit, and the
    // sampler reads unit 0.
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        // With an index buffer bound, the pointer argument is a byte offset: firstIndex 6 starts
        // at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // The depth mask also applies to glClear; left off, the next depth clear would do nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace plat
