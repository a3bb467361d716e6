// GPU mesh and texture caches; see gl_resources.h.
#include "platform/render/gl/gl_resources.h"

#include <cstring>

#include "platform/core/log.h"
#include "platform/render/later_picture.h"

namespace plat {

namespace {

// Interleaved mesh vertex: position, normal, uv, colour (normalised bytes).
struct MeshVertex {
    // The fields sit at offsets 0, 12, 24 and 32; Upload passes them to GL with offsetof, so a
    // field can move as long as its type and component count still match the attribute calls
    // there.
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
// 12 + 12 + 8 + 4 bytes with no padding: this size is also the stride the vertex array is set up
// with.
static_assert(sizeof(MeshVertex) == 36);

}  // namespace

// Deletes GL objects, so the context that made them must still be current.
GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) Release(entry);
}

// Clearing gpu sets the names to 0, which is how Upload knows that it has to generate new ones.
void GlMeshCache::Release(Entry& entry) {
    if (entry.gpu.vao) glDeleteVertexArrays(1, &entry.gpu.vao);
    if (entry.gpu.vbo) glDeleteBuffers(1, &entry.gpu.vbo);
    if (entry.gpu.ibo) glDeleteBuffers(1, &entry.gpu.ibo);
    entry.gpu = {};
}

// The revision is booked and empty set before the checks, so a mesh that fails them is not tried
// or logged again until its revision changes. Only the last line clears empty, and Get returns
// nullptr while it is set.
void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    entry.revision = mesh.revision();
    entry.empty = true;
    if (mesh.positions.empty() || mesh.subMeshes.empty()) return;
    if (!mesh.IsValid()) {
        LogError("Renderer: mesh '" + mesh.name + "' has out-of-range indices or attributes; not drawn");
        return;
    }
    std::vector<glm::vec3> smoothNormals;
    const std::vector<glm::vec3>* normals = &mesh.normals;
    // The source mesh is const, so missing normals are worked out on a copy and only the result is
    // kept.
    if (!mesh.HasNormals()) {
        Mesh copy = mesh;
        copy.RecalculateNormals();
        smoothNormals = std::move(copy.normals);
        normals = &smoothNormals;
    }
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& v = vertices[i];
        std::memcpy(v.position, &mesh.positions[i], sizeof v.position);
        std::memcpy(v.normal, &(*normals)[i], sizeof v.normal);
        const glm::vec2 uv = mesh.HasUv() ? mesh.uv[i] : glm::vec2(0.0f);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const glm::vec4 c = mesh.HasColors() ? mesh.colors[i] : glm::vec4(1.0f);
        // The clamp keeps the cast within a byte and the 0.5 rounds to nearest: 0.5 becomes 127.5
        // + 0.5 = 128, and 1 becomes 255.
        for (int k = 0; k < 4; ++k)
            v.color[k] = static_cast<std::uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    std::vector<std::uint32_t> indices;
    entry.gpu.subMeshes.clear();
    for (const auto& sub : mesh.subMeshes) {
        // All submeshes share one index buffer. Lists of 6 and 3 indices give the ranges {0, 6}
        // and {6, 3}, counted in indices, not bytes.
        entry.gpu.subMeshes.push_back({static_cast<GLsizei>(indices.size()),
                                       static_cast<GLsizei>(sub.size())});
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    // A changed mesh keeps its names and only has its buffers filled again.
    if (!entry.gpu.vao) {
        glGenVertexArrays(1, &entry.gpu.vao);
        glGenBuffers(1, &entry.gpu.vbo);
        glGenBuffers(1, &entry.gpu.ibo);
    }
    glBindVertexArray(entry.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound already when the index buffer
    // is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    // Locations 0 to 3 are fixed by the layout qualifiers in kSurfaceVertex; change both together.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // Unbound so that a later index buffer binding does not replace the one recorded in this
    // vertex array.
    glBindVertexArray(0);
    Bounds b = mesh.bounds;
    if (b.IsEmpty()) {
        for (const auto& p : mesh.positions) b.Encapsulate(p);
    }
    entry.gpu.boundsCenter = b.center;
    entry.empty = false;
}

// The pointer goes into a map entry, which stays put when the map grows, but not when Collect or a
// Get for a reused address erases it.
const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it != entries_.end() && it->second.source.expired()) {
        // Another mesh now lives at the address of a freed one.
        Release(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        it = entries_.emplace(mesh.get(), Entry{}).first;
        it->second.source = mesh;
        Upload(*mesh, it->second);
    } else if (it->second.revision != mesh->revision()) {
        Upload(*mesh, it->second);
    }
    return it->second.empty ? nullptr : &it->second.gpu;
}

void GlMeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // With only level 0 present, GL's default minifying filter, which reads mipmaps, would leave
    // this texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.handle);
    glDeleteTextures(1, &white_);
}

// Level 0 and, for textures with mipmaps, every smaller level (made on the CPU, see
// mip_chain.h). When only a region changed since the version this entry holds, only the rows
// of that region are sent in each level (full width: tight rows, no UNPACK_ROW_LENGTH tricks,
// which WebGL2 also has but are easy to get wrong).
void GlTextureCache::Upload(const Texture& t, Entry& entry) {
    // Rows are packed tightly: an RGB row 3 texels wide has 9 bytes, which the default alignment
    // of 4 would read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const RectInt region = t.appliedRegion();
    const bool alpha = t.format() == TextureFormat::Alpha8;
    // The region covers the step from one version to the next, so the entry must be exactly one
    // behind: holding 4, it takes version 5 in part but version 6 whole.
    const bool partial = entry.version + 1 == t.appliedVersion() && region.width > 0 && !alpha &&
                         !(region.width == t.width() && region.height == t.height());
    const GLenum format = t.format() == TextureFormat::RGB24 ? GL_RGB : GL_RGBA;
    const GLint internal = format == GL_RGB ? GL_RGB8 : GL_RGBA8;
    const int channels = format == GL_RGB ? 3 : 4;
    std::vector<std::uint8_t> rgba;  // Alpha8 goes up as white with that alpha
    const std::uint8_t* level0 = t.data().data();
    if (alpha) {
        rgba.assign(static_cast<std::size_t>(t.width()) * t.height() * 4, 255);
        for (std::size_t i = 0; i < t.data().size(); ++i) rgba[i * 4 + 3] = t.data()[i];
        level0 = rgba.data();
    }
    auto sendRows = [&](int level, int width, const std::uint8_t* texels, RectInt rows) {
        if (rows.height <= 0) return;
        const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
        // In an RGBA level 8 texels wide, rows starting at y = 2 are read from byte 8 * 4 * 2 =
        // 64.
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, rows.y, width, rows.height, format,
                        GL_UNSIGNED_BYTE, texels + rowBytes * rows.y);
    };
    if (partial) {
        sendRows(0, t.width(), level0, region);
        if (!t.mipmaps()) return;
        // Works on the chain that the last whole upload built, and marks in each level the rows to
        // send.
        entry.mips.Update(level0, t.width(), t.height(), channels, region);
        int level = 1;
        for (const MipChain::Level& m : entry.mips.levels())
            sendRows(level++, m.width, m.texels.data(), m.changed);
        return;
    }
    // Specifies the storage anew, so size and format may differ from what the handle held before.
    glTexImage2D(GL_TEXTURE_2D, 0, internal, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE,
                 level0);
    if (!t.mipmaps()) {
        entry.mips = {};
        return;
    }
    entry.mips.Build(level0, t.width(), t.height(), channels);
    int level = 1;
    for (const MipChain::Level& m : entry.mips.levels())
        glTexImage2D(GL_TEXTURE_2D, level++, internal, m.width, m.height, 0, format,
                     GL_UNSIGNED_BYTE, m.texels.data());
}

// Leaves a non-null texture bound to the active texture unit, so the caller picks the unit first;
// for null it returns the white texture without binding it.
GLuint GlTextureCache::Get(const TexturePtr& texture) {
    if (!texture) return white_;
    PaintIfLater(*texture);  // a picture about to be shown is painted now if it waited
    Entry& entry = entries_[texture->id()];
    if (!entry.handle) {
        glGenTextures(1, &entry.handle);
        entry.source = texture;
        entry.version = ~0ull;
    }
    const Texture& t = *texture;
    glBindTexture(GL_TEXTURE_2D, entry.handle);
    if (entry.version != t.appliedVersion()) {
        Upload(t, entry);
        // Set after Upload, which compares the old value to choose between a partial and a whole
        // upload.
        entry.version = t.appliedVersion();
        entry.samplerVersion = ~0ull;
    }
    if (entry.samplerVersion != t.samplerVersion()) {
        GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
        // The mipmap filters are used only when the smaller levels were uploaded; without those
        // levels the texture would be incomplete. Magnifying has no mipmap variants, so only Point
        // changes it.
        switch (t.filterMode()) {
            case FilterMode::Point:
                minFilter = t.mipmaps() ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
                magFilter = GL_NEAREST;
                break;
            case FilterMode::Bilinear:
                minFilter = t.mipmaps() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
                break;
            case FilterMode::Trilinear:
                minFilter = t.mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
                break;
        }
        const GLint wrap = t.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        entry.samplerVersion = t.samplerVersion();
    }
    return entry.handle;
}

// Entries are keyed by id and hold the texture weakly, so a handle outlives its texture until this
// runs.
void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.handle);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
