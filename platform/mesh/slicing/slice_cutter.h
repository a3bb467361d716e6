#pragma once
// The cutter: slices the mesh of a marked object by a plane into two piece objects. With
// asynchronous cutting the slicing runs on a worker thread (inline in the browser build) and the
// pieces are built on the main thread by ProcessCuts(), the cutter's per-frame processing, in a
// later frame. Piece layout: each piece is a new root object (tag and layer of the cut object)
// whose first child carries the mesh, a renderer like the cut object's (the cut faces in an
// extra slot with the cut material) and a target marker of its own. The piece's root sits
// where the cut object sat in the hierarchy (under its parent) unless piecesAtSceneRoot is set,
// so that a piece keeps moving with whatever held the object. The cut object is moved to
// (0, -10000, 0) and removed. Then the pieces hook gets the new roots, and then the cut's
// callback gets the cut description and the created objects.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_access.h"
#include "platform/mesh/slicing/slice_target.h"

namespace plat {

struct CutInfo {
    Vec3 point{0.0f};   // world point on the plane
    Vec3 normal{0.0f, 1.0f, 0.0f};  // world normal, unit; the first piece lies on its side
    Ref<GameObject> cutObject;  // the object that was cut (being removed)
};

struct CreatedPieces {
    std::vector<Ref<GameObject>> objects;    // the new roots: [0] normal side, [1] the other
    std::vector<Ref<SliceTarget>> targets;   // their markers, in the same order
};

using CutCallback = std::function<void(const CutInfo&, const CreatedPieces&)>;

class SliceCutter : public Component {
    PLAT_COMPONENT(SliceCutter)
public:
    float separationDistance = 0.02f;
    bool destroyOnCut = true;
    bool asynchronous = true;
    bool piecesAtSceneRoot = false;
    MaterialHandle cutMaterial;  // for the new cut faces
    // Receives the new roots of every finished cut, before the cut's own callback.
    std::function<void(const std::vector<GameObject*>&)> onPieces;

    SliceCutter();
    SliceCutter(const SliceCutter& other);
    ~SliceCutter() override;

    void Fields(FieldVisitor& v) override {
        v("separationDistance", separationDistance)("destroyOnCut", destroyOnCut)(
            "asynchronous", asynchronous)("piecesAtSceneRoot", piecesAtSceneRoot);
    }

    // Asks for a cut of `target`'s mesh by the plane through worldPoint with worldNormal.
    // A plane that misses the mesh leaves the object as it is: no pieces, no hook, no callback.
    // Returns false when the target has no mesh to cut.
    bool Cut(SliceTarget& target, const Vec3& worldPoint, const Vec3& worldNormal,
             CutCallback onCreated = {});
    // Builds the pieces of finished cuts; runs from Update (derived cutters that replace
    // Update call it first themselves).
    void ProcessCuts();
    // Cuts asked for and not yet built.
    int pendingCuts() const;

    // Moves each movable piece by `distance` along the cut normal: the first piece forward,
    // the second backward.
    static void TranslateCreatedObjects(const CutInfo& info, const CreatedPieces& created,
                                        float distance);

    void Update() override { ProcessCuts(); }
    void OnDestroy() override;

    struct Job;     // one cut request and its result (opaque)
    struct Worker;  // the slicing thread (opaque)

private:
    void Build(Job& job);

    std::shared_ptr<Worker> worker_;
    std::vector<std::unique_ptr<Job>> ready_;  // synchronous or inline results
    std::vector<std::unique_ptr<Job>> waiting_;  // inline results waiting for the next processing
};

}  // namespace plat
