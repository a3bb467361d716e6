/*
 * Turns a status into its name and implements a fake notification service that shows nothing and
 * only keeps books. Each override appends to calls_, which Count searches; Send and Cancel also
 * maintain live_, the ids that Status falls back on when its script is empty.
 */
#include "platform/services/notifications.h"

#include <algorithm>

namespace plat {

const char* NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable: return "unavailable";
        case NotificationStatus::Unknown: return "unknown";
        case NotificationStatus::Scheduled: return "scheduled";
        case NotificationStatus::Delivered: return "delivered";
    }
    // Reached only by a value outside the enumerators, for instance one made by a cast.
    return "unknown";
}

void FakeLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    calls_.push_back({Op::RegisterChannel, 0, channel.id, {}});
    channels_.push_back(channel);
}

int FakeLocalNotifications::Send(const Notification& notification, const std::string& channelId) {
    const int id = nextId_++;
    calls_.push_back({Op::Send, id, channelId, notification});
    live_.push_back(id);
    return id;
}

NotificationStatus FakeLocalNotifications::Status(int id) {
    calls_.push_back({Op::Status, id, {}, {}});
    // The script is consumed in order whatever id is asked for, so a queued Delivered answers even
    // for a cancelled id. With no script, a Send that returned 1 makes Status(1) Scheduled, and
    // Cancel(1) turns it into Unknown.
    if (!statuses_.empty()) {
        const NotificationStatus status = statuses_.front();
        statuses_.erase(statuses_.begin());
        return status;
    }
    return std::find(live_.begin(), live_.end(), id) != live_.end() ? NotificationStatus::Scheduled
                                                                     : NotificationStatus::Unknown;
}

void FakeLocalNotifications::Cancel(int id) {
    calls_.push_back({Op::Cancel, id, {}, {}});
    live_.erase(std::remove(live_.begin(), live_.end(), id), live_.end());
}

void FakeLocalNotifications::CancelAllDisplayed() { calls_.push_back({Op::CancelAllDisplayed, 0, {}, {}}); }

void FakeLocalNotifications::Update(int id, const Notification& notification, const std::string& channelId) {
    calls_.push_back({Op::Update, id, channelId, notification});
}

int FakeLocalNotifications::Count(Op op) const {
    return int(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

}  // namespace plat
