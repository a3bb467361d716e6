/*
 * Draws distinct random child indices of the panel first, then gives each drawn option the ad
 * picture, the ad requirement and a badge.
 */
#include "steps/holder/Selecting_UI_Holder.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "steps/holder/Select_Button.h"

void Selecting_UI_Holder::SelectRandomLockedAd(int minusCount, int itemscount) {
    plat::GameObject* panel = holder.get();
    if (!panel) return;
    const auto& children = panel->children();
    // Child 0 and the last minusCount children are never drawn: 8 children with minusCount 2 give
    // end 6, so indices 1 to 5 and at most 5 locks.
    const int end = int(children.size()) - minusCount;  // indices 1 .. end-1
    const int available = end - 1;
    if (itemscount > available) {
        // Redrawing until enough different indices come up would never end.
        plat::LogWarning("Selecting_UI_Holder: " + std::to_string(itemscount) + " locks asked, " +
                         std::to_string(available < 0 ? 0 : available) + " options can take one");
        // On an empty or very short panel this can be zero or negative, and then the drawing loop
        // below does not run at all.
        itemscount = available;
    }
    std::vector<int> taken;
    while (int(taken.size()) < itemscount) {
        const int index = plat::Random::Range(1, end);
        bool seen = false;
        for (int t : taken) seen = seen || t == index;
        if (!seen) taken.push_back(index);
    }
    for (int index : taken) {
        plat::GameObject* option = children[size_t(index)];
        if (auto* image = option->GetComponent<plat::UiImage>()) image->sprite = withAdSprite;
        if (auto* button = option->GetComponent<Select_Button>()) button->SetRequireAD();
        if (adIcon) engine().Instantiate(*adIcon, option);
    }
}
