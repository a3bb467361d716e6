#pragma once
// The first-level cutting tutorial as data: the ordered cut lines the hint shows, each with the
// swipe the hand demonstrates and whether the diamond turns when the entry is shown. The script
// comes with the scene content (assets/content/cutting_tutorial.json).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/fields.h"
#include "platform/math/math.h"
#include "steps/cutting/SwipeDirection.h"

struct CuttingTutorialSteps {
    plat::Vec2 linePosition{0.0f};   // anchored position of the hint's cut line
    plat::Vec3 lineRotation{0.0f};   // Euler degrees of the hint's cut line
    SwipeDirection swipeDirection = SwipeDirection::None;
    float swipePos = 0;              // passed to the hand's swipe
    bool sheftAfter = false;         // turn the diamond when this entry is shown
    SwipeDirection sheftDirection = SwipeDirection::None;  // not read by the step

    void Fields(plat::FieldVisitor& f) {
        f("linePosition", linePosition)("lineRotation", lineRotation)(
            "swipeDirection", swipeDirection)("swipePos", swipePos)("sheftAfter", sheftAfter)(
            "sheftDirection", sheftDirection);
    }
};

struct CuttingStepIntructions {
    std::vector<CuttingTutorialSteps> cuttingTutorialSteps;

    void Fields(plat::FieldVisitor& f) { f("cuttingTutorialSteps", cuttingTutorialSteps); }
};

struct CuttingTutorialLoad {
    std::optional<CuttingStepIntructions> script;
    std::string error;  // names the file and the field when the script is broken
};

// Reads a tutorial script from JSON text; `file` names it in the error line.
CuttingTutorialLoad ParseCuttingTutorial(const std::string& text, const std::string& file);
// Reads assets/content/cutting_tutorial.json (or the FACETTA_CONTENT_DIR folder's copy).
CuttingTutorialLoad LoadCuttingTutorial();
