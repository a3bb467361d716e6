#pragma once
// What every check-mark panel does, whatever its button kind: at most one check mark shown,
// moved to a pressed button after its effect, or set by child number (-1 hides it and keeps
// the button recorded). `Button` has ChangecheckMarkImageState(bool).
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace checkmarks {

template <class Button>
void ChangeSelectedItem(plat::Ref<Button>& selected, Button* button) {
    if (Button* old = selected.get()) old->ChangecheckMarkImageState(false);
    selected = button;
    if (button) button->ChangecheckMarkImageState(true);
}

template <class Button>
void SelectObjectWithId(plat::GameObject& panel, plat::Ref<Button>& selected, int id,
                        const char* panelName) {
    Button* old = selected.get();
    if (id == -1) {
        if (old) old->ChangecheckMarkImageState(false);
        return;
    }
    const auto& children = panel.children();
    if (id < 0 || size_t(id) >= children.size()) {
        plat::LogWarning(std::string(panelName) + ": no button " + std::to_string(id));
        return;
    }
    Button* button = children[size_t(id)]->template GetComponent<Button>();
    if (!button) {
        plat::LogWarning(std::string(panelName) + ": child " + std::to_string(id) +
                         " is not a button");
        return;
    }
    if (old) old->ChangecheckMarkImageState(false);
    selected = button;
    button->ChangecheckMarkImageState(true);
}

}  // namespace checkmarks
