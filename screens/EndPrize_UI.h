#pragma once
// The prize jar of the end screen: a picture that fills from one fraction to the next while a
// percentage counts up, then fades away and hides itself. One picture per prize, in the order
// the prizes are won.
#include <vector>

#include "platform/sequence/behaviour.h"
#include "platform/ui/sprite.h"

namespace plat {
class UiImage;
class UiText;
}  // namespace plat

class EndPrize_UI : public plat::Behaviour {
    PLAT_COMPONENT(EndPrize_UI)
public:
    plat::Ref<plat::UiImage> outLineIamge, bgImage, fillImage;
    plat::Ref<plat::UiText> percentageText;
    std::vector<plat::SpritePtr> jarsSprites;

    int PrizesCount() const { return int(jarsSprites.size()); }
    void SetSpriteIndex(int value);
    void SetImageSprite(const plat::SpritePtr& value);
    // Fractions 0..1: shows `previus`, then fills to `target` while counting up.
    void SetPrizeValue(float previus, float target);

    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence Fill(int start, int end, float duration, float finalFill);
    plat::SequenceHandle fill_;
};
