// The diamond's colour panel: one check mark at most, a press repeats its colour change and
// keeps the mark, -1 hides the mark and a press shows it again, swatches take the table's
// colours, and every press vibrates 35 ms.
#include <gtest/gtest.h>

#include "platform/services/haptics.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "steps/holder/ColorSelectButton.h"
#include "steps/holder/ColorsSelectHolder.h"
#include "tests/harness/engine_fixture.h"

namespace {

// Builds a canvas with a row of three colour buttons, presses or selects them, and reads back the
// check marks, the image colours and the recorded vibrations. The constructor wires the parts by
// hand: a button's id, its place in the holder's buttonColors and its place in the buttons list
// are the same index, which lets the tests address all three by one number. No frames run between
// an action and its checks, so each effect has to be complete when the call returns.
class ColourPanelTest : public plat::test::EngineFixture {
protected:
    ColourPanelTest() {
        auto h = std::make_unique<plat::FakeHaptics>();
        // The raw pointer is taken before the move gives the object away; afterwards h is null.
        haptics = h.get();
        engine().Service<plat::PlatformServices>().Use(std::move(h));
        plat::GameObject& canvas = plat::CreateCanvas(engine(), "Canvas")->gameObject();
        plat::GameObject& row = plat::CreateElement(canvas, "Row", {800, 100})->gameObject();
        holder = row.AddComponent<ColorsSelectHolder>();
        for (int i = 0; i < 3; ++i) {
            plat::UiImage* img = plat::CreateImage(row, "B", {50, 50}, nullptr);
            plat::GameObject* mark = &plat::CreateElement(img->gameObject(), "Check", {10, 10})->gameObject();
            mark->SetActive(false);
            auto* b = img->gameObject().AddComponent<ColorSelectButton>();
            b->id = i;
            b->checkMarkImage = mark;
            buttons.push_back(b);
            holder->buttonColors.push_back(img);
        }
    }
    // Reads the mark's own active flag, whatever the state of its parents.
    bool Mark(int i) { return buttons[size_t(i)]->checkMarkImage->activeSelf(); }
    int Marks() { return int(Mark(0)) + int(Mark(1)) + int(Mark(2)); }

    plat::FakeHaptics* haptics = nullptr;
    ColorsSelectHolder* holder = nullptr;
    std::vector<ColorSelectButton*> buttons;
};

TEST_F(ColourPanelTest, PressMovesTheSingleMarkAndVibrates) {
    buttons[1]->OnButtonPressed();
    EXPECT_TRUE(Mark(1));
    EXPECT_EQ(Marks(), 1);
    buttons[2]->OnButtonPressed();
    EXPECT_TRUE(Mark(2));
    EXPECT_EQ(Marks(), 1);
    buttons[2]->OnButtonPressed();  // the marked one again keeps its mark
    EXPECT_TRUE(Mark(2));
    EXPECT_EQ(Marks(), 1);
    // Three entries for three presses: pressing the button that is already marked vibrates too.
    EXPECT_EQ(haptics->vibrations(), (std::vector<int>{35, 35, 35}));
}

TEST_F(ColourPanelTest, SelectByIdAndMinusOne) {
    holder->SelectObjectWithId(0);
    EXPECT_TRUE(Mark(0));
    holder->SelectObjectWithId(-1);
    EXPECT_EQ(Marks(), 0);
    EXPECT_EQ(holder->selectedButton.get(), buttons[0]);  // still recorded
    // Button 0 is still the recorded selection here, so this covers pressing the selected button
    // while its mark is hidden.
    buttons[0]->OnButtonPressed();
    EXPECT_TRUE(Mark(0));
    holder->SelectObjectWithId(7);  // no such button: logged, nothing changes
    EXPECT_TRUE(Mark(0));
    EXPECT_EQ(log.CountContaining("no colour button 7"), 1);
}

TEST_F(ColourPanelTest, SwatchesTakeTheTableColours) {
    ColorData data;
    // Two colours for three buttons, so the table has no entry at index 2 and the last image is
    // expected to be white.
    for (plat::Color c : {plat::Color(1, 0, 0, 1), plat::Color(0, 1, 0, 1)}) {
        ColorComponent component;
        component.color = c;
        data.colorComponents.push_back(component);
    }
    holder->ChangeUIColors(data);
    EXPECT_EQ(buttons[0]->gameObject().GetComponent<plat::UiImage>()->color, plat::Color(1, 0, 0, 1));
    EXPECT_EQ(buttons[1]->gameObject().GetComponent<plat::UiImage>()->color, plat::Color(0, 1, 0, 1));
    EXPECT_EQ(buttons[2]->gameObject().GetComponent<plat::UiImage>()->color, plat::Color::White());
}

}  // namespace
