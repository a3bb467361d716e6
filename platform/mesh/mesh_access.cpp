// The MeshSlot defaults of MeshAccess.
#include "platform/mesh/mesh_access.h"

namespace plat {

namespace {

// Serves mesh, material and texture access through one shared table of functions, which work on an
// object's MeshSlot unless others are installed. The table is filled with these defaults on first
// use, replaced member by member by SetMeshAccess and restored by ResetMeshAccess. The defaults
// look the component up on each call: reads report nothing without one, while setting a mesh or
// copying a renderer adds it.
MeshSlot* SlotOf(const GameObject& go) { return go.GetComponent<MeshSlot>(); }

MeshAccess Defaults() {
    MeshAccess a;
    a.getMesh = [](const GameObject& go) -> std::shared_ptr<const Mesh> {
        const MeshSlot* s = SlotOf(go);
        return s ? s->mesh : nullptr;
    };
    a.setMesh = [](GameObject& go, std::shared_ptr<const Mesh> mesh) {
        MeshSlot* s = SlotOf(go);
        if (!s) s = go.AddComponent<MeshSlot>();
        s->mesh = std::move(mesh);
    };
    a.materialCount = [](const GameObject& go) {
        const MeshSlot* s = SlotOf(go);
        return s ? s->materialCount : 0;
    };
    a.copyRenderer = [](GameObject& piece, const GameObject& source, const MaterialHandle& cap,
                        int capSubMesh) {
        const MeshSlot* from = SlotOf(source);
        MeshSlot* to = SlotOf(piece);
        if (!to) to = piece.AddComponent<MeshSlot>();
        if (from) {
            to->materialCount = from->materialCount;
            to->materials = from->materials;
            // This copies the lists but not the texels: both objects point at the same TextureData
            // until a slot is cloned.
            to->textures = from->textures;
        }
        // With two source materials, capSubMesh 2 raises the count to 3 and stores cap at index 2.
        // With capSubMesh 1 the existing material is kept and cap is ignored.
        if (capSubMesh >= to->materialCount) {
            to->materialCount = capSubMesh + 1;
            to->materials.resize(static_cast<std::size_t>(to->materialCount));
            to->materials[static_cast<std::size_t>(capSubMesh)] = cap;
        }
    };
    a.cloneMaterial = [](GameObject& go, int slot) {
        MeshSlot* s = SlotOf(go);
        if (!s || slot < 0 || slot >= s->materialCount) return false;
        if (s->clonedSlots.size() <= static_cast<std::size_t>(slot))
            s->clonedSlots.resize(static_cast<std::size_t>(slot) + 1, false);
        // A second clone of the slot succeeds without copying again, so the texture pointers stay
        // the same.
        if (s->clonedSlots[static_cast<std::size_t>(slot)]) return true;
        s->clonedSlots[static_cast<std::size_t>(slot)] = true;
        if (s->textures.size() > static_cast<std::size_t>(slot))
            for (auto& t : s->textures[static_cast<std::size_t>(slot)])
                if (t.texture) t.texture = std::make_shared<TextureData>(*t.texture);
        return true;
    };
    a.readTexture = [](const GameObject& go, int slot, const std::string& name, TextureData& out) {
        const MeshSlot* s = SlotOf(go);
        if (!s) return false;
        auto t = s->FindTexture(slot, name);
        if (!t) return false;
        out = *t;
        return true;
    };
    a.writeTexture = [](GameObject& go, int slot, const std::string& name,
                        const TextureData& texels, const PixelRect& changed) {
        MeshSlot* s = SlotOf(go);
        // Has three outcomes: a missing texture is added, one of another size is replaced whole,
        // and one of equal size takes only the changed rectangle. Objects still sharing the
        // texture see the last two, so clone the slot first to keep a write private.
        if (!s || slot < 0) return;
        auto t = s->FindTexture(slot, name);
        if (!t) {
            if (s->textures.size() <= static_cast<std::size_t>(slot))
                s->textures.resize(static_cast<std::size_t>(slot) + 1);
            // A new texture takes all the texels, whatever the changed rectangle says.
            t = std::make_shared<TextureData>(texels);
            s->textures[static_cast<std::size_t>(slot)].push_back({name, t});
            return;
        }
        if (t->width() != texels.width() || t->height() != texels.height()) {
            *t = texels;
            return;
        }
        // The rectangle must lie inside the image, as the indices are not checked here. Rows are
        // stored one after another: x = 3, y = 2 at width 8 is index 19.
        for (int y = changed.y; y < changed.y + changed.height; ++y)
            for (int x = changed.x; x < changed.x + changed.width; ++x)
                t->mutablePixels()[static_cast<std::size_t>(y) * t->width() + x] =
                    texels.pixels()[static_cast<std::size_t>(y) * texels.width() + x];
        t->MarkDirty(changed);
    };
    return a;
}

// Being a local static, the table is built on the first call, so other static initialisers can use
// it whatever their order.
MeshAccess& Current() {
    static MeshAccess access = Defaults();
    return access;
}

}  // namespace

// Returns the first entry with that name, as a shared pointer to the stored texels rather than a
// copy.
std::shared_ptr<TextureData> MeshSlot::FindTexture(int slot, const std::string& name) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= textures.size()) return nullptr;
    for (const auto& t : textures[static_cast<std::size_t>(slot)])
        if (t.name == name) return t.texture;
    return nullptr;
}

const MeshAccess& GetMeshAccess() { return Current(); }

// Empty members go back to the defaults, not to what was installed before: passing only getMesh
// after a full set drops the other installed functions.
void SetMeshAccess(MeshAccess access) {
    MeshAccess d = Defaults();
    MeshAccess& c = Current();
    c.getMesh = access.getMesh ? std::move(access.getMesh) : d.getMesh;
    c.setMesh = access.setMesh ? std::move(access.setMesh) : d.setMesh;
    c.materialCount = access.materialCount ? std::move(access.materialCount) : d.materialCount;
    c.copyRenderer = access.copyRenderer ? std::move(access.copyRenderer) : d.copyRenderer;
    c.cloneMaterial = access.cloneMaterial ? std::move(access.cloneMaterial) : d.cloneMaterial;
    c.readTexture = access.readTexture ? std::move(access.readTexture) : d.readTexture;
    c.writeTexture = access.writeTexture ? std::move(access.writeTexture) : d.writeTexture;
}

void ResetMeshAccess() { Current() = Defaults(); }

}  // namespace plat
