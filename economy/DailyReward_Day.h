#pragma once
// One day's cell of the daily calendar: the prize label, the picture of a day still to come,
// the collected mark and the shine of the day that can be claimed now.
#include "platform/sequence/behaviour.h"

namespace plat {
class UiImage;
class UiText;
}  // namespace plat

class DailyReward_Day : public plat::Behaviour {
    PLAT_COMPONENT(DailyReward_Day)
public:
    plat::Ref<plat::UiImage> UnCollectedImage;
    plat::Ref<plat::UiText> prizetext;
    plat::Ref<plat::GameObject> shineImage;
    plat::Ref<plat::GameObject> collectedState;

    void SetRewardCountValue(int value);

    void Fields(plat::FieldVisitor& f) override {
        f("UnCollectedImage", UnCollectedImage)("prizetext", prizetext)("shineImage", shineImage)(
            "collectedState", collectedState);
    }
};
