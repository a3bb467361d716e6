/*
 * Animates a panel's card scale and group alpha between a closed and a rest pose, driven by a
 * small state machine. OnEnable or Reopen enters the opening phase, BeginClosing the closing one,
 * and Update advances t_ and applies the pose until the phase ends. The rest scale is learnt once
 * and all scales are derived from it. blockedInput_ remembers that closing took the input away, so
 * that showing or hiding the panel can give it back.
 */
#include "presentation/PanelEase.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/ease.h"

plat::GameObject& PanelEase::Card() { return card ? *card : gameObject(); }

plat::CanvasGroup* PanelEase::Group() { return gameObject().GetComponent<plat::CanvasGroup>(); }

// Group() looks the component up on each call, so one has to exist for the fade and the input
// block to work.
void PanelEase::Awake() {
    if (!Group()) gameObject().AddComponent<plat::CanvasGroup>();
}

void PanelEase::OnEnable() {
    // Read once, before the first Apply shrinks the card; a later reading could take a half-closed
    // size for the rest size.
    if (!restKnown_) {
        rest_ = Card().transform().localScale();
        restKnown_ = true;
    }
    if (plat::CanvasGroup* g = Group(); g && blockedInput_) {
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    blockedInput_ = false;
    phase_ = Phase::opening;
    t_ = 0;
    // Puts the card in its closed pose at once, without waiting for the first Update.
    Apply(0, 0);
}

void PanelEase::OnDisable() {
    // Hidden by anyone: the next showing starts from a clean, usable panel.
    if (restKnown_) Settle();
    if (plat::CanvasGroup* g = Group(); g && blockedInput_) {
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    blockedInput_ = false;
}

void PanelEase::Settle() {
    phase_ = Phase::still;
    shrunk_ = false;
    Card().transform().SetLocalScale(rest_);
    if (plat::CanvasGroup* g = Group(); g && fade) g->alpha = 1.0f;
}

void PanelEase::Apply(float scaleShare, float alpha) {
    // With closedScale 0.82 a share of 0 gives 0.82, 0.5 gives 0.91 and 1 gives 1. OutBack passes
    // 1 on its way, which makes the overshoot.
    const float s = closedScale + (1.0f - closedScale) * scaleShare;
    Card().transform().SetLocalScale(rest_ * s);
    if (plat::CanvasGroup* g = Group(); g && fade) g->alpha = alpha;
}

void PanelEase::Update() {
    if (phase_ == Phase::still) return;
    t_ += plat::Time::unscaledDeltaTime();
    if (phase_ == Phase::opening) {
        const float k = openTime > 0 ? std::clamp(t_ / openTime, 0.0f, 1.0f) : 1.0f;
        Apply(plat::EaseValue(plat::Ease::OutBack, k), plat::EaseValue(plat::Ease::OutQuad, k));
        if (k >= 1.0f) Settle();
        return;
    }
    const float k = closing_ > 0 ? std::clamp(t_ / closing_, 0.0f, 1.0f) : 1.0f;
    Apply(1.0f - plat::EaseValue(plat::Ease::InQuad, k), 1.0f - k);
    if (k < 1.0f) return;
    if (hideAtEnd_) {
        gameObject().SetActive(false);  // OnDisable settles scale, alpha and input
    } else {
        phase_ = Phase::still;  // stays small and still until its owner hides it
        shrunk_ = true;
    }
}

void PanelEase::Close() {
    if (!gameObject().activeInHierarchy()) {
        // The panel may be inactive only through a parent; clearing its own flag keeps it from
        // appearing when that parent is shown.
        gameObject().SetActive(false);
        return;
    }
    BeginClosing(closeTime, true);
}

void PanelEase::ShrinkAway(float seconds) {
    if (gameObject().activeInHierarchy()) BeginClosing(seconds, false);
}

void PanelEase::BeginClosing(float seconds, bool hide) {
    if (phase_ == Phase::closing) {
        // A second request does not restart the timer. It can only add the hiding, as when Close
        // follows ShrinkAway.
        hideAtEnd_ = hideAtEnd_ || hide;
        return;
    }
    if (!restKnown_) {
        rest_ = Card().transform().localScale();
        restKnown_ = true;
    }
    // Closing from half-way open goes on from where the panel stands.
    const float shown = phase_ == Phase::opening && openTime > 0 ? std::clamp(t_ / openTime, 0.0f, 1.0f) : 1.0f;
    phase_ = Phase::closing;
    closing_ = seconds;
    hideAtEnd_ = hide;
    // Carries the share of time over: 0.13 of 0.26 seconds open is 0.5, so a 0.18 second close
    // starts at 0.09.
    t_ = closing_ * (1.0f - shown);
    if (plat::CanvasGroup* g = Group()) {
        // The or keeps an earlier block on record; a group that took no input before is not
        // switched on later.
        blockedInput_ = blockedInput_ || g->interactable || g->blocksRaycasts;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void PanelEase::Hide(plat::GameObject* panel) {
    if (!panel) return;
    if (PanelEase* ease = panel->GetComponent<PanelEase>()) return ease->Close();
    panel->SetActive(false);
}

void PanelEase::Reopen() {
    // A close that is a quarter done gives 0.75, so opening resumes at 0.26 * 0.75 = 0.195
    // seconds. A card already shrunk away starts from 0.
    const float shown = phase_ == Phase::closing && closing_ > 0 ? 1.0f - std::clamp(t_ / closing_, 0.0f, 1.0f)
                                                                 : (shrunk_ ? 0.0f : 1.0f);
    if (phase_ != Phase::closing && !shrunk_) return;  // open or opening already
    if (plat::CanvasGroup* g = Group(); g && blockedInput_) {
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    blockedInput_ = false;
    shrunk_ = false;
    phase_ = Phase::opening;
    t_ = openTime * shown;
}

void PanelEase::Show(plat::GameObject* panel) {
    if (!panel) return;
    PanelEase* ease = panel->GetComponent<PanelEase>();
    // A panel that is already active gets no new OnEnable, so the reopening has to be asked for
    // directly.
    if (ease && panel->activeInHierarchy()) return ease->Reopen();
    panel->SetActive(true);
}

void PanelEase::ShrinkAway(plat::GameObject* panel, float seconds) {
    if (!panel) return;
    if (PanelEase* ease = panel->GetComponent<PanelEase>()) ease->ShrinkAway(seconds);
}
