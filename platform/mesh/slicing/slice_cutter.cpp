// Cut requests, the worker that slices, and the main-thread piece building.
#include "platform/mesh/slicing/slice_cutter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/mesh/mesh_slicer.h"

namespace plat {

// Carries one cut from request to finished pieces. Cut checks the request, moves the plane into
// the mesh's local space and fills a Job; the slicing then runs at once or on the worker thread,
// which touches only the job's meshes, plane and options. ProcessCuts collects finished jobs
// through waiting_ and ready_ and passes them to Build, which alone creates scene objects and
// calls the callbacks. A job has one owner at a time, so its fields need no lock.
struct SliceCutter::Job {
    Ref<SliceTarget> target;
    Ref<GameObject> object;
    std::shared_ptr<const Mesh> mesh;
    Plane localPlane;
    SliceOptions options;
    CutInfo info;
    CutCallback callback;
    int capSubMesh = 0;
    int frameAsked = 0;
    // Filled by the slicer.
    Mesh positive, negative;
    bool cut = false;
};

namespace {
void RunSlice(MeshSlicer& slicer, SliceCutter::Job& job);
}

#ifndef __EMSCRIPTEN__
// One thread per cutter; jobs in, results out, in order.
struct SliceCutter::Worker {
    // Guards both queues, `busy` and `stop`.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::unique_ptr<Job>> in, out;
    // Counts the job being sliced, which is in neither queue, so that pendingCuts does not miss
    // it.
    int busy = 0;
    bool stop = false;
    // Must stay the last member: members are initialised in order of declaration, and Run uses the
    // others as soon as the thread starts.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}
    // Waits for a slice in progress, but jobs still queued are dropped without being cut.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    void Run() {
        MeshSlicer slicer;
        for (;;) {
            std::unique_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The condition is checked before sleeping too, so a job queued before the thread
                // got here is not missed.
                wake.wait(lock, [this] { return stop || !in.empty(); });
                if (stop) return;
                job = std::move(in.front());
                in.pop_front();
                ++busy;
            }
            // Slices with the lock released, so Cut and ProcessCuts need not wait for it.
            RunSlice(slicer, *job);
            std::lock_guard<std::mutex> lock(mutex);
            out.push_back(std::move(job));
            --busy;
        }
    }
};
#else
struct SliceCutter::Worker {};
#endif

namespace {
void RunSlice(MeshSlicer& slicer, SliceCutter::Job& job) {
    job.cut = slicer.Slice(*job.mesh, job.localPlane, job.positive, job.negative, job.options);
}
}  // namespace

// Copies settings only; pending cuts and the worker stay with the original.
SliceCutter::SliceCutter(const SliceCutter& other)
    : Component(other),
      separationDistance(other.separationDistance),
      destroyOnCut(other.destroyOnCut),
      asynchronous(other.asynchronous),
      piecesAtSceneRoot(other.piecesAtSceneRoot),
      cutMaterial(other.cutMaterial),
      onPieces(other.onPieces) {}

SliceCutter::SliceCutter() = default;
// Defined where Job is complete, as destroying the queued unique_ptrs requires.
SliceCutter::~SliceCutter() = default;

void SliceCutter::OnDestroy() { worker_.reset(); }

int SliceCutter::pendingCuts() const {
    int n = static_cast<int>(ready_.size() + waiting_.size());
#ifndef __EMSCRIPTEN__
    if (worker_) {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        n += static_cast<int>(worker_->in.size() + worker_->out.size()) + worker_->busy;
    }
#endif
    return n;
}

// Returns true once the request is accepted. Whether the plane meets the mesh is known only after
// slicing, and on a miss the callback is not called.
bool SliceCutter::Cut(SliceTarget& target, const Vec3& worldPoint, const Vec3& worldNormal,
                      CutCallback onCreated) {
    GameObject& go = target.gameObject();
    const auto& access = GetMeshAccess();
    std::shared_ptr<const Mesh> mesh = access.getMesh ? access.getMesh(go) : nullptr;
    if (!mesh || mesh->TriangleCount() == 0) {
        LogWarning("SliceCutter: '" + go.name() + "' has no mesh to cut");
        return false;
    }
    const float nlen = glm::length(worldNormal);
    // Written as a negation so that a NaN length is refused as well.
    if (!(nlen > 0.0f)) {
        LogWarning("SliceCutter: cut plane of '" + go.name() + "' has no normal");
        return false;
    }
    auto job = std::make_unique<Job>();
    job->target = Ref<SliceTarget>(&target);
    job->object = Ref<GameObject>(&go);
    job->mesh = mesh;
    const Mat4& m = go.transform().localToWorld();
    const Vec3 localPoint(glm::inverse(m) * Vec4(worldPoint, 1.0f));
    // A normal goes from world to local by the transposed matrix, not the inverse used for the
    // point. With x scaled by 2, the plane x + y = 0 is 2x + y = 0 locally, so a normal along (1,
    // 1, 0) becomes one along (2, 1, 0).
    const Vec3 localNormal = glm::transpose(glm::mat3(m)) * (worldNormal / nlen);
    job->localPlane = Plane(localNormal, localPoint);
    const int subs = static_cast<int>(mesh->subMeshCount());
    // An index outside the mesh becomes -1 for the slicer, and the job then notes the index after
    // the last sub-mesh: with 2 sub-meshes, a wish for 5 gives 2.
    job->options.capSubMesh = target.capSubMesh >= 0 && target.capSubMesh < subs ? target.capSubMesh : -1;
    job->capSubMesh = job->options.capSubMesh >= 0 ? job->options.capSubMesh : subs;
    job->info.point = worldPoint;
    job->info.normal = worldNormal / nlen;
    job->info.cutObject = Ref<GameObject>(&go);
    job->callback = std::move(onCreated);
    job->frameAsked = engine().clock().frameCount;

    if (!asynchronous) {
        MeshSlicer slicer;
        RunSlice(slicer, *job);
        // Here the pieces exist and the callbacks have run before Cut returns.
        Build(*job);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: slice now, build at a later processing as on desktop.
    MeshSlicer slicer;
    RunSlice(slicer, *job);
    waiting_.push_back(std::move(job));
#else
    if (!worker_) worker_ = std::make_shared<Worker>();
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->in.push_back(std::move(job));
    }
    worker_->wake.notify_one();
#endif
    return true;
}

// Collects finished slices and builds those that are due. Callbacks run from here, on the caller's
// thread.
void SliceCutter::ProcessCuts() {
    const int frame = engine().clock().frameCount;
#ifndef __EMSCRIPTEN__
    if (worker_) {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        while (!worker_->out.empty()) {
            waiting_.push_back(std::move(worker_->out.front()));
            worker_->out.pop_front();
        }
    }
#endif
    // Only cuts asked for in an earlier frame complete now.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // A cut asked for in frame 10 is built in frame 11 at the earliest, however fast the slice
        // was.
        if ((*it)->frameAsked < frame) {
            ready_.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::unique_ptr<Job>> jobs;
    // Takes the list out first, because a callback in Build may call back into this cutter and
    // change ready_.
    jobs.swap(ready_);
    for (auto& job : jobs) Build(*job);
}

void SliceCutter::Build(Job& job) {
    if (!job.cut) return;  // the plane missed: the object stays as it was
    GameObject* source = job.object.get();
    if (!source || source->destroyPending() || !job.target.get()) return;  // gone meanwhile
    Engine& eng = engine();
    const auto& access = GetMeshAccess();
    const Vec3 position = source->transform().position();
    const Quat rotation = source->transform().rotation();
    GameObject* parent = piecesAtSceneRoot ? nullptr : source->parent();
    // Under the same parent the local scale carries over; at the root the world scale does.
    const Vec3 scale = parent ? source->transform().localScale() : source->transform().lossyScale();
    const bool movable = job.target->movable;

    std::vector<GameObject*> roots;
    CreatedPieces created;
    // The meshes are moved into the pieces below, so a job can be built only once.
    Mesh* meshes[2] = {&job.positive, &job.negative};
    for (int i = 0; i < 2; ++i) {
        GameObject* root =
            eng.CreateObject(source->name() + (i == 0 ? " (piece A)" : " (piece B)"), parent);
        root->SetTag(source->tag());
        root->SetLayer(source->layer());
        // The root takes position and rotation while the body below it takes the scale, so the
        // root's own scale stays free of the source's.
        root->transform().SetPositionAndRotation(position, rotation);
        GameObject* body = eng.CreateObject(source->name(), root);
        body->SetTag(source->tag());
        body->SetLayer(source->layer());
        body->transform().SetLocalScale(scale);
        auto mesh = std::make_shared<Mesh>(std::move(*meshes[i]));
        if (access.setMesh) access.setMesh(*body, mesh);
        if (access.copyRenderer) access.copyRenderer(*body, *source, cutMaterial, job.capSubMesh);
        auto* marker = body->AddComponent<SliceTarget>();
        marker->movable = movable;
        // Lets a later cut of the piece put its cap into the same sub-mesh, if the mesh has that
        // index.
        marker->capSubMesh = job.capSubMesh;
        roots.push_back(root);
        created.objects.emplace_back(root);
        created.targets.emplace_back(marker);
    }
    // Moves the source far down, out of the way of its pieces; with destroyOnCut off it stays
    // there, alive.
    source->transform().SetPosition(Vec3(0.0f, -10000.0f, 0.0f));
    if (destroyOnCut) eng.Destroy(source);
    if (onPieces) onPieces(roots);
    if (job.callback) job.callback(job.info, created);
}

// Moves piece 0 along the cut normal and piece 1 against it, so a distance of 0.5 opens a gap of
// 1. A piece without a target counts as movable.
void SliceCutter::TranslateCreatedObjects(const CutInfo& info, const CreatedPieces& created,
                                          float distance) {
    for (std::size_t i = 0; i < created.objects.size(); ++i) {
        GameObject* go = created.objects[i].get();
        SliceTarget* t = i < created.targets.size() ? created.targets[i].get() : nullptr;
        if (!go || (t && !t->movable)) continue;
        const float sign = i == 0 ? 1.0f : -1.0f;
        go->transform().SetPosition(go->transform().position() + info.normal * (distance * sign));
    }
}

}  // namespace plat
