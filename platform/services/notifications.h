#pragma once
// Local notifications: channels, sending (scheduled, optionally repeating), status of an id,
// cancelling and updating. Desktop and browser keep the schedule in a file of the data folder,
// so a reminder survives restarts; statuses come from it and the wall clock, and a due
// reminder is shown through the desktop's notification service (notify-send) or the web's
// Notification API, else written to the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/date_time.h"

namespace plat {

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };
const char* NotificationStatusName(NotificationStatus status);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the service's default
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    DateTime fireTime;             // local time
    TimeSpan repeatInterval{0};    // 0: once
    bool autoCancel = true;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the new notification's id, or 0 when it was refused (unknown channel).
    virtual int Send(const Notification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus Status(int id) = 0;
    virtual void Cancel(int id) = 0;
    // Takes every shown notification off the screen; repeating ones stay scheduled.
    virtual void CancelAllDisplayed() = 0;
    // Replaces a scheduled notification's content and time; unknown ids are logged.
    virtual void Update(int id, const Notification& notification, const std::string& channelId) = 0;
    // Shows the ones that are due (the services hook calls it every frame).
    virtual void Poll() {}
};

// Shows one notification; false when it could not.
using NotificationPresenter = std::function<bool(const std::string& title, const std::string& text)>;

struct ScheduledNotificationsDef {
    std::string storeFile;             // empty: the service is unavailable
    NotificationPresenter presenter;   // empty: the platform's (notify-send / web / log)
};

// The desktop and browser service; the store file is read now and written at every change.
std::unique_ptr<LocalNotifications> CreateScheduledNotifications(ScheduledNotificationsDef def);
// The same with the store in the app's data folder ("notifications.json").
std::unique_ptr<LocalNotifications> CreateLocalNotifications();
NotificationPresenter PlatformNotificationPresenter();

// A scriptable fake: records every call; statuses come from a script, else from its own
// simple book-keeping (sent ids are scheduled, cancelled ones unknown).
class FakeLocalNotifications : public LocalNotifications {
public:
    enum class Op { RegisterChannel, Send, Status, Cancel, CancelAllDisplayed, Update };
    struct Call {
        Op op;
        int id = 0;
        std::string channel;
        Notification notification;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const Notification& notification, const std::string& channelId) override;
    NotificationStatus Status(int id) override;
    void Cancel(int id) override;
    void CancelAllDisplayed() override;
    void Update(int id, const Notification& notification, const std::string& channelId) override;

    // The next Status answers, one per query, before the book-keeping answers again.
    void QueueStatus(NotificationStatus status) { statuses_.push_back(status); }
    const std::vector<Call>& calls() const { return calls_; }
    int Count(Op op) const;
    const std::vector<NotificationChannel>& channels() const { return channels_; }

private:
    std::vector<Call> calls_;
    std::vector<NotificationChannel> channels_;
    std::vector<NotificationStatus> statuses_;
    std::vector<int> live_;
    int nextId_ = 1;
};

}  // namespace plat
