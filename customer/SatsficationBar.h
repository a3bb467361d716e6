#pragma once
// The satisfaction bar: a fill that follows the player's progress while polishing or fitting,
// and a row of emojis that light up (white, with a pop) as the fill passes their thresholds.
// Emojis only light up; ResetBar darkens them again.
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

namespace plat {
class UiImage;
class CanvasGroup;
}  // namespace plat

struct SatsficationRatio {
    plat::Ref<plat::UiImage> emoji;
    float ratio = 0;  // threshold in [0, 1]
    bool isDone = false;

    void Fields(plat::FieldVisitor& f) { f("emoji", emoji)("ratio", ratio)("isDone", isDone); }
};

class SatsficationBar : public plat::Behaviour {
    PLAT_COMPONENT(SatsficationBar)
public:
    plat::Ref<plat::UiImage> sliderImage;          // filled image
    std::vector<plat::Color> colorGradient;        // not read by any code
    plat::Ref<plat::CanvasGroup> cv;               // not read by any code
    std::vector<SatsficationRatio> satsficationRatios;

    // Fills to `value` over 0.19 s and lights every threshold at or below it, in list order.
    void SetSliderValue(float value);
    void ResetBar();
    // Resets, then gives each emoji its picture when the list matches the thresholds one to one.
    void SetEmojis(const std::vector<std::string>& sprites);

    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Tween fill_;
};
