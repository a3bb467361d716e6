/*
 * Carries one swipe from the press to the finished pieces. MousePressed fixes _from, Update moves
 * _to with the pointer and fits the protection box to the line, and MouseReleased starts the short
 * wait after which Cut reads those same members. Cut either refuses the line or hands the targets
 * to the inherited cutter, which Update drives through ProcessCuts; the pieces come back through
 * OnCreated and onPieces. Drag and missed-line fade share the line LR, so missShown_ and
 * isDragging decide who may change it.
 */
#include "steps/cutting/MouseBehaviour.h"

#include <algorithm>
#include <cmath>

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/mesh/slicing/slice_target.h"
#include "platform/render/mesh_filter.h"
#include "platform/tween/tweens.h"
#include "presentation/AudioManagerMain.h"

namespace {

plat::Vec2 PointerPosition(plat::Engine& e) {
    auto* input = e.FindService<plat::InputSystem>();
    return input ? input->mousePosition() : plat::Vec2(0.0f);
}

}  // namespace

void MouseBehaviour::Awake() {
    // Every finished cut goes to the level, which routes stones and diamonds to the step.
    onPieces = [](const std::vector<plat::GameObject*>& roots) {
        LevelManager* level = LevelManager::instance.get();
        if (!level) {
            plat::LogWarning("MouseBehaviour: no level for the pieces of a cut");
            return;
        }
        std::vector<plat::Ref<plat::GameObject>> items(roots.begin(), roots.end());
        level->AddCuttedItems(items);
    };
}

void MouseBehaviour::Start() {
    mainCam = plat::Camera::main();
    if (!LR) LR = gameObject().GetComponent<plat::LineRenderer>();
    // Kept because FadeMissedLine overwrites the line's colours and EndMissedLine has to put these
    // back.
    if (plat::LineRenderer* line = LR.get()) {
        lineStart_ = line->startColor();
        lineEnd_ = line->endColor();
    }
    // The depth used for every drag point, measured once here; moving the camera or diamondPoint
    // later does not update it.
    if (plat::Camera* cam = mainCam.get(); cam && diamondPoint)
        castDistance = glm::distance(cam->transform().position(), diamondPoint->transform().position());
    if (laserDevice) {
        laserDeviceStartPos = laserDevice->transform().position();
        laserDeviceStartRotation = laserDevice->transform().rotation();
    }
}

void MouseBehaviour::OnDisable() {
    // Sequences stop with the object; a drag cannot survive it either.
    isDragging = false;
    laserActive = false;
    missShown_ = false;
}

// ---------------------------------------------------------------- the drag

void MouseBehaviour::MousePressed(plat::Vec2 pos) {
    Vibration::Vibrate(40);
    // Has to come before the new drag draws: it stops a running fade and gives the shared line its
    // own colours back.
    EndMissedLine();
    isDragging = true;
    mousePos = plat::Vec3(pos.x, pos.y, castDistance);
    if (plat::Camera* cam = mainCam.get()) _from = cam->ScreenToWorldPoint(mousePos);
    lastHitPoint = _from;
    TurnOnLaser();
}

void MouseBehaviour::MouseReleased() {
    if (!isDragging) return;
    Vibration::Vibrate(40);
    // Cut reads _from and _to when the wait ends, not now; cutWaiting() tells a caller that this
    // is still to come.
    waitHandle_ = Runner().Start(this, WaitToCut());
    isDragging = false;
    TurnOffLaser();
}

void MouseBehaviour::StopDragging() {
    if (!isDragging) return;
    Vibration::Vibrate(40);
    isDragging = false;
    TurnOffLaser();
}

// The beam's points are in its own local space, hence the conversion, and both ends must exist
// before either is set.
void MouseBehaviour::SetBeamPoint(int index, plat::Vec3 world) {
    plat::LineRenderer* beam = lineRenderer.get();
    if (!beam) return;
    if (beam->positionCount() < 2) beam->SetPositionCount(2);
    beam->SetPosition(index, beam->transform().InverseTransformPoint(world));
}

void MouseBehaviour::TurnOnLaser() {
    laserActive = true;
    if (laserSound) laserSound->Play();
    // A sweep still running from the last drag would hide the new beam when it ends.
    if (sweepHandle_) Runner().Stop(sweepHandle_);
    if (lineRenderer) lineRenderer->SetEnabled(true);
    if (hitParticle) hitParticle->Play();
    if (plat::Camera* cam = mainCam.get()) SetBeamPoint(0, cam->transform().position());
    if (laserDevice)
        plat::TweenRotate(*laserDevice, plat::Euler(-90, 90, 0), laserDeviceRotationtime);
}

void MouseBehaviour::TurnOffLaser() {
    // Clearing this stops Update from moving the beam's end, which the sweep then has to itself.
    laserActive = false;
    if (laserSound) laserSound->Stop();
    sweepHandle_ = Runner().Start(this, LaserCutRotine(laserSweepTime));
    if (hitParticle) hitParticle->Stop();
}

// Draws first and tests the time afterwards, so the last frame puts the end exactly on _to. With
// 0.125 s, a timer at 0.05 s places it 40 % of the way from _from. Only after the sweep does the
// beam go dark and the device turn and fly home.
plat::Sequence MouseBehaviour::LaserCutRotine(float animTime) {
    float timer = 0;
    for (;;) {
        timer += plat::Time::deltaTime();
        SetBeamPoint(1, plat::Lerp(_from, _to, plat::Clamp01(timer / animTime)));
        if (timer >= animTime) break;
        co_await plat::NextFrame();
    }
    if (lineRenderer) lineRenderer->SetEnabled(false);
    if (laserDevice) {
        plat::TweenRotate(*laserDevice, laserDeviceStartRotation, laserDeviceRotationtime);
        const std::vector<plat::Vec3> way = DeviceWayHome(laserDevice->transform().position());
        plat::TweenPath(*laserDevice, way, 0.25f, {.type = plat::PathType::CatmullRom});
    }
}

// Finds the point of the straight way nearest to the stone and, if it is closer than the
// clearance, pushes it outwards to that distance. From (-1, 0) to (1, 0) past a stone at (0, 0.1)
// with 0.17, the nearest point is (0, 0), only 0.1 away, so the way bends through (0, -0.07).
std::vector<plat::Vec3> MouseBehaviour::DeviceWayHome(plat::Vec3 from) const {
    const plat::Vec3 home = laserDeviceStartPos;
    if (!diamondPoint || laserDeviceClearance <= 0.0f) return {home};
    // Across the table only: the device flies level and the camera looks down.
    const plat::Vec3 stone = diamondPoint->transform().position();
    const plat::Vec2 a(from.x, from.z), b(home.x, home.z), c(stone.x, stone.z);
    const plat::Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point between start and home; a way of no length uses its start
    // and avoids dividing by zero.
    const float t = length2 > 1e-10f ? std::clamp(glm::dot(c - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const plat::Vec2 nearest = a + ab * t;
    if (glm::distance(nearest, c) >= laserDeviceClearance) return {home};
    // Round the stone on the side the straight way passes it (either side when it runs
    // straight through the middle).
    plat::Vec2 side = nearest - c;
    // A zero vector cannot be normalized, so take a perpendicular of the way, or the x axis when
    // the device is already home.
    if (glm::dot(side, side) < 1e-8f) side = length2 > 1e-10f ? plat::Vec2(-ab.y, ab.x) : plat::Vec2(1, 0);
    const plat::Vec2 beside = c + glm::normalize(side) * laserDeviceClearance;
    return {plat::Vec3(beside.x, from.y, beside.y), home};
}

void MouseBehaviour::VisualizeLine(bool value) {
    plat::LineRenderer* line = LR.get();
    if (!line) return;
    line->SetEnabled(value);
    if (!value) return;
    line->SetPositionCount(2);
    line->SetPosition(0, _from);
    // The drawn end is lastHitPoint, which trails the finger, while Cut works with _to.
    line->SetPosition(1, lastHitPoint);
}

// ---------------------------------------------------------------- every frame

void MouseBehaviour::Update() {
    ProcessCuts();
    const float dt = plat::Time::deltaTime();
    plat::Camera* cam = mainCam.get();
    if (isDragging && cam) {
        const plat::Vec2 pointer = PointerPosition(engine());
        mousePos = plat::Vec3(pointer.x, pointer.y, castDistance);
        _to = cam->ScreenToWorldPoint(mousePos);
        VisualizeLine(true);
        if (plat::BoxCollider* box = boxCollider.get()) {
            const plat::Vec3 d = _from - _to;
            // The absolute values give 0 to 90 degrees whichever way the finger moved, and the
            // sign is added below: d = (1, 0, 1) gives 45, (1, 0, -1) gives -45. The box's z axis
            // then lies along the line, and z is the side stretched to its length.
            float angle = std::atan2(std::fabs(d.x), std::fabs(d.z)) * 57.29578f;
            if (d.x * d.z < 0) angle = -angle;  // x grows while z shrinks, or the other way
            box->transform().SetPositionAndRotation((_from + _to) * 0.5f, plat::Euler(0, angle, 0));
            const plat::Vec3 size = box->size();
            box->SetSize({size.x, size.y, glm::distance(_from, _to)});
        }
        if (laserDevice)
            laserDevice->transform().SetPosition(
                plat::MoveTowards(laserDevice->transform().position(),
                                  plat::Vec3(_to.x, laserDeviceYPos, _to.z),
                                  laserDeviceMoveSpeed * dt));
    } else if (!isDragging && !missShown_) {
        VisualizeLine(false);
    }

    if (laserActive && cam) {
        auto& physics = engine().Service<plat::PhysicsWorld>();
        const plat::Ray ray = cam->ScreenPointToRay(PointerPosition(engine()));
        if (physics.Raycast(ray, hit, 200.0f, tableLayer)) {
            lastHitPoint = plat::MoveTowards(lastHitPoint, hit.point, laserDelay * dt);
            if (lineRenderer) {
                SetBeamPoint(0, lineRenderer->transform().position());
                SetBeamPoint(1, lastHitPoint);
            }
            if (hitParticle) hitParticle->transform().SetPosition(lastHitPoint);
        } else {
            if (plat::LineRenderer* beam = lineRenderer.get()) {
                if (beam->positionCount() < 2) beam->SetPositionCount(2);
                beam->SetPosition(1, -50.0f * transform().right());
            }
            if (hitParticle) hitParticle->transform().SetPosition(plat::Vec3(0.0f));
        }
    }
}

// ---------------------------------------------------------------- the cut

plat::Sequence MouseBehaviour::WaitToCut() {
    co_await plat::Seconds(0.125);
    Cut();
}

bool MouseBehaviour::cutWaiting() const { return waitHandle_ && Runner().IsRunning(waitHandle_); }

// Only x is halved: y reaches a full box height each way, and z is a fixed 2 whatever the swipe's
// length, just as the cutting plane runs on past both ends of the swipe. A size of (0.1, 0.3, 0.5)
// gives (0.05, 0.3, 2).
plat::Vec3 MouseBehaviour::ProtectionHalfExtents() const {
    const plat::BoxCollider* box = boxCollider.get();
    const plat::Vec3 size = box ? box->size() : plat::Vec3(0.0f);
    return {0.5f * size.x, size.y, 2.0f};
}

void MouseBehaviour::Cut() {
    plat::Engine& e = engine();
    if (plat::BoxCollider* box = boxCollider.get()) {
        const auto touching = e.Service<plat::PhysicsWorld>().OverlapBox(
            box->transform().position(), ProtectionHalfExtents(), box->transform().rotation(),
            diamondLayer);
        if (!touching.empty()) {
            plat::LogInfo("Overlap");
            ShowMissedLine();
            return;
        }
    }
    plat::Camera* cam = mainCam.get();
    if (!cam) {
        plat::LogWarning("MouseBehaviour: no camera to cut with");
        return;
    }
    const plat::Vec3 camera = cam->transform().position();
    // Perpendicular to the swipe and to the view line, so the plane holds the camera and is seen
    // edge-on, exactly along the swipe.
    const plat::Vec3 n = glm::cross(_to - _from, camera - _from);
    // No plane exists when both points coincide or the swipe points at the camera; the negated
    // test also catches NaN.
    if (!(glm::length(n) > 1e-9f)) {
        plat::LogWarning("MouseBehaviour: the cut line is too short to cut");
        return;
    }
    const plat::Vec3 normal = glm::normalize(n);
    if (!PlaneMeetsATarget(_to, normal)) ShowMissedLine();
    // The callback runs when the pieces are built, so it asks the Ref whether this component still
    // exists instead of holding a bare pointer.
    plat::Ref<MouseBehaviour> self(this);
    for (plat::GameObject* root : e.Roots()) {
        if (!root->activeInHierarchy()) continue;
        for (plat::SliceTarget* target : root->GetComponentsInChildren<plat::SliceTarget>(false))
            plat::SliceCutter::Cut(*target, _to, normal,
                                   [self](const plat::CutInfo& info, const plat::CreatedPieces& c) {
                                       if (MouseBehaviour* m = self.get()) m->OnCreated(info, c);
                                   });
    }
}

// Measures each mesh corner's signed distance from the plane in world space. Corners within
// 0.00001 count for neither side, so a plane that just touches the outside of a mesh is no cut:
// distances 0 and 0.2 give false, -0.1 and 0.2 true. `normal` must have unit length for this
// margin to hold.
bool MouseBehaviour::PlaneMeetsATarget(plat::Vec3 point, plat::Vec3 normal) const {
    constexpr float kEpsilon = 1e-5f;
    for (plat::GameObject* root : engine().Roots()) {
        if (!root->activeInHierarchy()) continue;
        for (plat::SliceTarget* target : root->GetComponentsInChildren<plat::SliceTarget>(false)) {
            auto* filter = target->gameObject().GetComponent<plat::MeshFilter>();
            const auto mesh = filter ? filter->sharedMesh() : nullptr;
            if (!mesh) continue;
            const plat::Mat4 toWorld = target->transform().localToWorld();
            // Fresh for each target: two objects on opposite sides of the plane are not a cut.
            bool below = false, above = false;
            for (const glm::vec3& p : mesh->positions) {
                const float d = glm::dot(plat::Vec3(toWorld * glm::vec4(p, 1.0f)) - point, normal);
                below = below || d < -kEpsilon;
                above = above || d > kEpsilon;
                if (below && above) return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- a cut that made nothing

void MouseBehaviour::ShowMissedLine() {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("miss");
    if (!LR) return;
    if (missHandle_) Runner().Stop(missHandle_);
    missHandle_ = Runner().Start(this, FadeMissedLine());
}

plat::Sequence MouseBehaviour::FadeMissedLine() {
    // Set first, or Update would hide the line in the next frame.
    missShown_ = true;
    if (plat::LineRenderer* line = LR.get()) {
        line->SetEnabled(true);
        line->SetPositionCount(2);
        line->SetPosition(0, _from);
        line->SetPosition(1, _to);
    }
    float t = 0;
    while (t < missFadeTime) {
        plat::LineRenderer* line = LR.get();
        if (!line) break;
        plat::Color c = missColor;
        // Fades evenly: halfway, at 0.225 of 0.45 s, an alpha of 0.95 is down to 0.475.
        c.a *= 1.0f - plat::Clamp01(t / missFadeTime);
        line->SetColors(c, c);
        co_await plat::NextFrame();
        t += plat::Time::deltaTime();
    }
    missHandle_ = {};  // this sequence ends here: nothing left to stop
    EndMissedLine();
}

// Reached from the fade's own end and from a new press; without a shown miss it leaves the line
// alone.
void MouseBehaviour::EndMissedLine() {
    if (missHandle_) Runner().Stop(missHandle_);
    missHandle_ = {};
    if (!missShown_) return;
    missShown_ = false;
    if (plat::LineRenderer* line = LR.get()) {
        line->SetColors(lineStart_, lineEnd_);
        // A drag that began meanwhile is using the line, so it stays on.
        if (!isDragging) line->SetEnabled(false);
    }
}

void MouseBehaviour::OnCreated(const plat::CutInfo& info, const plat::CreatedPieces& cData) {
    TranslateCreatedObjects(info, cData, separationDistance);
}

// The sequence handles, missShown_ and the saved line colours are left out; Start takes the
// colours from the line again.
void MouseBehaviour::Fields(plat::FieldVisitor& f) {
    plat::SliceCutter::Fields(f);
    f("LR", LR)("diamondPoint", diamondPoint)("boxCollider", boxCollider)(
        "diamondLayer", diamondLayer)("tableLayer", tableLayer)("lineRenderer", lineRenderer)(
        "hitParticle", hitParticle)("laserSound", laserSound)("laserDevice", laserDevice)(
        "laserDeviceMoveSpeed", laserDeviceMoveSpeed)("laserDeviceRotationtime",
                                                      laserDeviceRotationtime)(
        "laserDeviceYPos", laserDeviceYPos)("laserDelay", laserDelay)("laserSweepTime", laserSweepTime)(
        "laserDeviceClearance", laserDeviceClearance)("_from", _from)("_to", _to)(
        "isDragging", isDragging)("mainCam", mainCam)("castDistance", castDistance)(
        "mousePos", mousePos)("laserActive", laserActive)("lastHitPoint", lastHitPoint)(
        "laserDeviceStartPos", laserDeviceStartPos)("laserDeviceStartRotation",
                                                    laserDeviceStartRotation)(
        "missFadeTime", missFadeTime);
}
