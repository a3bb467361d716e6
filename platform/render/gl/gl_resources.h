#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the CPU side moves
// on (a mesh's revision, a texture's Apply). Entries whose source is gone are dropped by
// Collect(); the caches hold only weak references, so they never keep an asset alive.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/render/gl/gl.h"
#include "platform/render/mip_chain.h"
#include "platform/render/texture.h"

namespace plat {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range {
        GLsizei first = 0;  // index offset
        GLsizei count = 0;
    };
    std::vector<Range> subMeshes;
    Vec3 boundsCenter{0.0f};
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // nullptr for an empty mesh (nothing to draw). Invalid meshes are logged once and skipped.
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    void Collect();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::uint64_t revision = 0;
        bool empty = false;
        GlMesh gpu;
    };
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
};

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `texture`, or the 1x1 white texture when it is null.
    GLuint Get(const TexturePtr& texture);
    GLuint white() const { return white_; }
    void Collect();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        GLuint handle = 0;
        std::uint64_t version = 0;
        std::uint64_t samplerVersion = ~0ull;
        MipChain mips;  // textures with mipmaps: the smaller levels, made here
    };
    static void Upload(const Texture& texture, Entry& entry);
    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace plat
