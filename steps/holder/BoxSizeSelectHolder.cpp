/*
 * Hands both calls to the shared check-mark templates, which read and replace selectedButton as
 * the mark moves.
 */
#include "steps/holder/BoxSizeSelectHolder.h"

#include "steps/holder/BoxSizeSelectButton.h"
#include "steps/holder/CheckMarkPanel.h"

void BoxSizeSelectHolder::ChangeSelectedItem(BoxSizeSelectButton* button) {
    checkmarks::ChangeSelectedItem(selectedButton, button);
}

void BoxSizeSelectHolder::SelectObjectWithId(int id) {
    checkmarks::SelectObjectWithId(gameObject(), selectedButton, id, "BoxSizeSelectHolder");
}
