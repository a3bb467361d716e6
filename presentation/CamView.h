#pragma once
// The named viewpoints of the workshop camera. Each has a camera and a light placement in the
// scene (CameraShopLocation); the crafting steps move between them through the camera rig.
#include <cstdint>

enum class CamView : std::int32_t {
    startPos = 0,
    pickingFlower1 = 1,
    pickingFlower2 = 2,
    tablePos1 = 3,
    tablePos2 = 4,
    tablePos3 = 5,
    endPos = 6,
    shopPos1 = 7,
    shopPos2 = 8,
    pickshape = 9,
    vaseEnd = 10,
    boxPos = 11,
    spongePos = 12,
    bouqatPos = 13,
    pickshape2 = 14,
    pickFlowerTutorial = 15,
};

// "pickingFlower1", ... for log lines.
const char* CamViewName(CamView view);
