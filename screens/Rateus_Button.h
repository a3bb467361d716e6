#pragma once
// Opens the maker's developer page in the app store. The addresses are settings of the build
// (the services' storeUrlAndroid and storeUrlIos), taken when the button is created unless the
// scene set them.
#include <string>

#include "platform/sequence/behaviour.h"

class Rateus_Button : public plat::Behaviour {
    PLAT_COMPONENT(Rateus_Button)
public:
    std::string androidUrl;
    std::string iosUrl;  // kept for an iOS build; this build opens androidUrl

    void OnButtonPressed();

    void Awake() override;
    void Fields(plat::FieldVisitor& f) override { f("androidUrl", androidUrl)("iosUrl", iosUrl); }
};
