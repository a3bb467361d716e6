#pragma once
// The result card of the end screen: the customer's avatar, a percentage that counts up and
// then turns into a word of praise, stars, and a bonus gauge whose needle swings to and fro and
// whose angle from upright sets the multiplier shown beside the coins earned (x8 near upright,
// x4 further out, x2 at the ends). The multiplier is shown only; it changes no payment.
#include <string>
#include <vector>

#include "core/ContentRecords.h"
#include "platform/math/math.h"
#include "platform/ui/sprite.h"
#include "screens/HudPartners.h"

namespace plat {
class UiImage;
class UiText;
class CanvasGroup;
}  // namespace plat

class EndScreenShoot_UI : public ResultPhotoView {
    PLAT_COMPONENT(EndScreenShoot_UI)
public:
    std::vector<plat::Ref<plat::UiImage>> avatarImage;
    plat::Ref<plat::UiText> wordText;
    Words_Data words_Data;
    plat::Ref<plat::GameObject> Holder;
    plat::SpritePtr completeStarSprite;
    std::vector<plat::Ref<plat::UiImage>> starsImages;
    plat::Ref<plat::GameObject> rotaterHolder;
    plat::Vec2 rotatorRanges{-80.0f, 80.0f};
    float rotateTime = 0.8f;
    plat::Ref<plat::UiText> bubbleMultiText;
    plat::Ref<plat::UiText> bonusValueText;
    plat::Ref<plat::UiText> baseValueText;
    // The end screen's headline word ("Amazing!"): the praise that follows the count-up is
    // another word, so that the screen never says the same thing twice.
    std::string headlineWord;
    int initialValue = 1;
    int currentMultiplier = 1;
    bool activateBar = false;
    float currentZRot = 0;

    void SetInitialvalue(int value);
    void SetPercentageValue(int count) override;
    void SetGoodWordText();
    void SetSprite(const std::string& picture) override;
    void SetStarsCount(int count);
    void SetAvatarName(const std::string&) override {}
    void FadeOut(float time);

    // The multiplier for a needle `degrees` from upright (0..180).
    static int MultiplierFor(float degrees);

    void OnEnable() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence CountUp(int count);
    plat::Sequence Swing();
    plat::SequenceHandle countUp_;
};
