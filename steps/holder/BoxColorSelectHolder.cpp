/*
 * Hands both calls to the shared check-mark templates, with selectedButton as the state they read
 * and replace.
 */
#include "steps/holder/BoxColorSelectHolder.h"

#include "steps/holder/BoxColorSelectButton.h"
#include "steps/holder/CheckMarkPanel.h"

void BoxColorSelectHolder::ChangeSelectedItem(BoxColorSelectButton* button) {
    checkmarks::ChangeSelectedItem(selectedButton, button);
}

void BoxColorSelectHolder::SelectObjectWithId(int id) {
    checkmarks::SelectObjectWithId(gameObject(), selectedButton, id, "BoxColorSelectHolder");
}
