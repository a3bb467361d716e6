/*
 * Builds the test advertisement's interface once in Awake, then has Update copy the simulator's
 * state into it every frame: card, countdown, close button and banner strip. Taps travel the other
 * way, from the button listeners into the simulator, which decides whether they have an effect.
 * The simulator is looked up at each use instead of being stored, and when there is none both the
 * card and the banner are hidden.
 */
#include "platform/services/ad_overlay.h"

#include <cmath>

#include "platform/services/ad_simulator.h"
#include "platform/services/platform_services.h"
#include "platform/ui/ui_factory.h"

namespace plat {

AdSimulator* AdOverlayView::Simulator() const {
    auto* services = engine().FindService<PlatformServices>();
    // The cast gives null when the engine uses another mediation, so callers must check the
    // result.
    return services ? dynamic_cast<AdSimulator*>(&services->ads()) : nullptr;
}

void AdOverlayView::Awake() {
    GameObject& root = gameObject();
    // The card fills the whole screen whatever its shape (a tall phone is taller than the
    // 1080 x 1920 layout), so nothing of the game shows or takes a tap around it.
    UiImage* card = CreateImage(root, "TestAd", Vec2(0.0f), nullptr, Color(0.18f, 0.15f, 0.26f, 0.97f));
    card->rectTransform().StretchToParent();
    auto* tap = card->gameObject().AddComponent<Button>();
    tap->pressScale = 1.0f;
    tap->AddListener([this] {
        if (AdSimulator* sim = Simulator()) sim->Click();
    });
    // Light lettering on the dark card, so that the countdown reads at a glance.
    const Color lettering(0.98f, 0.95f, 1.0f, 1.0f);
    CreateText(card->gameObject(), "Title", "Test advertisement", 76.0f, Vec2(960.0f, 140.0f), Vec2(0.0f, 260.0f))
        ->color = lettering;
    countdown_ = CreateText(card->gameObject(), "Countdown", "", 56.0f, Vec2(960.0f, 110.0f), Vec2(0.0f, 80.0f));
    countdown_->color = Color(1.0f, 0.86f, 0.52f, 1.0f);
    Button* close = CreateButton(card->gameObject(), "Close", "Close", Vec2(600.0f, 130.0f),
                                 Color(0.98f, 0.86f, 0.90f, 1.0f), Vec2(0.0f, -620.0f));
    close->AddListener([this] {
        if (AdSimulator* sim = Simulator()) sim->Close();
    });
    close_ = &close->gameObject();
    closeLabel_ = close->gameObject().GetComponentInChildren<UiText>(true);
    card_ = &card->gameObject();

    // The banner strip sits on the screen's bottom edge, across its whole width.
    UiImage* banner = CreateImage(root, "TestBanner", Vec2(0.0f), nullptr, Color::White());
    RectTransform& strip = banner->rectTransform();
    // With the x anchors at 0 and 1, a width delta of 0 means the full parent width. Both y
    // anchors are 0, so 170 is the strip's height, measured up from its bottom pivot.
    strip.SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    strip.SetPivot(Vec2(0.5f, 0.0f));
    strip.SetSizeDelta(Vec2(0.0f, 170.0f));
    strip.SetAnchoredPosition(Vec2(0.0f));
    CreateText(banner->gameObject(), "Label", "Test banner", 48.0f, Vec2(1000.0f, 120.0f));
    banner_ = &banner->gameObject();
    // Both parts start hidden, and Update shows them when the simulator has something to draw.
    card_->SetActive(false);
    banner_->SetActive(false);
}

void AdOverlayView::Update() {
    AdSimulator* sim = Simulator();
    // One snapshot serves the whole update, so the card, text and button agree with each other.
    const auto overlay = sim ? sim->overlay() : std::nullopt;
    if (GameObject* card = card_.get()) {
        // SetActive is called only on a change, not every frame.
        if (card->activeSelf() != overlay.has_value()) card->SetActive(overlay.has_value());
    }
    if (overlay) {
        const bool rewarding = overlay->format == AdFormat::Rewarded || overlay->format == AdFormat::RewardedInterstitial;
        // Rounded up, so 2.1 seconds left reads as 3 and the count reaches 0 only when the time
        // has run out.
        const int seconds = int(std::ceil(overlay->secondsLeft));
        // Stays empty for an interstitial whose countdown is over, which clears the last number
        // from the screen.
        std::string line;
        if (rewarding) line = overlay->rewardEarned ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
        else if (seconds > 0) line = "Close in " + std::to_string(seconds) + " s";
        if (UiText* text = countdown_.get()) text->SetText(line);
        if (GameObject* close = close_.get(); close && close->activeSelf() != overlay->canClose)
            close->SetActive(overlay->canClose);
        if (UiText* label = closeLabel_.get())
            label->SetText(rewarding && !overlay->rewardEarned ? "Skip (no reward)" : "Close");
    }
    // The pointer leads into the simulator's own map, so it is used within this call and not kept.
    const AdViewState* view = sim && !bannerUnit.empty() ? sim->View(AdFormat::Banner, bannerUnit) : nullptr;
    // A banner can be made visible before its load has finished; the strip waits for both.
    const bool showBanner = view && view->loaded && view->visible;
    if (GameObject* banner = banner_.get()) {
        if (banner->activeSelf() != showBanner) banner->SetActive(showBanner);
        if (showBanner)
            if (auto* image = banner->GetComponent<UiImage>())
                image->color = Color(view->background.r, view->background.g, view->background.b, view->background.a);
    }
}

void AdOverlayView::Fields(FieldVisitor& f) {
    f("bannerUnit", bannerUnit)("card", card_)("countdown", countdown_)("close", close_)("closeLabel", closeLabel_)(
        "banner", banner_);
}

AdOverlayView* InstallAdOverlay(Engine& engine) {
    auto& services = engine.Service<PlatformServices>();
    // Checked before anything is created, so another mediation leaves no empty canvas behind.
    if (!dynamic_cast<AdSimulator*>(&services.ads())) return nullptr;
    Canvas* canvas = CreateCanvas(engine, "AdOverlay", 1000);
    engine.DontDestroyOnLoad(&canvas->gameObject());
    auto* view = canvas->gameObject().AddComponent<AdOverlayView>();
    // Setting this after AddComponent is fine because Awake does not read it; Update does, each
    // frame.
    view->bannerUnit = services.settings().androidAdUnits.banner;
    return view;
}

}  // namespace plat
