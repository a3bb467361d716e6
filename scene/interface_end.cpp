// The end-of-level screen on a canvas of its own (it stays up while the game's interface is
// hidden for the photo): the rating ribbon with three stars, the result card with the avatar,
// the percentage count-up and the bonus gauge, the photo frame with its button, the photo
// preview, coins earned and likes, and the final part with share, the prize jar and the two
// next-level buttons, and the keep-photo question over everything.
#include <cstdint>
#include <vector>

#include "core/ContentLoader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "scene/interface.h"
#include "scene/interface_art.h"
#include "scene/interface_style.h"
#include "screens/EndPrize_UI.h"
#include "screens/EndScreenShoot_UI.h"
#include "screens/ScreenShareEndPanel.h"
#include "screens/UIManager.h"

namespace scene {

using namespace uistyle;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

namespace {

// The photo frame: its inside is what the photo shows (760 x 760 at the reference size, so the
// gallery's 700-pixel square fits in the photos of a 1080-wide phone).
constexpr Vec2 kFrameSize{760, 760};
constexpr Vec2 kFramePosition{0, 40};

plat::UiImage* Picture(GameObject& parent, const char* name, Vec2 size, const std::string& icon,
                       Vec2 position, Color color = Color::White()) {
    plat::UiImage* image = plat::CreateImage(parent, name, size, uiart::Icon(icon), color, position);
    image->raycastTarget = false;
    return image;
}

plat::UiImage* Card(GameObject& parent, const char* name, Vec2 size, Vec2 position,
                    Color color = kCream) {
    plat::UiImage* card = plat::CreatePanel(parent, name, size, color, position);
    card->shadow.enabled = true;
    card->shadow.offset = {0, -10};
    card->shadow.color = Color(0.55f, 0.40f, 0.45f, 0.28f);
    card->raycastTarget = false;
    return card;
}

// A copy of a white (sliced) picture in `color`.
plat::SpritePtr Tinted(const plat::SpritePtr& white, Color color) {
    if (!white || !white->texture) return white;
    const plat::Texture& source = *white->texture;
    plat::TexturePtr tex = plat::Texture::Create(source.width(), source.height(), plat::TextureFormat::RGBA32, false);
    std::vector<plat::Color32> pixels = source.GetPixels32();
    for (plat::Color32& p : pixels) {
        p.r = std::uint8_t(float(p.r) * color.r);
        p.g = std::uint8_t(float(p.g) * color.g);
        p.b = std::uint8_t(float(p.b) * color.b);
    }
    tex->SetPixels32(pixels);
    tex->Apply();
    plat::SpritePtr sprite = plat::MakeSprite(tex, plat::SpriteBorder(*white));
    sprite->rect = white->rect;
    return sprite;
}

void BuildRating(GameObject& root, ScreenShareEndPanel& panel) {
    GameObject& top = plat::CreateElement(root, "Rating", {800, 240}, {0, 790})->gameObject();
    plat::UiImage* ribbon = plat::CreateImage(top, "TextStateImage", {560, 120},
                                              plat::RoundedRectSprite(48, 2.0f), Color::White(), {0, -50});
    ribbon->shadow.enabled = true;
    ribbon->shadow.offset = {0, -9};
    ribbon->shadow.color = Color(0.45f, 0.35f, 0.45f, 0.35f);
    ribbon->raycastTarget = false;
    ribbon->type = plat::ImageType::Sliced;
    panel.textStateImage = ribbon;
    panel.textStateText = Label(ribbon->gameObject(), "Word", "Great!", 66, {540, 110}, {0, 4}, Color::White());
    // The ribbon's colour is its picture: mint for three stars, sky for two, peach for one.
    for (Color c : {kMint, kSky, kPeach}) panel.textSatateSprites.push_back(Tinted(ribbon->sprite, c));
    ribbon->sprite = panel.textSatateSprites[1];
    panel.starFull = uiart::Icon("star_full");
    panel.starEmpty = uiart::Icon("star_empty");
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 150.0f : 120.0f;
        panel.starsImages.push_back(Picture(top, "Star", Vec2(size), "star_empty",
                                            {-150.0f + 150.0f * float(i), i == 1 ? 70.0f : 50.0f}));
    }
}

EndScreenShoot_UI* BuildResultCard(GameObject& root, ScreenShareEndPanel& panel) {
    plat::UiImage* card = Card(root, "EndScreenShoot_UI", {900, 190}, {0, 555});
    GameObject& o = card->gameObject();
    auto* ui = o.AddComponent<EndScreenShoot_UI>();
    o.AddComponent<plat::CanvasGroup>();
    if (const GameContent* content = GameContentStore::Get()) ui->words_Data = content->words;
    if (ui->words_Data.goodWords.empty()) ui->words_Data.goodWords = {"Amazing!", "Lovely!"};

    plat::UiImage* disc = plat::CreateImage(o, "AvatarDisc", {150, 150}, plat::CircleSprite(64), kLavender, {-360, 0});
    disc->raycastTarget = false;
    plat::UiImage* avatar = Picture(disc->gameObject(), "Avatar", {136, 136}, "", {0, 0});
    ui->avatarImage.push_back(avatar);
    panel.avatarImage = avatar;

    ui->wordText = Label(o, "WordText", "00%", 56, {400, 90}, {-140, 34});
    ui->wordText->wrap = false;
    GameObject& holder = plat::CreateElement(o, "Holder", {330, 60}, {-140, -50})->gameObject();
    for (int i = 0; i < 3; ++i)
        ui->starsImages.push_back(Picture(holder, "Star", {54, 54}, "star_empty", {-70.0f + 70.0f * float(i), 0}));
    ui->completeStarSprite = uiart::Icon("star_full");
    holder.SetActive(false);
    ui->Holder = &holder;

    // The gauge: a dial whose middle band pays most, the needle swinging from its foot.
    GameObject& gauge = plat::CreateElement(o, "Gauge", {300, 170}, {215, -10})->gameObject();
    const struct { float angle; Color color; } bands[] = {
        {-60, kPeach}, {-30, kButter}, {0, kMint}, {30, kButter}, {60, kPeach}};
    for (const auto& band : bands) {
        plat::UiImage* b = plat::CreatePanel(gauge, "Band", {46, 110}, band.color, {0, -40});
        b->raycastTarget = false;
        plat::RectTransform& rt = b->rectTransform();
        rt.SetPivot({0.5f, 0.0f});
        rt.SetAnchoredPosition({0, -75});
        b->transform().SetLocalEulerAngles({0, 0, band.angle});
    }
    plat::UiImage* needle = plat::CreatePanel(gauge, "Needle", {14, 120}, kInk, {0, -75});
    needle->raycastTarget = false;
    needle->rectTransform().SetPivot({0.5f, 0.0f});
    needle->rectTransform().SetAnchoredPosition({0, -75});
    ui->rotaterHolder = &needle->gameObject();
    plat::CreateImage(gauge, "Hub", {40, 40}, plat::CircleSprite(32), kInk, {0, -75})->raycastTarget = false;
    plat::UiImage* bubble = plat::CreatePanel(gauge, "Bubble", {100, 60}, kRose, {175, 40});
    bubble->raycastTarget = false;
    ui->bubbleMultiText = Label(bubble->gameObject(), "BubbleMultiText", "x2", 40, {100, 56}, {0, 2}, Color::White());
    ui->bonusValueText = Label(gauge, "BonusValueText", "0", 40, {110, 50}, {160, -30}, kGoldText);
    ui->bonusValueText->wrap = false;
    Picture(gauge, "Coin", {40, 40}, "coin", {95, -30});
    // The base pay left of the fan, read from its coin rightwards and clear of the leftmost
    // band (which reaches out to x = -107).
    Picture(gauge, "BaseCoin", {34, 34}, "coin", {-205, -30});
    ui->baseValueText = Label(gauge, "BaseValueText", "0", 32, {90, 44}, {-139, -30}, Color(0.55f, 0.45f, 0.60f, 1));
    ui->baseValueText->wrap = false;
    ui->baseValueText->alignment = plat::TextAnchor::MiddleLeft;
    return ui;
}

// The frame and its button: hidden once the photo is taken.
void BuildPhotoPart(GameObject& root, ScreenShareEndPanel& panel) {
    GameObject& part = plat::CreateElement(root, "PreviewUIHolder", {0, 0})->gameObject();
    plat::EnsureRectTransform(part).StretchToParent();
    panel.previrwUIHolder = &part;

    plat::RectTransform* frame = plat::CreateElement(part, "ScreenRect", kFrameSize, kFramePosition);
    panel.screenRect = frame;
    const float thick = 14, len = 150;
    const Vec2 h = kFrameSize * 0.5f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // An L at each corner, in white with a soft shadow, like a camera's viewfinder.
            plat::UiImage* a = plat::CreatePanel(frame->gameObject(), "Corner", {len, thick}, Color::White(),
                                                 {sx * (h.x - len / 2), sy * (h.y - thick / 2)});
            plat::UiImage* b = plat::CreatePanel(frame->gameObject(), "Corner", {thick, len}, Color::White(),
                                                 {sx * (h.x - thick / 2), sy * (h.y - len / 2)});
            for (plat::UiImage* bar : {a, b}) {
                bar->raycastTarget = false;
                bar->shadow.enabled = true;
                bar->shadow.offset = {0, -4};
                bar->shadow.color = Color(0.3f, 0.2f, 0.3f, 0.35f);
            }
        }

    plat::Button* shoot = LabelButton(part, "PhotoButton", "      Take photo", {600, 170}, kButter, {0, -660});
    Picture(shoot->gameObject(), "Camera", {96, 96}, "camera", {-200, 4});
    shoot->AddListener(plat::Ref<ScreenShareEndPanel>(&panel), &ScreenShareEndPanel::OnScreenShootButtonPressed);
    panel.photoButton = shoot;
}

// Returns the earned pill's coin, where the level's coins fly to.
plat::RectTransform* BuildCoins(GameObject& root, ScreenShareEndPanel& panel) {
    GameObject& coins = plat::CreateElement(root, "CoinsHolder", {900, 130}, {0, -430})->gameObject();
    panel.coinsHolder = &coins;
    plat::UiImage* earned = Card(coins, "Earned", {380, 120}, {-210, 0});
    plat::UiImage* coin = Picture(earned->gameObject(), "Coin", {92, 92}, "coin", {-120, 0});
    panel.earnedValueText.push_back(Label(earned->gameObject(), "EarnedValueText", "0", 64, {220, 100}, {50, 2}, kGoldText));
    plat::UiImage* likes = Card(coins, "Likes", {420, 120}, {210, 0}, kRose);
    panel.likesText = Label(likes->gameObject(), "LikesText", "0 Likes!", 52, {400, 100}, {0, 2}, Color::White());
    return &coin->rectTransform();
}

void BuildFinalPart(GameObject& root, ScreenShareEndPanel& panel) {
    GameObject& part = plat::CreateElement(root, "FinalUIHolder", {0, 0})->gameObject();
    plat::EnsureRectTransform(part).StretchToParent();
    part.SetActive(false);
    PopIn(part, 0.26f);
    panel.finalUIHolder = &part;

    // A lilac tray from the screen's lower edge up to just under the coins, behind share, the
    // jar and the next buttons, so that no bare floor shows round them on a tall screen.
    plat::UiImage* tray = plat::CreatePanel(part, "Tray", {0, 0}, Color(0.93f, 0.88f, 0.96f, 0.98f));
    tray->raycastTarget = false;
    tray->shadow.enabled = true;
    tray->shadow.offset = {0, 10};
    tray->shadow.color = Color(0.55f, 0.40f, 0.45f, 0.22f);
    plat::RectTransform& trayRect = tray->rectTransform();
    trayRect.SetAnchors({0, 0}, {1, 0.5f});
    trayRect.SetPivot({0.5f, 0.5f});
    // Its edges 20 beyond the screen's sides and 40 below its foot; its top 530 below the middle.
    trayRect.SetSizeDelta({40, -490});
    trayRect.SetAnchoredPosition({0, -285});
    panel.finalTray = &tray->gameObject();

    // Share, with the coin badge while the first-share bonus is unpaid.
    GameObject& shareHolder = plat::CreateElement(part, "ShareButtonHolder", {420, 170}, {-230, -650})->gameObject();
    panel.shareButtonHolder = &shareHolder;
    plat::Button* share = LabelButton(shareHolder, "ShareButton", "    Share", {400, 150}, kSky, {0, 0});
    Picture(share->gameObject(), "Icon", {84, 84}, "share", {-110, 6});
    share->AddListener(plat::Ref<ScreenShareEndPanel>(&panel), &ScreenShareEndPanel::OnShareScreenButton);
    plat::UiImage* badge = Picture(shareHolder, "ShareMoneyIcon", {84, 84}, "coin", {180, 70});
    panel.shareMoneyIcon = &badge->gameObject();

    // The prize jar: fills towards the next prize, then fades away.
    plat::UiImage* jarCard = Card(part, "EndPrize_UI", {300, 230}, {260, -640});
    GameObject& jar = jarCard->gameObject();
    auto* prize = jar.AddComponent<EndPrize_UI>();
    jar.AddComponent<plat::CanvasGroup>();
    for (int i = 0; i < 4; ++i) prize->jarsSprites.push_back(uiart::Icon("jar_" + std::to_string(i)));
    prize->outLineIamge = Picture(jar, "OutLine", {170, 170}, "jar_0", {-60, 0}, Color(0.35f, 0.25f, 0.35f, 0.35f));
    prize->outLineIamge->transform().SetLocalScale({1.08f, 1.08f, 1});
    prize->bgImage = Picture(jar, "Bg", {170, 170}, "jar_0", {-60, 0}, Color(0.93f, 0.90f, 0.95f, 1));
    prize->fillImage = Picture(jar, "Fill", {170, 170}, "jar_0", {-60, 0});
    prize->fillImage->type = plat::ImageType::Filled;
    prize->fillImage->fillAmount = 0;
    prize->percentageText = Label(jar, "PercentageText", "0%", 46, {130, 70}, {80, 0});
    jar.SetActive(false);
    panel.endPrize_UI = prize;

    GameObject& buttons = plat::CreateElement(part, "ButtonsHolder", {1000, 200}, {0, -835})->gameObject();
    panel.buttonsHolder = &buttons;
    GameObject& next = plat::CreateElement(buttons, "NextLevelButtonsHolder", {1000, 200})->gameObject();
    next.SetActive(false);
    PopIn(next);
    panel.nextLevelButtonsHolder = &next;
    plat::Button* plain = LabelButton(next, "NextLevelButton", "Next", {420, 160}, kMint, {-230, 0});
    plain->AddListener(plat::Ref<ScreenShareEndPanel>(&panel), &ScreenShareEndPanel::OnNextLevelButtonPressed);
    plat::Button* rewarded = LabelButton(next, "RewardedNextButton", "    Bonus", {420, 160}, kRose, {230, 0});
    Picture(rewarded->gameObject(), "Ad", {80, 80}, "ad", {-110, 6});
    rewarded->AddListener(plat::Ref<ScreenShareEndPanel>(&panel), &ScreenShareEndPanel::Rewarded);
}

void BuildQuestion(GameObject& root, ScreenShareEndPanel& panel) {
    plat::UiImage* dim = plat::CreateImage(root, "SaveDiscardPanel", {0, 0}, nullptr, Color(0.20f, 0.12f, 0.22f, 0.45f));
    dim->rectTransform().StretchToParent();
    GameObject& o = dim->gameObject();
    plat::UiImage* card = Card(o, "Card", {900, 470}, {0, -600});
    Label(card->gameObject(), "Question", "Keep this piece in your gallery?", 54, {820, 150}, {0, 120});
    plat::Button* save = LabelButton(card->gameObject(), "SaveButton", "Keep", {360, 150}, kMint, {-200, -80});
    save->AddListener(plat::Ref<ScreenShareEndPanel>(&panel), &ScreenShareEndPanel::OnSavePressed);
    panel.saveButton = save;
    plat::Button* discard = LabelButton(card->gameObject(), "DiscardButton", "Discard", {360, 150}, kLavender, {200, -80});
    discard->AddListener(plat::Ref<ScreenShareEndPanel>(&panel), &ScreenShareEndPanel::OnDiscardPressed);
    o.SetActive(false);
    PopIn(o, 0.26f);
    panel.saveDiscardPanel = &o;
}

// Coins for the level's pay (the economy's coin burst takes this object over and flies them to
// the coin counter); a copy flies from the share button's badge when the first share pays. The
// pay bursts out of the coins-earned pill, clear of the share button's label below it.
void BuildCollectCoins(GameObject& root, ScreenShareEndPanel& panel) {
    GameObject& burst = plat::CreateElement(root, "CollectCoins", {400, 300}, {-190, -420})->gameObject();
    const Vec2 spots[] = {{-120, 10}, {-40, 60}, {50, 20}, {130, 70}, {-90, -30}, {80, -20}};
    for (Vec2 spot : spots) Picture(burst, "Coin", {90, 90}, "coin", spot);
    burst.SetActive(false);
    panel.collectCoins = &burst;
}

}  // namespace

ScreenShareEndPanel* BuildEndScreen(plat::Engine& e, UIManager& ui) {
    plat::Canvas* canvas = plat::CreateCanvas(e, "EndScreenCanvas", 9);
    GameObject& root = plat::CreateElement(canvas->gameObject(), "ScreenShareEndPanel", {0, 0})->gameObject();
    plat::EnsureRectTransform(root).StretchToParent();
    root.SetActive(false);
    auto* panel = root.AddComponent<ScreenShareEndPanel>();
    panel->canvas = canvas;

    BuildRating(root, *panel);
    panel->endScreenShoot_UI = BuildResultCard(root, *panel);
    ui.endScreenShoot_UI = panel->endScreenShoot_UI.get();

    // The photo preview sits where the frame is; the share sequence enlarges it.
    plat::RectTransform* preview = plat::CreateElement(root, "PreiviewHolder", kFrameSize, kFramePosition);
    panel->preiviewHolder = preview;
    plat::UiImage* photo = plat::CreateImage(preview->gameObject(), "PreviewImage", kFrameSize, nullptr);
    photo->preserveAspect = true;
    photo->raycastTarget = false;
    photo->shadow.enabled = true;
    photo->shadow.offset = {0, -12};
    photo->shadow.color = Color(0.3f, 0.2f, 0.3f, 0.35f);
    photo->gameObject().SetActive(false);
    panel->previewImage = photo;

    BuildPhotoPart(root, *panel);
    BuildCoins(root, *panel);
    BuildFinalPart(root, *panel);
    BuildCollectCoins(root, *panel);
    BuildQuestion(root, *panel);
    ui.screenShareEndPanel = &root;
    return panel;
}

}  // namespace scene
