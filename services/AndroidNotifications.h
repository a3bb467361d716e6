#pragma once
// The reminder notification: at the first frame of a launch it registers the "Lets Play"
// channel and schedules a reminder for one day later that repeats every `repeatDays` days, its
// title and text drawn from the designer's lists. The player has one reminder, however often
// the game is launched: the one the previous launch scheduled (its id is kept in the data
// folder) is replaced. The component survives scene reloads, so a new level schedules nothing.
#include <string>
#include <vector>

#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"
#include "platform/services/notifications.h"

class AndroidNotifications : public plat::Behaviour {
    PLAT_COMPONENT(AndroidNotifications)
public:
    static plat::InstanceSlot<AndroidNotifications> instance;

    int repeatDays = 2;
    std::vector<std::string> titleVariations;
    std::vector<std::string> textVariations;

    // The channel and the reminder this launch sends (title drawn first, then the text).
    static plat::NotificationChannel Channel();
    plat::Notification BuildReminder() const;
    // The file of the data folder that keeps the id of the scheduled reminder.
    static std::string KeptIdFile();

    void Awake() override;
    void Start() override;
    void OnDestroy() override { instance.Release(this); }
    void Fields(plat::FieldVisitor& f) override;
};
