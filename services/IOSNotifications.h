#pragma once
// The reminder texts of an iOS build: a subtitle and the lists its reminder draws from. It
// schedules nothing itself; the reminder of this build is AndroidNotifications'.
#include <string>
#include <vector>

#include "platform/sequence/behaviour.h"

class IOSNotifications : public plat::Behaviour {
    PLAT_COMPONENT(IOSNotifications)
public:
    std::string subtitleV = "Facetta";
    std::vector<std::string> titleVariations;
    std::vector<std::string> textVariations;

    void Fields(plat::FieldVisitor& f) override {
        f("subtitleV", subtitleV)("titleVariations", titleVariations)("textVariations", textVariations);
    }
};
