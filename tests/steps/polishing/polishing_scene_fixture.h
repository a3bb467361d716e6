#pragma once
// The workshop scene brought to the polishing step the way a player gets there: a holder chosen
// and put on the table, one cut (or the first level's hand-over, which always keeps the ideal
// shape), Done, and the cutting step's hand-over; the step is playing when Enter returns.
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/autoplay_cutting.h"
#include "platform/mesh/painting/change_counter.h"
#include "platform/mesh/texel_counter.h"
#include "platform/mesh/painting/paintable_texture.h"
#include "steps/polishing/PolishingDiamond_LevelStep.h"
#include "tests/steps/cutting/cutting_scene_fixture.h"

namespace polishingtest {

class PolishingSceneFixture : public cuttingtest::CuttingSceneFixture {
protected:
    // Level 1 hands over the ideal shape; later levels keep the cut stone after one rough cut.
    void EnterPolishing(int storedLevel, int kind = -1) {
        if (kind < 0) Enter(storedLevel);
        else EnterWithKind(storedLevel, kind);
        if (storedLevel != 1) {
            const CutStroke s = CrossStroke(camera(), holder(), 0.0f, -55.0f);
            SwipeAndWait(s.from, s.to);
        }
        cutting().OnDoneButtonPressed();
        for (int i = 0; i < 600 && !(polishing().playing() && level().gameStep == GameSteps::polishingDiamond); ++i)
            RunFrames(1);
        ASSERT_TRUE(polishing().playing());
    }
    PolishingDiamond_LevelStep& polishing() {
        return *dynamic_cast<PolishingDiamond_LevelStep*>(level().polishing.get());
    }
    plat::GameObject& cover() { return *holder().paintCover.get(); }
    plat::ChangeCounter& counter() { return *cover().GetComponent<plat::ChangeCounter>(); }
    plat::PaintCanvas& canvas() { return cover().GetComponent<plat::PaintableTexture>()->canvas(); }
    plat::GameObject& diamond() { return *polishing().Diamond(); }
    // The middle of the stone on the screen.
    plat::Vec2 StoneCentre() { return Screen(cover().GetComponent<plat::Renderer>()->bounds().center); }
    // Holds the finger still at `at` for `seconds`, running the frames.
    void HoldFor(plat::Vec2 at, double seconds) {
        input().Hold(at, seconds);
        while (!input().idle()) RunFrames(1);
    }
    // Paints `share` (0..1) of the texels the counter counts, in texture order, to the polished
    // colour, through the canvas (so the counter follows as it does for the brush).
    void PaintCountedShare(float share) {
        auto* filter = cover().GetComponent<plat::MeshFilter>();
        plat::PaintCanvas& c = canvas();
        const int w = c.texture().width(), h = c.texture().height();
        const std::vector<std::uint8_t> mask = plat::BuildUvCoverageMask(*filter->sharedMesh(), 0, w, h);
        int counted = 0;
        for (std::uint8_t m : mask) counted += m != 0;
        int left = int(std::lround(double(share) * counted));
        for (int y = 0; y < h && left > 0; ++y)
            for (int x = 0; x < w && left > 0; ++x)
                if (mask[size_t(y) * size_t(w) + size_t(x)]) {
                    c.FillRect({x, y, 1, 1}, {255, 255, 255, 0});
                    --left;
                }
    }
};

}  // namespace polishingtest
