#pragma once
// The laser cutter of the cutting step: one finger drag over the work table becomes one planar
// cut through every cuttable object. While the finger moves it draws the cut line, lays the
// protection box along it and drives the laser device and its beam; 0.125 s after release it
// cuts with the plane through the line and the camera, unless the protection box touches the
// diamond layer ("Overlap"). It is the slicing facility's cutter, so the pieces of every cut
// are built in its own frame (first thing) and handed to LevelManager::AddCuttedItems.
// A release that cuts nothing is not silent: the swipe's line stays a moment in a soft red and
// fades, with a soft "miss" sound (the protection box touched the diamond, the plane missed
// the stone, or the tutorial refused the line).
#include "platform/audio/audio_source.h"
#include "platform/mesh/slicing/slice_cutter.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/sequence/sequence.h"
#include "platform/sequence/sequence_runner.h"

class MouseBehaviour : public plat::SliceCutter {
    PLAT_COMPONENT(MouseBehaviour)
public:
    plat::Ref<plat::LineRenderer> LR;             // the cut line (world space)
    plat::Ref<plat::GameObject> diamondPoint;     // fixes the drawing depth
    plat::Ref<plat::BoxCollider> boxCollider;     // laid along the cut line
    plat::LayerMask diamondLayer = 0;             // a cut must not pass through these
    plat::LayerMask tableLayer = 0;               // the beam hits these
    plat::Ref<plat::LineRenderer> lineRenderer;   // the beam (local space)
    plat::Ref<plat::ParticleSystem> hitParticle;  // sparks where the beam hits
    plat::Ref<plat::AudioSource> laserSound;
    plat::Ref<plat::GameObject> laserDevice;
    float laserDeviceMoveSpeed = 1;     // units per second towards the finger
    float laserDeviceRotationtime = 0.2f;
    float laserDeviceYPos = 1;
    float laserDelay = 0.1f;            // units per second at which the beam's end follows
    plat::Vec3 _from{0.0f}, _to{0.0f};
    bool isDragging = false;
    plat::Ref<plat::Camera> mainCam;
    float castDistance = 0;
    plat::Vec3 mousePos{0.0f};
    bool laserActive = false;
    plat::RaycastHit hit;
    plat::Vec3 lastHitPoint{0.0f};
    plat::Vec3 laserDeviceStartPos{0.0f};
    plat::Quat laserDeviceStartRotation{1, 0, 0, 0};
    // Seconds the beam takes to run down the cut line after the release: as long as the cut's
    // wait, so that beam and device are off the stone when its piece falls.
    float laserSweepTime = 0.125f;
    // How far (metres, across the table) the device's way home keeps from the diamond point:
    // a straight way that passes nearer bends round the stone instead of over it.
    float laserDeviceClearance = 0.17f;
    float missFadeTime = 0.45f;                        // seconds the missed line takes to fade
    plat::Color missColor{1.0f, 0.42f, 0.50f, 0.95f};  // its colour as it appears

    // Starts a drag at a screen position (pixels).
    void MousePressed(plat::Vec2 pos);
    // Ends the drag; the cut follows 0.125 s later.
    void MouseReleased();
    // Ends the drag without a cut.
    void StopDragging();
    void TurnOnLaser();
    void TurnOffLaser();

    // Internal steps, public for tests.
    void Cut();
    void OnCreated(const plat::CutInfo& info, const plat::CreatedPieces& cData);
    void VisualizeLine(bool value);
    // The swipe just released cut nothing: its line fades in the miss colour, a soft sound.
    void ShowMissedLine();
    bool missShown() const { return missShown_; }
    // Whether the plane through `point` with `normal` passes through any active cuttable
    // object (its mesh has corners on both sides).
    bool PlaneMeetsATarget(plat::Vec3 point, plat::Vec3 normal) const;
    // Half extents of the protection box for the current box size.
    plat::Vec3 ProtectionHalfExtents() const;
    // A cut has been asked for and its 0.125 s have not passed yet.
    bool cutWaiting() const;
    // The points the device passes on its way from `from` back to its rest position: the rest
    // position alone, or a point beside the stone first.
    std::vector<plat::Vec3> DeviceWayHome(plat::Vec3 from) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence WaitToCut();
    plat::Sequence LaserCutRotine(float animTime);
    plat::Sequence FadeMissedLine();
    void EndMissedLine();
    plat::SequenceRunner& Runner() const { return engine().Service<plat::SequenceRunner>(); }
    void SetBeamPoint(int index, plat::Vec3 world);

    plat::SequenceHandle waitHandle_, sweepHandle_, missHandle_;
    bool missShown_ = false;
    plat::Color lineStart_ = plat::Color::White(), lineEnd_ = plat::Color::White();  // the cut line's own colours
};
