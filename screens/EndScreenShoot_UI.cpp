/*
 * Drives two independent parts of the end screen, the score count and the bonus needle.
 * SetPercentageValue starts a count that ends by activating Holder and swapping the number for a
 * word of praise. OnEnable starts Swing, which turns the needle, while Update reads the needle's
 * angle back and derives the multiplier and bonus from it. Once activateBar is false, Update
 * leaves the last multiplier standing, and Swing ends after finishing its current pair of legs.
 */
#include "screens/EndScreenShoot_UI.h"

#include <cmath>
#include <cstdio>

#include "customer/UiPictures.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

void SetText(const plat::Ref<plat::UiText>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Normalised linear interpolation the short way.
plat::Quat Nlerp(plat::Quat a, plat::Quat b, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round, so one end is flipped.
    if (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0) b = -b;
    plat::Quat q = a * (1.0f - t) + b * t;
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return n > 0 ? q * (1.0f / n) : a;
}

}  // namespace

void EndScreenShoot_UI::SetInitialvalue(int value) {
    initialValue = value;
    SetText(baseValueText, std::to_string(value));
}

void EndScreenShoot_UI::SetPercentageValue(int count) {
    // An earlier count is stopped first, or both would write to wordText.
    StopSequence(countUp_);
    countUp_ = StartSequence(CountUp(count));
}

plat::Sequence EndScreenShoot_UI::CountUp(int count) {
    for (float t = 0; t < 2.0f;) {
        t += plat::Time::deltaTime();
        // The factor 0.5 spreads the count over two seconds: with a count of 80, one second in
        // shows 40.
        const float shown = plat::Lerp(0.0f, float(count), t * 0.5f);
        char text[16];
        std::snprintf(text, sizeof text, "%02d%%", int(std::lround(shown)));
        SetText(wordText, text);
        co_await plat::NextFrame();
    }
    SetText(wordText, std::to_string(count) + "%");
    if (Holder) Holder->SetActive(true);
    co_await plat::Seconds(0.6);
    SetGoodWordText();
}

void EndScreenShoot_UI::SetGoodWordText() {
    std::vector<std::string> words;
    for (const std::string& w : words_Data.goodWords)
        if (w != headlineWord) words.push_back(w);
    if (words.empty()) words = words_Data.goodWords;  // only the headline's word is listed
    if (words.empty()) return;
    SetText(wordText, words[size_t(plat::Random::Range(0, int(words.size())))]);
}

void EndScreenShoot_UI::SetSprite(const std::string& picture) {
    plat::SpritePtr sprite = uipictures::Sprite(picture);
    for (const auto& image : avatarImage)
        if (image) image->sprite = sprite;
}

void EndScreenShoot_UI::SetStarsCount(int count) {
    // Bounded by the list as well, so a count of 5 with three images changes three, and a count of
    // zero or less changes none.
    for (int i = 0; i < count && i < int(starsImages.size()); ++i)
        if (plat::UiImage* star = starsImages[size_t(i)].get()) star->sprite = completeStarSprite;
}

void EndScreenShoot_UI::FadeOut(float time) {
    plat::CanvasGroup* group = gameObject().GetComponent<plat::CanvasGroup>();
    if (!group) return;
    plat::TweenValue(group, group->alpha, 0.0f, time, [group](float a) { group->alpha = a; });
}

int EndScreenShoot_UI::MultiplierFor(float degrees) {
    // Expects the angle without its sign. The bounds are strict: 7.999 gives 8, exactly 8 gives 4
    // and exactly 23 gives 2.
    if (degrees < 8) return 8;
    if (degrees < 23) return 4;
    return 2;
}

void EndScreenShoot_UI::OnEnable() {
    activateBar = true;
    StartSequence(Swing());
}

plat::Sequence EndScreenShoot_UI::Swing() {
    plat::Ref<plat::GameObject> needle = rotaterHolder;
    if (!needle) co_return;
    const plat::Vec3 e = needle->transform().localEulerAngles();
    const plat::Quat left = plat::Euler(e.x, e.y, rotatorRanges.x);
    const plat::Quat right = plat::Euler(e.x, e.y, rotatorRanges.y);
    // The time of one leg, so the default of 0.8 makes a full swing 1.6 seconds. A period of zero
    // would skip the inner loop and its wait, and the outer loop would then spin without ever
    // yielding.
    const float period = rotateTime > 0 ? rotateTime : 0.8f;
    while (activateBar) {
        for (int leg = 0; leg < 2; ++leg) {
            const plat::Quat from = leg == 0 ? left : right;
            const plat::Quat to = leg == 0 ? right : left;
            for (float t = 0; t < period;) {
                t += plat::Time::deltaTime();
                // Tested again after each wait, as the needle may have gone between frames.
                if (!needle) co_return;
                needle->transform().SetLocalRotation(Nlerp(from, to, std::min(1.0f, t / period)));
                co_await plat::NextFrame();
            }
        }
    }
}

void EndScreenShoot_UI::Update() {
    if (!activateBar || !rotaterHolder) return;
    float z = rotaterHolder->transform().eulerAngles().z;
    // Brings the angle to a signed one around zero: 350 becomes -10, whose size of 10 earns a
    // multiplier of 4 just as +10 does.
    if (z > 180) z -= 360;
    // To a thousandth of a degree: an angle set to 8 reads back as 7.99999 through the rotation.
    z = std::round(std::fabs(z) * 1000.0f) / 1000.0f;
    currentZRot = z;
    currentMultiplier = MultiplierFor(z);
    SetText(bubbleMultiText, "x" + std::to_string(currentMultiplier));
    SetText(bonusValueText, std::to_string(initialValue * currentMultiplier));
}

void EndScreenShoot_UI::Fields(plat::FieldVisitor& f) {
    f("avatarImage", avatarImage)("wordText", wordText)("Holder", Holder)("starsImages",
                                                                           starsImages)(
        "rotaterHolder", rotaterHolder)("rotatorRanges", rotatorRanges)("rotateTime", rotateTime)(
        "bubbleMultiText", bubbleMultiText)("bonusValueText", bonusValueText)(
        "baseValueText", baseValueText)("initialValue", initialValue)(
        "currentMultiplier", currentMultiplier)("activateBar", activateBar)("currentZRot",
                                                                             currentZRot);
}
