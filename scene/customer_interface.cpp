/*
 * Builds the customer's order bubble from sprites in the scene, and the panels, strip, bar and
 * emoji effects on two canvases. Each part is made the same way: create the objects, add the
 * component that drives them, then store the images, texts and templates in its fields. Pictures
 * and texts that depend on the current customer are created empty. The home and in-game roots
 * share one canvas, while the particle faces get their own, placed before the camera. The pointers
 * the caller needs come back in CustomerInterface.
 */
#include "scene/customer_interface.h"

#include "core/SpriteLibrary.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_factory.h"
#include "presentation/CanvasGroubAlphaAnim.h"
#include "presentation/PanelEase.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec2;
using plat::Vec3;

constexpr Color kCream{1.0f, 0.98f, 0.95f, 1};
constexpr Color kInk{0.30f, 0.22f, 0.34f, 1};
constexpr Color kPink{0.98f, 0.56f, 0.66f, 1};
constexpr Color kMint{0.45f, 0.84f, 0.66f, 1};

// Passes pixels per unit as the texture's width over the wanted width, so a 256-pixel picture with
// unitsWide 1 gets 256 and is one unit wide whatever its resolution. A name that is not found
// gives null, and the object using it is still built, only without a sprite.
plat::SpritePtr Picture(const char* name, float unitsWide = 1.0f) {
    plat::TexturePtr t = SpriteLibrary::Find(name);
    return t ? plat::Sprite::Create(t, float(t->width()) / unitsWide) : nullptr;
}

// Makes a new template at each call, so the side panel and the order strip each hold their own and
// a change to one does not reach the other.
plat::UiImage* Swatch(plat::Engine& e) {
    GameObject* t = e.CreateTemplate("ColorSwatch");
    plat::EnsureRectTransform(*t).SetSizeDelta({70, 70});
    auto* image = t->AddComponent<plat::UiImage>();
    image->sprite = plat::CircleSprite(32);
    return image;
}

// Builds one silent effect for a recipe; nothing shows until something plays it. Speeds and sizes
// are in canvas units, because the object hangs under a canvas: with no gravity a face travels
// between 260 * 0.9 = 234 and 420 * 1.3 = 546 units before it dies.
plat::ParticleSystem* EmojiEffect(plat::Engine& e, GameObject* parent, const EmojiRecipe& r) {
    GameObject* o = e.CreateObject("Emoji " + r.name, parent);
    plat::EnsureRectTransform(*o).SetSizeDelta({10, 10});
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.4f;
    ps->main.startLifetime = {0.9f, 1.3f};
    ps->main.startSpeed = {260.0f, 420.0f};
    ps->main.startSize = {90.0f, 150.0f};
    ps->main.startRotation = {-20.0f, 20.0f};
    ps->main.angularVelocity = {-40.0f, 40.0f};
    ps->main.gravityModifier = 0;
    ps->main.maxParticles = 16;
    // With a zero rate the burst is the only source of faces, so each play gives one short puff
    // and not a stream.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {plat::ParticleBurst{0, 4, 6, 1, 0.01f}};
    ps->shape.type = plat::ParticleShapeType::Cone;
    ps->shape.angle = 35;
    ps->shape.radius = 20;
    ps->sizeOverLifetime.enabled = true;
    // Keys are shares of the lifetime and factors of the start size: a 100-unit face pops in at
    // 30, overshoots to 115 at 15% of its life, settles at 100 by 30% and shrinks slowly to 80.
    ps->sizeOverLifetime.curve.keys = {{0, 0.3f}, {0.15f, 1.15f}, {0.3f, 1.0f}, {1, 0.8f}};
    ps->colorOverLifetime.enabled = true;
    // Fully visible for the first 70% of its life, then faded to clear; a face that lives 1 second
    // fades over its last 0.3.
    ps->colorOverLifetime.gradient.keys = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color(1, 1, 1, 0)}};
    auto material = plat::Material::Create(plat::ShaderKind::Particle, Color::White());
    // The texture is found by the recipe's name, so a recipe "smile" needs a texture
    // "emoji_smile". Each effect has its own material because each shows a different picture.
    material->SetMainTexture(SpriteLibrary::Find("emoji_" + r.name));
    ps->rendering.material = material;
    ps->rendering.sortingOrder = 50;
    // The faces fly up the screen: the cone's axis is the rectangle's up.
    o->transform().SetLocalEulerAngles({-90, 0, 0});
    return ps;
}

}  // namespace

// The bubble becomes a sibling of the spawn point, not its child, and reads the point's position
// once, so moving the point later does not carry the bubble along. The spawn point must not be
// null. The two order pictures are left without sprites here.
RequirmentWindow* BuildOrderBubble(plat::Engine& e, GameObject* spawnPoint,
                                   const Requirements_Data& requirements) {
    GameObject* o = e.CreateObject("RequirmentBubble", spawnPoint->parent());
    o->transform().SetPosition(spawnPoint->transform().position() + Vec3(0.52f, 1.95f, -0.05f));
    o->transform().SetLocalScale(Vec3(0.62f));
    auto* window = o->AddComponent<RequirmentWindow>();
    window->requirements_Data = requirements;

    GameObject* back = e.CreateObject("BubbleBack", o);
    auto* backSprite = back->AddComponent<plat::SpriteRenderer>(Picture("bubble"));
    backSprite->SetSortingOrder(0);
    // The layers are kept apart twice, by sorting order and by small steps in z: the back at 0.02,
    // the blue square at 0.01, the pictures at 0.
    back->transform().SetLocalPosition({0, 0, 0.02f});
    GameObject* blue = e.CreateObject("BlueBackground", o);
    auto* blueSprite = blue->AddComponent<plat::SpriteRenderer>(Picture("swatch"));
    blueSprite->SetColor(Color(0.62f, 0.80f, 1.0f, 1));
    blueSprite->SetSortingOrder(1);
    blue->transform().SetLocalPosition({-0.2f, 0.09f, 0.01f});
    // The swatch is one unit wide, so this makes it 0.44 wide; the 0.4 main picture at the same
    // spot leaves a blue rim of 0.02 on each side.
    blue->transform().SetLocalScale(Vec3(0.44f));
    window->blueBackground = blue;

    GameObject* main = e.CreateObject("MainImage", o);
    window->mainImage = main->AddComponent<plat::SpriteRenderer>();
    window->mainImage->SetSortingOrder(2);
    main->transform().SetLocalPosition({-0.2f, 0.09f, 0});
    main->transform().SetLocalScale(Vec3(0.05f));  // an 8-unit picture, 0.4 of the bubble
    GameObject* plus = e.CreateObject("Plus", o);
    plus->transform().SetLocalPosition({0.03f, 0.09f, 0});
    plus->transform().SetLocalScale(Vec3(0.1f));
    plus->AddComponent<plat::SpriteRenderer>(Picture("swatch"))->SetColor(Color(0.98f, 0.76f, 0.82f, 1));
    GameObject* diamond = e.CreateObject("FirstColorImage", o);
    // The bubble scales this to 0.0425: an 8-unit picture makes a third of the bubble.
    window->firstColorImage = diamond->AddComponent<plat::SpriteRenderer>();
    window->firstColorImage->SetSortingOrder(2);
    diamond->transform().SetLocalPosition({0.23f, 0.09f, 0});
    diamond->transform().SetLocalScale(Vec3(0.0425f));
    return window;
}

// Each part is hidden only after its children and fields are set. The home root itself stays
// active; only the order panel inside it is switched off.
CustomerInterface BuildCustomerInterface(plat::Engine& e, GameObject* camera,
                                         const GameContent& content) {
    CustomerInterface ui;
    plat::Canvas* canvas = plat::CreateCanvas(e, "Canvas", 10);
    GameObject& root = canvas->gameObject();

    // ---- home: the order panel
    ui.homeRoot = &plat::CreateElement(root, "HomeRoot", {0, 0}, {0, 0}, {0, 0}, {1, 1})->gameObject();
    GameObject* dim = &plat::CreatePanel(*ui.homeRoot, "OrderPanel", {0, 0}, Color(0.25f, 0.16f, 0.28f, 0.45f))->gameObject();
    // Created with zero size, the backdrop takes its size from the home root, whose anchors span
    // the whole canvas, so it dims the full screen.
    plat::EnsureRectTransform(*dim).StretchToParent();
    dim->AddComponent<plat::CanvasGroup>();
    dim->AddComponent<CanvasGroubAlphaAnim>()->timeAll = 0.3f;  // visible again at each opening
    auto* panel = dim->AddComponent<CustomerOrderPanel>();
    panel->phrases = content.orderPhrases;
    ui.orderPanel = panel;
    plat::UiImage* card = plat::CreatePanel(*dim, "Card", {900, 1000}, kCream, {0, 40});
    GameObject& c = card->gameObject();
    auto* ease = dim->AddComponent<PanelEase>();
    ease->card = &c;
    ease->fade = false;  // the backdrop's own fade
    plat::CreatePanel(c, "Header", {900, 230}, kPink, {0, 385});
    plat::CreateText(c, "Title", "New customer!", 76, {800, 110}, {0, 420})->color = Color::White();
    // Made before the avatar at the same point: 330 against 300 across leaves a white ring 15
    // wide.
    plat::CreateImage(c, "AvatarRing", {330, 330}, plat::CircleSprite(64), Color::White(), {0, 210});
    panel->avatarImage = plat::CreateImage(c, "Avatar", {300, 300}, nullptr, Color::White(), {0, 210});
    plat::UiImage* speech = plat::CreatePanel(c, "Speech", {780, 330}, Color(1.0f, 0.93f, 0.90f, 1), {0, -125});
    panel->customerRequireText = plat::CreateText(speech->gameObject(), "CustomerRequireText", "", 54, {720, 290});
    panel->customerRequireText->color = kInk;
    plat::Button* go = plat::CreateButton(c, "GoButton", "Let's go!", {560, 150}, kMint, {0, -390});
    go->AddListener(plat::Ref<CustomerOrderPanel>(panel), &CustomerOrderPanel::OnGoButtonPressed);
    plat::Button* close = plat::CreateButton(c, "CloseButton", "x", {120, 120}, Color(0.96f, 0.40f, 0.50f, 1), {390, 470});
    close->AddListener(plat::Ref<CustomerOrderPanel>(panel), &CustomerOrderPanel::OnCloseButtonPressed);
    dim->SetActive(false);

    // ---- in game: side panel, strip, satisfaction bar
    ui.inGameRoot = &plat::CreateElement(root, "InGameRoot", {0, 0}, {0, 0}, {0, 0}, {1, 1})->gameObject();
    GameObject* side = &plat::CreateElement(*ui.inGameRoot, "CustomerRequirment_UI", {330, 520}, {15, -520}, {0, 1}, {0, 1})->gameObject();
    // With the pivot on the left edge, the x of 15 is the gap to the screen's edge, and the panel
    // reaches from 260 to 780 below the top.
    plat::EnsureRectTransform(*side).SetPivot({0, 0.5f});
    plat::CreatePanel(*side, "Back", {330, 520}, kCream, {0, 0});
    auto* sidePanel = side->AddComponent<CustomerRequirment_UI>();
    sidePanel->avatarImage = plat::CreateImage(*side, "Avatar", {170, 170}, nullptr, Color::White(), {0, 150});
    sidePanel->itemImage = plat::CreateImage(*side, "Item", {150, 150}, nullptr, Color::White(), {0, -20});
    sidePanel->itemText = plat::CreateText(*side, "ItemText", "", 40, {300, 60}, {0, -115});
    sidePanel->itemText->color = kInk;
    sidePanel->coinsText = plat::CreateText(*side, "Coins", "", 44, {300, 60}, {0, -170});
    sidePanel->coinsText->color = Color(0.85f, 0.60f, 0.10f, 1);
    // The panel's right edge is 165 from its centre and the tab covers 150 to 230, so the tab
    // overlaps by 15 and sticks out by 65.
    plat::UiImage* tab = plat::CreatePanel(*side, "Tab", {80, 140}, kPink, {190, 0});
    sidePanel->arrowImage = plat::CreateImage(tab->gameObject(), "Arrow", {54, 54}, Picture("arrow_close"));
    // This names the picture the arrow image starts with; a renamed texture must be changed in
    // both places.
    sidePanel->closeArrow = "arrow_close";
    sidePanel->openArrow = "arrow_open";
    sidePanel->colorHolder = &plat::CreateElement(*side, "Colors", {300, 70}, {0, -225})->gameObject();
    sidePanel->colorPrefab = &Swatch(e)->gameObject();
    plat::Button* tabButton = tab->gameObject().AddComponent<plat::Button>();
    tabButton->AddListener(plat::Ref<CustomerRequirment_UI>(sidePanel), &CustomerRequirment_UI::OnPanelPressed);
    ui.sidePanel = sidePanel;

    // The order strip sits between the top bar (down to 181 from the top) and the first level's
    // dark overlay, whose top edge is 350 down: wholly bright, never cut across by the overlay.
    GameObject* strip = &plat::CreatePanel(*ui.inGameRoot, "InGame_CustomerRequirements", {420, 158}, kCream, {0, -266})->gameObject();
    // CreatePanel is given no anchors here, so the strip is anchored to the top centre afterwards
    // and its position set again from there. Being 158 high and centred 266 down, it covers 187 to
    // 345, inside the 181 to 350 gap.
    plat::RectTransform& stripRect = plat::EnsureRectTransform(*strip);
    stripRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    stripRect.SetAnchoredPosition({190, -266});
    auto* stripComp = strip->AddComponent<InGame_CustomerRequirements>();
    stripComp->bootleReq = &plat::CreateElement(*strip, "BottleReq", {150, 150}, {-110, 0})->gameObject();
    stripComp->bootleImage = plat::CreateImage(*stripComp->bootleReq, "Item", {140, 140}, nullptr);
    stripComp->colorReq = &plat::CreateElement(*strip, "ColorReq", {220, 150}, {80, 0})->gameObject();
    // The swatches go straight into the colour part, so switching that part off hides them too.
    stripComp->colorHolder = stripComp->colorReq;
    stripComp->colorPrefab = &Swatch(e)->gameObject();
    ui.strip = stripComp;

    GameObject* bar = &plat::CreateElement(*ui.inGameRoot, "SatsficationBar", {760, 90}, {0, 170}, {0.5f, 0}, {0.5f, 0})->gameObject();
    plat::CreatePanel(*bar, "Track", {760, 64}, Color(1, 1, 1, 0.85f));
    auto* satisfaction = bar->AddComponent<SatsficationBar>();
    plat::UiImage* fill = plat::CreatePanel(*bar, "Fill", {740, 46}, kPink);
    // The fill shows a share of its full width instead of being resized: 0 is empty and 1 is all
    // 740 units, 10 short of the track at each end.
    fill->type = plat::ImageType::Filled;
    fill->fillMethod = plat::FillMethod::Horizontal;
    fill->fillAmount = 0;
    satisfaction->sliderImage = fill;
    const char* faces[] = {"emoji_meh", "emoji_smile", "emoji_heart_eyes"};
    const float ratios[] = {0.33f, 0.66f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        SatsficationRatio r;
        // Maps the ratio onto the 760-wide track from its left edge at -380: 0.33 lands at -129.2,
        // 0.66 at 121.6 and 0.95 at 342. A change of track width must be made here as well. The
        // faces start half transparent.
        r.emoji = plat::CreateImage(*bar, "Emoji", {100, 100}, Picture(faces[i]), Color(1, 1, 1, 0.5f),
                                    {-380 + 760 * ratios[i], 0});
        r.ratio = ratios[i];
        satisfaction->satsficationRatios.push_back(r);
    }
    ui.satisfactionBar = satisfaction;
    // Shown by the steps that fill it (polishing, fitting), once they have begun.
    satisfaction->gameObject().SetActive(false);
    // The satisfaction bar has its own switch, so turning this root on still leaves the bar
    // hidden.
    ui.inGameRoot->SetActive(false);

    // ---- emojis: particle faces on a canvas placed in front of the camera
    plat::Canvas* emojiCanvas = plat::CreateCanvas(e, "EmojiCanvas", 20);
    emojiCanvas->renderMode = plat::CanvasRenderMode::ScreenSpaceCamera;
    emojiCanvas->cameraObject = camera;
    emojiCanvas->planeDistance = 1.0f;
    auto* emojis = emojiCanvas->gameObject().AddComponent<EmojiParticles_Manager>();
    // Each recipe gets its own effect, sorted by its good flag into one of two lists that keep the
    // content's order; a list stays empty if no recipe matches.
    for (const EmojiRecipe& r : content.emojis)
        (r.good ? emojis->goodEmojiParticles : emojis->badEmojiParticles)
            .push_back(EmojiEffect(e, &emojiCanvas->gameObject(), r));
    ui.emojis = emojis;
    return ui;
}

}  // namespace scene
