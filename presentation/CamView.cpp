/*
 * Maps each camera view to a string literal spelled like its enumerator, so the result stays valid
 * for the whole run and is not freed.
 */
#include "presentation/CamView.h"

const char* CamViewName(CamView view) {
    // There is no default label, so a compiler can warn when a new view has no case.
    switch (view) {
        case CamView::startPos: return "startPos";
        case CamView::pickingFlower1: return "pickingFlower1";
        case CamView::pickingFlower2: return "pickingFlower2";
        case CamView::tablePos1: return "tablePos1";
        case CamView::tablePos2: return "tablePos2";
        case CamView::tablePos3: return "tablePos3";
        case CamView::endPos: return "endPos";
        case CamView::shopPos1: return "shopPos1";
        case CamView::shopPos2: return "shopPos2";
        case CamView::pickshape: return "pickshape";
        case CamView::vaseEnd: return "vaseEnd";
        case CamView::boxPos: return "boxPos";
        case CamView::spongePos: return "spongePos";
        case CamView::bouqatPos: return "bouqatPos";
        case CamView::pickshape2: return "pickshape2";
        case CamView::pickFlowerTutorial: return "pickFlowerTutorial";
    }
    // Reached for a number outside the enumerators, such as 16.
    return "unknown";
}
