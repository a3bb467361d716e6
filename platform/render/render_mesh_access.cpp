// The renderer's side of MeshAccess; see render_mesh_access.h.
#include "platform/render/render_mesh_access.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/mesh/mesh_access.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace plat {

namespace {

// Reads the shared list as it is, so looking up a material makes no copy. A slot outside the list
// gives null.
MaterialPtr SlotMaterial(const MeshRenderer& r, int slot) {
    const auto& list = r.sharedMaterials();
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(slot)];
}

// Returns copies of the names so that cloneMaterial can call SetTexture on the same material while
// it loops, without walking the map it is writing to.
std::vector<std::string> TextureNames(const Material& m) {
    std::vector<std::string> names;
    for (const auto& entry : m.textures()) names.push_back(entry.first);
    return names;
}

}  // namespace

// The reset comes first so that the fallback is what ResetMeshAccess() leaves in place, not the
// functions of an earlier install; repeated calls therefore do not nest. Each function below holds
// its own copy of the fallback and uses it for objects without the renderer component it needs,
// except that setMesh may add a MeshFilter instead.
void InstallRenderMeshAccess() {
    ResetMeshAccess();
    const MeshAccess fallback = GetMeshAccess();
    MeshAccess a;
    a.getMesh = [fallback](const GameObject& go) -> std::shared_ptr<const Mesh> {
        if (const MeshFilter* f = go.GetComponent<MeshFilter>()) return f->sharedMesh();
        return fallback.getMesh(go);
    };
    a.setMesh = [fallback](GameObject& go, std::shared_ptr<const Mesh> mesh) {
        MeshFilter* f = go.GetComponent<MeshFilter>();
        // An existing MeshFilter wins over a MeshSlot; an object with neither gets a new
        // MeshFilter.
        if (!f && go.GetComponent<MeshSlot>()) return fallback.setMesh(go, std::move(mesh));
        if (!f) f = go.AddComponent<MeshFilter>();
        f->SetSharedMesh(std::move(mesh));
    };
    a.materialCount = [fallback](const GameObject& go) {
        if (const MeshRenderer* r = go.GetComponent<MeshRenderer>())
            return static_cast<int>(r->sharedMaterials().size());
        return fallback.materialCount(go);
    };
    a.copyRenderer = [fallback](GameObject& piece, const GameObject& source,
                                const MaterialHandle& cap, int capSubMesh) {
        const MeshRenderer* from = source.GetComponent<MeshRenderer>();
        if (!from) return fallback.copyRenderer(piece, source, cap, capSubMesh);
        MeshRenderer* to = piece.GetComponent<MeshRenderer>();
        if (!to) to = piece.AddComponent<MeshRenderer>();
        // A copy of the list, so the source keeps its slots, while the materials themselves are
        // shared with the piece. When capSubMesh is negative or already inside the list, the list
        // passes through unchanged and cap is not used.
        std::vector<MaterialPtr> list = from->sharedMaterials();
        if (capSubMesh >= 0 && static_cast<std::size_t>(capSubMesh) >= list.size()) {
            // Slots between the source's last and the cap repeat the last material.
            const MaterialPtr last = list.empty() ? nullptr : list.back();
            // With two source materials and capSubMesh 4 the list grows to five: slots 2 and 3
            // repeat slot 1, and slot 4 takes the cap. From an empty list the slots before the cap
            // are null.
            list.resize(static_cast<std::size_t>(capSubMesh) + 1, last);
            // The handle is this renderer's own material type, by the MeshAccess contract.
            list[static_cast<std::size_t>(capSubMesh)] = std::static_pointer_cast<Material>(cap);
        }
        to->SetSharedMaterials(std::move(list));
        to->SetCastShadows(from->castShadows());
        to->SetReceiveShadows(from->receiveShadows());
    };
    a.cloneMaterial = [fallback](GameObject& go, int slot) {
        MeshRenderer* r = go.GetComponent<MeshRenderer>();
        if (!r) return fallback.cloneMaterial(go, slot);
        // Checked on the shared list, before materials() makes any copies, so a bad slot leaves
        // the renderer as it was.
        if (slot < 0 || static_cast<std::size_t>(slot) >= r->sharedMaterials().size()) return false;
        const MaterialPtr m = r->materials()[static_cast<std::size_t>(slot)];  // own copies, made once
        // The copy shares its textures with the original; painting writes into them, so the
        // slot takes textures of its own (the shared asset stays as it was for everyone else).
        if (m)
            for (const std::string& name : TextureNames(*m)) {
                const TexturePtr t = m->GetTexture(name);
                // An entry can exist without a texture, for instance with only an offset or scale.
                if (!t) continue;
                auto own = Texture::Create(t->width(), t->height(), t->format(), t->mipmaps());
                own->SetName(t->name());
                own->SetFilterMode(t->filterMode());
                own->SetWrapMode(t->wrapMode());
                // Both textures have the same size and format, so the destination is exactly long
                // enough.
                std::copy(t->data().begin(), t->data().end(), own->mutableData().begin());
                own->Apply();
                // A texture held under two names ends up as two separate copies, and another call
                // on the same slot makes new ones again.
                m->SetTexture(name, own);
            }
        return true;
    };
    a.readTexture = [fallback](const GameObject& go, int slot, const std::string& name,
                               TextureData& out) {
        const MeshRenderer* r = go.GetComponent<MeshRenderer>();
        if (!r) return fallback.readTexture(go, slot, name, out);
        const MaterialPtr m = SlotMaterial(*r, slot);
        const TexturePtr t = m ? m->GetTexture(name) : nullptr;
        if (!t) return false;
        // Filled apart from out, which is assigned only once the copy is complete; the false
        // return above leaves it untouched.
        TextureData copy(t->width(), t->height());
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                const Color32 c = t->GetPixel32(x, y);
                copy.mutablePixels()[static_cast<std::size_t>(y) * t->width() + x] = {c.r, c.g, c.b, c.a};
            }
        copy.name = t->name();
        copy.TakeDirtyRect();
        out = std::move(copy);
        return true;
    };
    a.writeTexture = [fallback](GameObject& go, int slot, const std::string& name,
                                const TextureData& texels, const PixelRect& changed) {
        MeshRenderer* r = go.GetComponent<MeshRenderer>();
        if (!r) return fallback.writeTexture(go, slot, name, texels, changed);
        // No copy is made for this object: the write goes into the material the slot holds now, so
        // others holding that material or its texture see it too. Separating them is the job of
        // cloneMaterial.
        const MaterialPtr m = SlotMaterial(*r, slot);
        if (!m || texels.width() < 1 || texels.height() < 1) return;
        TexturePtr t = m->GetTexture(name);
        PixelRect rect = changed;
        // SetPixel32 below uses the coordinates of texels directly, so the sizes must match;
        // otherwise a new texture takes the old one's place and keeps its name, filter, wrap and
        // mipmap setting.
        if (!t || t->width() != texels.width() || t->height() != texels.height() ||
            t->format() != TextureFormat::RGBA32) {
            auto fresh = Texture::Create(texels.width(), texels.height(), TextureFormat::RGBA32,
                                         t ? t->mipmaps() : false);
            if (t) {
                fresh->SetName(t->name());
                fresh->SetFilterMode(t->filterMode());
                fresh->SetWrapMode(t->wrapMode());
            }
            m->SetTexture(name, fresh);
            t = fresh;
            // The new texture holds none of the earlier pixels, so writing only the changed part
            // would leave the rest unfilled.
            rect = {0, 0, texels.width(), texels.height()};
        }
        // Clips the rect to the texture: x = -3 with width 10 writes columns 0 to 6. A rect wholly
        // outside runs no loop pass.
        const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
        const int x1 = std::min(rect.x + rect.width, texels.width());
        const int y1 = std::min(rect.y + rect.height, texels.height());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Texel& c = texels.pixels()[static_cast<std::size_t>(y) * texels.width() + x];
                t->SetPixel32(x, y, {c.r, c.g, c.b, c.a});
            }
        // Called once after all pixels are set, and also when the clipped rect was empty.
        t->Apply();
    };
    // The new functions take effect together here; until this call the access left by the reset is
    // in force.
    SetMeshAccess(std::move(a));
}

}  // namespace plat
