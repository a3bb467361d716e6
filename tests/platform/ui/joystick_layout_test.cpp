// The joystick's direction while held and on release, the horizontal layout group, and canvases
// seen through a camera.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/ui/horizontal_layout_group.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

using test::ExpectNear;

class JoystickTest : public test::UiFixture {
protected:
    JoystickTest() {
        stick = CreateJoystick(root(), "Stick", 200, {0, -600});
        centre = ScreenCentre(*stick->gameObject().GetComponent<RectTransform>());
    }
    Joystick* stick = nullptr;
    Vec2 centre{0.0f};
};

TEST_F(JoystickTest, DirectionFollowsTheFingerAndReturnsToZero) {
    struct Case {
        Vec2 offset;  // screen pixels from the centre (scale 1: units are pixels)
        Vec2 expected;
    } cases[] = {
        {{100, 0}, {1, 0}},
        {{0, -50}, {0, -0.5f}},
        {{300, 0}, {1, 0}},                       // past the rim: clamped
        {{-400, 400}, {-0.70711f, 0.70711f}},     // clamped to the disc, not the square
        {{30, 40}, {0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        script().Drag({centre, centre + c.offset}, 0.05, 2);
        RunFrames(4);  // down, three moves: still held
        ASSERT_TRUE(stick->held());
        EXPECT_NEAR(stick->direction().x, c.expected.x, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->direction().y, c.expected.y, 1e-3f);
        Vec2 handle = stick->handle->anchoredPosition();
        EXPECT_NEAR(handle.x, c.expected.x * 100, 1e-2f);
        EXPECT_NEAR(handle.y, c.expected.y * 100, 1e-2f);
        RunFrames(2);
        EXPECT_FALSE(stick->held());
        EXPECT_EQ(stick->direction(), Vec2(0, 0));
        EXPECT_EQ(stick->handle->anchoredPosition(), Vec2(0, 0));
    }
}

TEST_F(JoystickTest, DirectionStaysInTheUnitSquareAndDeadZoneReadsZero) {
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        Vec2 p(Random::Range(-500.0f, 500.0f), Random::Range(-500.0f, 500.0f));
        Vec2 d = stick->DirectionForLocalPoint(p);
        EXPECT_LE(std::abs(d.x), 1.0f);
        EXPECT_LE(std::abs(d.y), 1.0f);
        EXPECT_LE(glm::length(d), 1.0f + 1e-5f);
    }
    stick->deadZone = 0.2f;
    EXPECT_EQ(stick->DirectionForLocalPoint({10, 10}), Vec2(0, 0));
    EXPECT_NEAR(stick->DirectionForLocalPoint({50, 0}).x, 0.5f, 1e-5f);
}

TEST_F(JoystickTest, TouchStartingElsewhereDoesNotMoveIt) {
    script().Drag({centre + Vec2(0, 400), centre}, 0.05, 1);
    RunFrames(3);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
    // ... while a touch on it is over an interface element (the game checks this at Began).
    script().Press(centre + Vec2(20, 0), 4);
    RunFrames(1);
    EXPECT_TRUE(events().IsPointerOverElement(4));
    EXPECT_NEAR(stick->direction().x, 0.2f, 1e-4f);
    // Deactivating it lets go.
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
}

class LayoutGroupTest : public test::UiFixture {};

TEST_F(LayoutGroupTest, LaysChildrenInARow) {
    RectTransform* row = CreateElement(root(), "Row", {600, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->padding.left = 10;
    group->padding.top = 5;
    group->spacing = 20;
    RectTransform* a = CreateElement(row->gameObject(), "A", {100, 40});
    RectTransform* b = CreateElement(row->gameObject(), "B", {200, 60});
    RectTransform* hidden = CreateElement(row->gameObject(), "Hidden", {999, 10});
    hidden->gameObject().SetActive(false);
    RectTransform* c = CreateElement(row->gameObject(), "C", {50, 80});
    group->Arrange();
    // Row rectangle: x in [-300, 300], y in [-50, 50]; upper-left alignment.
    EXPECT_EQ(a->RectInParent(), (UiRect{-290, 5, 100, 40}));
    EXPECT_EQ(b->RectInParent(), (UiRect{-170, -15, 200, 60}));
    EXPECT_EQ(c->RectInParent(), (UiRect{50, -35, 50, 80}));

    // Centred: the row's leftover width splits on both sides and each child centres vertically.
    group->childAlignment = TextAnchor::MiddleCenter;
    group->padding = {};
    group->Arrange();
    float used = 100 + 200 + 50 + 2 * 20;
    EXPECT_NEAR(a->RectInParent().x, -300 + (600 - used) / 2, 1e-3f);
    EXPECT_NEAR(c->RectInParent().center().y, 0, 1e-3f);

    // Controlled widths stretch to fill when asked.
    group->controlChildWidth = true;
    group->childForceExpandWidth = true;
    group->Arrange();
    EXPECT_NEAR(a->size().x + b->size().x + c->size().x + 40, 600, 1e-3f);
    EXPECT_NEAR(c->RectInParent().xMax(), 300, 1e-3f);

    // The frame's layout pass runs it without being asked.
    group->controlChildWidth = false;
    a->SetSizeDelta({300, 40});
    RunFrames(1);
    EXPECT_NEAR(b->RectInParent().x, a->RectInParent().xMax() + 20, 1e-3f);
}

class CameraCanvasTest : public test::UiFixture {
protected:
    CameraFrame FixedView() const {
        CameraFrame cam;
        cam.position = Vec3(0, 1, -10);
        cam.lens.fieldOfView = 60;
        cam.pixelRect = {0, 0, 1080, 1920};
        return cam;
    }
};

TEST_F(CameraCanvasTest, ScreenSpaceCameraCanvasFillsTheView) {
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 5;
    canvas->SetCamera(FixedView());
    ui().UpdateLayout();
    auto c = canvas->rectTransform().GetWorldCorners();
    CameraFrame cam = FixedView();
    Vec3 ll = cam.WorldToScreenPoint(c[0]), ur = cam.WorldToScreenPoint(c[2]);
    EXPECT_NEAR(ll.x, 0, 0.05f);
    EXPECT_NEAR(ll.y, 0, 0.05f);
    EXPECT_NEAR(ll.z, 5, 1e-3f);
    EXPECT_NEAR(ur.x, 1080, 0.05f);
    EXPECT_NEAR(ur.y, 1920, 0.05f);

    // A button on it is hit where it shows, and the draw list puts it there in pixels.
    int clicks = 0;
    Button* b = CreateButton(root(), "B", "", {200, 100}, Color::White(), {100, 300});
    b->AddListener([&] { ++clicks; });
    Vec2 at(540 + 100, 960 + 300);
    EXPECT_EQ(events().TopElementAt(at), &b->gameObject());
    EXPECT_EQ(events().TopElementAt(at + Vec2(120, 0)), nullptr);
    script().Tap(at, 1);
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
    RunFrames(30);  // let the press pop settle
    UiDrawList list = ui().BuildDrawList();
    Vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : list.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(lo.x, 540, 0.1f);
    EXPECT_NEAR(hi.x, 740, 0.1f);
    EXPECT_NEAR(lo.y, 960 + 250 - 10, 0.1f);  // the lip under the button hangs 10 below

    // Without a camera it behaves as an overlay.
    canvas->ClearCamera();
    EXPECT_EQ(canvas->effectiveMode(), CanvasRenderMode::ScreenSpaceOverlay);
}

TEST_F(CameraCanvasTest, CameraComponentOfTheCameraObjectGivesTheView) {
    engine().Service<RenderService>().SetScreenSize(720, 1280);
    GameObject* camObject = engine().CreateObject("Main Camera");
    camObject->transform().SetPosition({0, 2, -6});
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetFieldOfView(50);
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 3;
    canvas->cameraObject = Ref<GameObject>(camObject);
    ui().UpdateLayout();
    EXPECT_EQ(ui().screenSize(), Vec2(720, 1280));
    auto c = canvas->rectTransform().GetWorldCorners();
    Vec3 ll = camera->WorldToScreenPoint(c[0]), ur = camera->WorldToScreenPoint(c[2]);
    EXPECT_NEAR(ll.x, 0, 0.05f);
    EXPECT_NEAR(ll.y, 0, 0.05f);
    EXPECT_NEAR(ur.x, 720, 0.05f);
    EXPECT_NEAR(ur.y, 1280, 0.05f);
    EXPECT_NEAR(ll.z, 3, 1e-3f);
    // Switched to overlay, positions are screen pixels at once (photo frames rely on it).
    RectTransform* frame = CreateElement(root(), "Frame", {400, 300}, {100, 200});
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    Vec3 p = frame->transform().position();
    float s = canvas->scaleFactor();
    EXPECT_NEAR(p.x, 360 + 100 * s, 1e-3f);
    EXPECT_NEAR(p.y, 640 + 200 * s, 1e-3f);
    EXPECT_NEAR(frame->rect().width * s, 400 * s, 1e-3f);
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_NEAR(camera->WorldToScreenPoint(frame->transform().position()).x, 360 + 100 * s, 0.05f);
    canvas->SetWorldCamera(nullptr);
    EXPECT_EQ(canvas->effectiveMode(), CanvasRenderMode::ScreenSpaceOverlay);
    canvas->SetWorldCamera(camera);
    // A disabled camera gives no view: the canvas falls back to an overlay.
    camera->SetEnabled(false);
    EXPECT_EQ(canvas->effectiveMode(), CanvasRenderMode::ScreenSpaceOverlay);
}

TEST_F(CameraCanvasTest, WorldCanvasIsHitThroughTheCameraRay) {
    Canvas* world = CreateCanvas(engine(), "Sign");
    world->renderMode = CanvasRenderMode::WorldSpace;
    // The resolver turns a camera object into its camera, as the renderer's will.
    GameObject* camObject = engine().CreateObject("Camera");
    ui().SetCameraResolver([this, camObject](GameObject& o) -> std::optional<CameraFrame> {
        if (&o != camObject) return std::nullopt;
        return FixedView();
    });
    world->cameraObject = Ref<GameObject>(camObject);
    RectTransform& r = world->rectTransform();
    r.SetSizeDelta({200, 100});
    world->transform().SetPosition({0, 1, 0});  // 10 units ahead of the camera
    world->transform().SetLocalScale(Vec3(0.01f));  // 2 x 1 world units
    world->transform().SetLocalEulerAngles({0, 30, 0});
    UiImage* img = CreateImage(world->gameObject(), "Face", {200, 100}, nullptr, Color::White());
    ui().UpdateLayout();
    CameraFrame cam = FixedView();
    Vec3 centre = cam.WorldToScreenPoint(img->transform().position());
    EXPECT_EQ(events().TopElementAt(Vec2(centre)), &img->gameObject());
    // Each world corner projects to where the draw list puts it.
    auto corners = img->rectTransform().GetWorldCorners();
    Vec3 rightEdge = cam.WorldToScreenPoint((corners[2] + corners[3]) * 0.5f);
    EXPECT_EQ(events().TopElementAt(Vec2(rightEdge) + Vec2(3, 0)), nullptr);
    EXPECT_EQ(events().TopElementAt(Vec2(rightEdge) - Vec2(3, 0)), &img->gameObject());
    Vec2 local;
    ASSERT_TRUE(events().ScreenToLocalPoint(img->rectTransform(), Vec2(centre), local));
    EXPECT_NEAR(local.x, 0, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
}

}  // namespace
}  // namespace plat
