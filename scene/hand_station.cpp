#include "scene/hand_station.h"

#include "core/LevelManager.h"
#include "platform/physics/layer_mask.h"
#include "scene/customers.h"
#include "steps/hand/AttachingUserHandedDiamond_LevelStep.h"

namespace scene {
namespace {

using plat::GameObject;
using plat::Vec3;

GameObject* Point(plat::Engine& e, GameObject* parent, const char* name, Vec3 at,
                  plat::Quat rotation = plat::IdentityQuat()) {
    GameObject* o = e.CreateObject(name, parent);
    o->transform().SetPosition(at);
    o->transform().SetRotation(rotation);
    return o;
}

// The fitting camera looks this way (down toward -Z) and stands this far from the piece.
const Vec3 kLook = glm::normalize(Vec3(0.05f, -0.5f, -0.65f));
constexpr float kCameraDistance = 0.85f;

}  // namespace

AttachingUserHandedDiamond_LevelStep* BuildHandStation(plat::Engine& e, GameObject* root,
                                                       const ChoosingStation& choosing,
                                                       LevelManager& level) {
    GameObject* station = e.CreateObject("FittingStation", root);
    // The piece stands on the table in front of the display holder (seen from the -Z-looking
    // camera the holder is behind it); the diamond waits nearer the camera.
    const Vec3 holderAt = choosing.tablePoint ? choosing.tablePoint->transform().position()
                                              : Vec3(3.0f, 0.99f, -1.6f);
    const float tableTop = 0.82f;
    const Vec3 pieceAt(holderAt.x, tableTop + 0.06f, holderAt.z + 0.34f);
    GameObject* attachPos = Point(e, station, "HolderAttachPos", pieceAt);
    // Far enough in front that the camera sees the diamond below the piece, not through a ring,
    // and far enough from the table's front edge (0.7 from its middle) that the copies sliding
    // 0.1 away stay on it.
    GameObject* waitPoint = Point(e, station, "DiamondWaitPoint", Vec3(pieceAt.x, tableTop + 0.02f, pieceAt.z + 0.26f));
    // The camera frames the piece and the diamonds in front of it, clear of the bar below.
    const Vec3 focus = pieceAt + Vec3(0.0f, 0.0f, 0.14f);
    GameObject* zoom = Point(e, station, "CamZoomPos", focus - kLook * kCameraDistance,
                             plat::LookRotation(kLook));
    GameObject* loose = e.CreateObject("TempHolder", station);

    GameObject* stepObject = e.CreateObject("AttachingUserHandedDiamond", station);
    auto* step = stepObject->AddComponent<AttachingUserHandedDiamond_LevelStep>();
    step->gameStep = GameSteps::selectingHolder;
    step->attachmentLayer = plat::LayerBit(kWornAttachLayer);
    step->holderAttachPos = attachPos;
    step->diamondWaitPoint = waitPoint;
    step->camZoomPos = zoom;
    step->tempHolder = loose;
    level.attachingUserHanded = step;
    return step;
}

}  // namespace scene
