// The shop on the home screen: above the Back button, a card with two tabs (Floor, Walls); each
// page holds the upgrade button of its kind with a swatch of the level on offer, the level
// reached and one of three faces: the price in coins, a rewarded advertisement, or maxed out.
// The manager is wired to the room's floor and wall materials, the coin counter it shakes, a
// full-screen input blocker and three sparkle bursts.
#include "economy/HomeCanvas_Manager.h"
#include "economy/ShopCanvas.h"
#include "economy/ShopManager.h"
#include "economy/Shop_DontDestroyCheck.h"
#include "platform/particles/particle_system.h"
#include "platform/render/texture.h"
#include "presentation/CameraRig.h"
#include "platform/ui/rect_transform.h"
#include "scene/economy.h"
#include "scene/interface_art.h"
#include "scene/interface_style.h"
#include "screens/UIManager.h"

namespace scene {

using namespace uistyle;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

namespace {

// Each colour serves twice, on the tab and on the swatch frame of the page it opens, which ties
// the two together.
constexpr Color kTabFloor = Color::FromBytes(250, 170, 120);
constexpr Color kTabWalls = Color::FromBytes(150, 170, 246);

// The sprite's shape with every texel at `alpha` of its own: an inactive tab.
plat::SpritePtr Faded(const plat::SpritePtr& sprite, float alpha) {
    // Without a texture there is nothing to fade, so the sprite, even a null one, goes back
    // unchanged.
    if (!sprite || !sprite->texture) return sprite;
    const plat::Texture& from = *sprite->texture;
    auto texture = plat::Texture::Create(from.width(), from.height(), plat::TextureFormat::RGBA32, false);
    std::vector<plat::Color32> pixels = from.GetPixels32();
    // Only alpha is scaled and the fraction is cut off: at 0.45, 255 becomes 114. `alpha` has to
    // stay within 0 to 1, or the product may not fit the byte. The pixels are a copy, so the
    // source sprite, still used by the active tab, keeps its look.
    for (plat::Color32& p : pixels) p.a = std::uint8_t(float(p.a) * alpha);
    texture->SetPixels32(pixels);
    texture->Apply();
    plat::SpritePtr faded = plat::Sprite::Create(texture, sprite->rect, sprite->pivot);
    // Create receives the rect and pivot but no border, so it is copied over; the faded tab then
    // stretches its rounded corners the same way as the active one.
    plat::SetSpriteBorder(faded, plat::SpriteBorder(*sprite));
    return faded;
}

// Builds one upgrade card and hands its ShopButton the parts that change with the level and price:
// swatch, level text, price text and the three holders. The captions set here are starting values.
// The caller stores the returned button in the ShopManager.
ShopButton* BuildUpgradeButton(GameObject& page, const char* name, ShopItemType type, Color color) {
    plat::UiImage* face = plat::CreatePanel(page, name, {760, 300}, Color::White(), {0, -10});
    face->sprite = plat::RoundedRectSprite(48, 2.0f);
    face->shadow.enabled = true;
    face->shadow.offset = {0, -10};
    // The shadow is a darker shade of the card's own colour, with green cut a little more than red
    // and blue: the floor colour (250, 170, 120) gives about (200, 119, 96).
    face->shadow.color = Color(color.r * 0.8f, color.g * 0.7f, color.b * 0.8f, 1);
    GameObject& o = face->gameObject();
    auto* button = o.AddComponent<ShopButton>();
    button->type = type;
    button->myImage = face;

    plat::UiImage* frame = plat::CreatePanel(o, "SwatchFrame", {236, 236}, color, {-230, 0});
    // Frame and swatch are left out of raycasts so that a tap on them reaches the card's face, the
    // button's target graphic.
    frame->raycastTarget = false;
    plat::UiImage* swatch = plat::CreateImage(frame->gameObject(), "Swatch", {212, 212}, nullptr);
    swatch->raycastTarget = false;
    button->previewImage = swatch;

    button->levelText = Label(o, "LevelText", "Lvl.1", 64, {400, 90}, {150, 78}, kInk);

    // The three faces share the lower right of the card.
    auto faceHolder = [&](const char* holderName, Color pill) {
        // Each holder gets the same size and position, so two active at once would be drawn over
        // each other.
        plat::UiImage* p = plat::CreatePanel(o, holderName, {380, 120}, pill, {150, -62});
        p->raycastTarget = false;
        p->shadow.enabled = true;
        p->shadow.offset = {0, -7};
        p->shadow.color = Color(pill.r * 0.8f, pill.g * 0.7f, pill.b * 0.8f, 1);
        return &p->gameObject();
    };
    GameObject* money = faceHolder("MoneyOption", kButter);
    plat::CreateImage(*money, "Coin", {86, 86}, uiart::Icon("coin"), Color::White(), {-120, 0})->raycastTarget = false;
    button->priceText = Label(*money, "PriceText", "0", 62, {240, 100}, {40, 2}, Color::White());
    button->moneyOptionHolder = money;

    GameObject* ad = faceHolder("AdOption", kMint);
    plat::UiImage* play = plat::CreateImage(*ad, "Play", {80, 80}, plat::CircleSprite(32), Color::White(), {-122, 0});
    play->raycastTarget = false;
    Label(play->gameObject(), "Arrow", ">", 54, {80, 80}, {4, 2}, kMint);
    Label(*ad, "Text", "Watch ad", 50, {260, 100}, {42, 2}, Color::White());
    button->adOptionHolder = ad;

    GameObject* max = faceHolder("MaxHolder", kLavender);
    Label(*max, "Text", "MAX", 64, {300, 100}, {0, 2}, Color::White());
    button->maxHolder = max;
    // The card starts on the price face; the other two holders are switched off because they lie
    // on the same spot.
    ad->SetActive(false);
    max->SetActive(false);

    auto* press = o.AddComponent<plat::Button>();
    press->targetGraphic = plat::Ref<plat::Graphic>(face);
    press->AddListener(plat::Ref<ShopButton>(button), &ShopButton::OnButtonPressed);
    return button;
}

// Makes a one-shot burst. With no looping, no start on awake and a steady rate of zero, nothing
// appears until the system is played; then `count` particles leave together from a sphere of
// `radius`. They live 0.8 to 1.4 s, longer than the 0.6 s duration, so the last ones are still
// visible after emission has ended.
plat::ParticleSystem* Sparkles(plat::Engine& e, GameObject* parent, const char* name, plat::Vec3 position,
                               float radius, int count, Color a, Color b) {
    GameObject* o = e.CreateObject(name, parent);
    // This is a world position, set after parenting, so the coordinates given by BuildShop do not
    // depend on where the room's root stands.
    o->transform().SetPosition(position);
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.8f, 1.4f};
    ps->main.startSpeed = {0.4f, 1.6f};
    ps->main.startSize = {0.05f, 0.12f};
    ps->main.gravityModifier = 0.1f;
    ps->main.startColor = {a, b};
    ps->main.simulationSpace = plat::ParticleSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {plat::ParticleBurst{0, count, count, 1, 0.01f}};
    ps->shape.type = plat::ParticleShapeType::Sphere;
    ps->shape.radius = radius;
    return ps;
}

// The two shop views of the camera: down onto the floor, and across to the papered walls.
void AddShopViews(plat::Engine& e, CameraRig& rig, GameObject* parent) {
    plat::Ref<GameObject> light;  // the light stays where the home view keeps it
    // Runs to its end before `add` is used, since `add` grows this same vector and would upset the
    // iteration. With several startPos entries the last one wins; with none, `light` stays empty
    // and both shop views carry an empty light.
    for (const CameraShopLocation& l : rig.cameraShopLocations)
        if (l.camView == CamView::startPos) light = l.lightPos;
    GameObject* views = e.CreateObject("ShopCameraViews", parent);
    auto add = [&](CamView view, plat::Vec3 position, plat::Vec3 euler) {
        GameObject* point = e.CreateObject(CamViewName(view), views);
        point->transform().SetPosition(position);
        point->transform().SetEulerAngles(euler);
        CameraShopLocation location;
        location.camView = view;
        location.camPos = point;
        location.lightPos = light;
        rig.cameraShopLocations.push_back(location);
    };
    // The pitch does the work here: looking down 40 degrees from a height of 3.4, the line of
    // sight reaches y = 0 about 4.05 units ahead (3.4 / tan 40). The wall view's 7 degrees is
    // nearly level.
    add(CamView::shopPos1, {0, 3.4f, -3.3f}, {40, 0, 0});
    add(CamView::shopPos2, {0, 2.3f, -3.3f}, {7, 0, 0});
}

// The image has zero alpha but remains a raycast target, so while active it catches taps without
// being seen. It starts inactive, or the home screen could not be used. The image's object is
// returned, not the canvas, because that is the part to switch on and off.
GameObject* BuildBlocker(plat::Engine& e) {
    plat::Canvas* canvas = plat::CreateCanvas(e, "BlockerCanvas", 90);
    plat::UiImage* blocker = plat::CreateImage(canvas->gameObject(), "BlockerImage", {0, 0}, nullptr, Color(1, 1, 1, 0));
    blocker->rectTransform().StretchToParent();
    blocker->gameObject().SetActive(false);
    return &blocker->gameObject();
}

}  // namespace

// Works in three stages: the manager with its data, renderers and bursts; the card with its tabs
// and pages; then the listeners that keep page, camera and gallery in step. `parts.ui` must not be
// null, as it is dereferenced at once, while `rig` may be.
ShopManager* BuildShop(plat::Engine& e, const WorkshopPoints& room, const InterfaceParts& parts,
                       const EconomyContent& content, CameraRig* rig) {
    UIManager& ui = *parts.ui;
    // The run's memory of which kinds went over to advertisements (kept across scene loads).
    e.CreateObject("Shop_DontDestroyCheck")->AddComponent<Shop_DontDestroyCheck>();

    GameObject* managerObject = e.CreateObject("ShopManager");
    auto* shop = managerObject->AddComponent<ShopManager>();
    shop->data = MakeShopItems(content);
    for (plat::Renderer* r : room.floorRenderers) shop->floorRenderers.push_back({r, 0});
    for (plat::Renderer* r : room.wallRenderers) shop->wallRenderers.push_back({r, 0});
    // The parent of the first coin text is what gets shaken, not the text alone. With no coin text
    // the field keeps its default.
    if (!ui.coinsText.empty() && ui.coinsText.front()) shop->moneyAnim = ui.coinsText.front()->gameObject().parent();
    shop->shopParticles = Sparkles(e, room.root, "ShopParticles", {0, 1.5f, -2.0f}, 0.1f, 40,
                                   Color(1.0f, 0.86f, 0.36f, 1), Color(1, 1, 1, 1));
    shop->floorParticles = Sparkles(e, room.root, "FloorParticles", {0, 0.15f, -1.0f}, 1.6f, 90,
                                    Color(1.0f, 0.80f, 0.50f, 1), Color(1.0f, 0.96f, 0.80f, 1));
    shop->wallParticles = Sparkles(e, room.root, "WallParticles", {0, 2.6f, 3.0f}, 1.8f, 90,
                                   Color(0.80f, 0.72f, 1.0f, 1), Color(1.0f, 0.80f, 0.90f, 1));
    // A blocker the interface already has is kept; one is built just when the field is empty.
    if (!ui.blockerImage) ui.blockerImage = BuildBlocker(e);
    // The notice that no advertisement is ready must show on the home screen too, where the shop
    // asks for one: it hangs from the canvas itself instead of the in-game interface.
    if (ui.noAdAvailble && ui.startGameHolder && ui.startGameHolder->parent())
        ui.noAdAvailble->transform().SetParent(ui.startGameHolder->parent(), false);

    GameObject* holder = ui.shopButtonHolders.get();
    // Without a holder there is nowhere to put the card. The manager is still returned, but its
    // floorButton and wallPaperButton are not set here, and no camera views or listeners are
    // added.
    if (!holder) return shop;
    plat::UiImage* card = plat::CreatePanel(*holder, "ShopPanel", {920, 500}, kCream, {0, 530});
    Anchor(card->gameObject(), {0.5f, 0});
    card->shadow.enabled = true;
    card->shadow.offset = {0, -14};
    card->shadow.color = Color(0.60f, 0.40f, 0.40f, 0.35f);
    // The first sibling is drawn beneath the others, so the card cannot cover what the holder
    // already contains, such as the Back button.
    card->transform().SetAsFirstSibling();
    GameObject& c = card->gameObject();
    auto* tabs = c.AddComponent<ShopCanvas>();
    tabs->activeSprite = plat::RoundedRectSprite(40, 2.0f);
    tabs->inActiveSprite = Faded(tabs->activeSprite, 0.45f);

    // Makes one tab whose press calls the given ShopCanvas method. It returns the image, since
    // that is where the active and inactive sprites are swapped.
    auto tab = [&](const char* name, const char* caption, Color color, float x, void (ShopCanvas::*press)()) {
        plat::Button* b = plat::CreateButton(c, name, "", {330, 110}, color, {x, 290});
        auto* image = b->gameObject().GetComponent<plat::UiImage>();
        image->sprite = tabs->activeSprite;
        Label(b->gameObject(), "Caption", caption, 50, {320, 100}, {0, 4}, Color::White());
        b->AddListener(plat::Ref<ShopCanvas>(tabs), press);
        return image;
    };
    tabs->page1Image = tab("FloorTab", "Floor", kTabFloor, -180, &ShopCanvas::SetPage1Active);
    tabs->page2Image = tab("WallsTab", "Walls", kTabWalls, 180, &ShopCanvas::SetPage2Active);

    GameObject& page1 = plat::CreateElement(c, "FloorPage", {920, 440}, {0, -20})->gameObject();
    GameObject& page2 = plat::CreateElement(c, "WallPaperPage", {920, 440}, {0, -20})->gameObject();
    tabs->page1 = &page1;
    tabs->page2 = &page2;
    Label(page1, "Title", "New floor", 48, {700, 70}, {0, 175}, kInk);
    Label(page2, "Title", "New wallpaper", 48, {700, 70}, {0, 175}, kInk);
    shop->floorButton = BuildUpgradeButton(page1, "FloorButton", ShopItemType::floor, kTabFloor);
    shop->wallPaperButton = BuildUpgradeButton(page2, "WallPaperButton", ShopItemType::wallPaper, kTabWalls);
    // The opening state is set by hand: both tabs were made with the active sprite and both pages
    // start visible, so the second page is hidden and its tab faded to match.
    page2.SetActive(false);
    tabs->page2Image->sprite = tabs->inActiveSprite;

    // The shop's own open and close handlers, beside the interface's. While the shop is open the
    // gallery steps aside and the camera shows what the open tab sells.
    if (rig) AddShopViews(e, *rig, room.root);
    // The listeners hold these references and test them on each press, so a null rig or gallery
    // turns that listener into a no-op instead of a crash.
    plat::Ref<CameraRig> camera(rig);
    plat::Ref<HomeCanvas_Manager> gallery(parts.gallery);
    // Returns a listener for one view. It copies `camera` and `v`, because the press comes long
    // after this function's locals are gone.
    auto view = [camera](CamView v) {
        return [camera, v] {
            if (camera) camera->GoToview(v, 0.6f);
        };
    };
    // Opening goes back to the first page and the floor view together. If just one of them were
    // reset, a shop closed on Walls could reopen with the page and the camera showing different
    // things.
    if (plat::Button* open = ui.shopButton ? ui.shopButton->GetComponent<plat::Button>() : nullptr) {
        open->AddListener(plat::Ref<ShopManager>(shop), &ShopManager::OnShopButtonPressed);
        open->AddListener(plat::Ref<ShopCanvas>(tabs), &ShopCanvas::SetPage1Active);
        open->AddListener(view(CamView::shopPos1));
        open->AddListener([gallery] {
            if (gallery) gallery->DeactivateItem();
        });
    }
    // The close handlers undo the opening: the camera returns to the start view and the gallery
    // items come back. If the holder has no child of this name, none of them is attached.
    if (plat::Transform* back = holder->transform().Find("ShopBackButton"))
        if (plat::Button* close = back->gameObject().GetComponent<plat::Button>()) {
            close->AddListener(plat::Ref<ShopManager>(shop), &ShopManager::OnCloseButtonPressed);
            close->AddListener(view(CamView::startPos));
            close->AddListener([gallery] {
                if (gallery) gallery->ActivateItems();
            });
        }
    // Each tab already switches its page; this second listener moves the camera to the matching
    // view. It is added here because `view` does not exist yet when the tabs are built.
    for (auto [tabImage, camView] : {std::pair{tabs->page1Image.get(), CamView::shopPos1},
                                     std::pair{tabs->page2Image.get(), CamView::shopPos2}})
        if (plat::Button* b = tabImage->gameObject().GetComponent<plat::Button>()) b->AddListener(view(camView));
    return shop;
}

}  // namespace scene
