// The local notification service of desktop and browser: a schedule kept in one JSON file
// (written atomically after every change, by the process's background writer so that no frame
// waits for the disk), statuses derived from it and the wall clock, and due reminders shown by a
// presenter. Repeating reminders move on to their next time after they
// are shown; a reminder missed while the game was closed is shown once, not once per miss.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/log.h"
#include "platform/storage/failure_streak.h"
#include "platform/services/notifications.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/background_writes.h"
#include "platform/storage/file_io.h"
#include "platform/storage/persistent_sync.h"

namespace plat {
namespace {

using nlohmann::json;

struct Entry {
    int id = 0;
    std::string channel;
    Notification notification;
    std::int64_t nextFire = 0;  // local epoch seconds; 0: nothing more to show
    bool displayed = false;
};

json ToJson(const Entry& e) {
    const Notification& n = e.notification;
    return json{{"id", e.id},
                {"channel", e.channel},
                {"title", n.title},
                {"text", n.text},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"intentData", n.intentData},
                {"fireTime", FormatServiceTime(n.fireTime)},
                {"repeatSeconds", n.repeatInterval.totalSeconds},
                {"autoCancel", n.autoCancel},
                {"nextFire", e.nextFire},
                {"displayed", e.displayed}};
}

Entry FromJson(const json& j) {
    Entry e;
    e.id = j.at("id").get<int>();
    e.channel = j.at("channel").get<std::string>();
    Notification& n = e.notification;
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.intentData = j.value("intentData", "");
    auto fire = ParseServiceTime(j.at("fireTime").get<std::string>());
    if (!fire) throw std::runtime_error("bad fireTime");
    n.fireTime = *fire;
    n.repeatInterval.totalSeconds = j.value("repeatSeconds", std::int64_t(0));
    n.autoCancel = j.value("autoCancel", true);
    e.nextFire = j.at("nextFire").get<std::int64_t>();
    e.displayed = j.value("displayed", false);
    return e;
}

std::int64_t LocalEpochNow() { return LocalNow().ToEpochSeconds(); }

class ScheduledNotifications : public LocalNotifications {
public:
    explicit ScheduledNotifications(ScheduledNotificationsDef def) : def_(std::move(def)) {
        if (!def_.presenter) def_.presenter = PlatformNotificationPresenter();
        if (def_.storeFile.empty()) {
            LogWarning("Notifications: no data folder; local notifications are unavailable");
            return;
        }
        Load();
    }
    // The schedule's last save (and the reminder's kept id, written after it) is on the disk
    // before another service can read it: a service ends with its engine.
    ~ScheduledNotifications() override { FlushBackgroundWrites(); }

    void RegisterChannel(const NotificationChannel& channel) override {
        if (!available()) return;
        auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
        if (it != channels_.end()) *it = channel;
        else channels_.push_back(channel);
        Save();
    }

    int Send(const Notification& notification, const std::string& channelId) override {
        if (!available()) return 0;
        if (!HasChannel(channelId)) {
            LogError("Notifications: channel '" + channelId + "' is not registered");
            return 0;
        }
        if (!IsValidDateTime(notification.fireTime) || notification.repeatInterval.totalSeconds < 0) {
            LogError("Notifications: the notification's time is not valid");
            return 0;
        }
        Entry e;
        e.id = nextId_++;
        e.channel = channelId;
        e.notification = notification;
        e.nextFire = notification.fireTime.ToEpochSeconds();
        entries_.push_back(e);
        Save();
        return e.id;
    }

    NotificationStatus Status(int id) override {
        if (!available()) return NotificationStatus::Unavailable;
        Poll();
        const Entry* e = Find(id);
        if (!e) return NotificationStatus::Unknown;
        if (e->displayed) return NotificationStatus::Delivered;
        return e->nextFire ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
    }

    void Cancel(int id) override {
        if (!available()) return;
        const auto before = entries_.size();
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; }),
                       entries_.end());
        if (entries_.size() != before) Save();
    }

    void CancelAllDisplayed() override {
        if (!available()) return;
        bool changed = false;
        for (Entry& e : entries_) {
            changed |= e.displayed;
            e.displayed = false;
        }
        // Shown one-time notifications have nothing left to do.
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.nextFire == 0; }),
                       entries_.end());
        if (changed) Save();
    }

    void Update(int id, const Notification& notification, const std::string& channelId) override {
        if (!available()) return;
        Entry* e = Find(id);
        if (!e) {
            LogWarning("Notifications: no notification " + std::to_string(id) + " to update");
            return;
        }
        if (!HasChannel(channelId) || !IsValidDateTime(notification.fireTime)) {
            LogError("Notifications: the update of notification " + std::to_string(id) + " is not valid");
            return;
        }
        e->channel = channelId;
        e->notification = notification;
        e->nextFire = notification.fireTime.ToEpochSeconds();
        Save();
    }

    void Poll() override {
        if (!available() || entries_.empty()) return;
        const std::int64_t now = LocalEpochNow();
        bool changed = false;
        for (Entry& e : entries_) {
            if (!e.nextFire || e.nextFire > now) continue;
            if (!def_.presenter(e.notification.title, e.notification.text))
                LogInfo("Notification: " + e.notification.title);
            e.displayed = true;
            const std::int64_t repeat = e.notification.repeatInterval.totalSeconds;
            if (repeat > 0) e.nextFire += ((now - e.nextFire) / repeat + 1) * repeat;
            else e.nextFire = 0;
            changed = true;
        }
        if (changed) Save();
    }

private:
    bool available() const { return !def_.storeFile.empty(); }
    bool HasChannel(const std::string& id) const {
        return std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
    }
    Entry* Find(int id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
        return it == entries_.end() ? nullptr : &*it;
    }

    void Load() {
        // A save of an earlier service still on its way is read whole.
        FlushBackgroundWrites();
        if (!FileExists(def_.storeFile)) return;
        auto text = ReadTextFile(def_.storeFile);
        try {
            if (!text) throw std::runtime_error("unreadable");
            const json j = json::parse(*text);
            nextId_ = std::max(1, j.at("nextId").get<int>());
            for (const json& c : j.at("channels"))
                channels_.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                     c.value("description", ""), c.value("importance", 3)});
            for (const json& n : j.at("notifications")) {
                entries_.push_back(FromJson(n));
                nextId_ = std::max(nextId_, entries_.back().id + 1);
            }
            // A file as a save writes it needs no saving until something changes.
            if (ToText() == *text) queuedText_ = std::move(*text);
        } catch (const std::exception&) {
            // Keep the damaged file for a look, and start with an empty schedule.
            channels_.clear();
            entries_.clear();
            const std::string aside = SetAsideDamagedFile(def_.storeFile);  // logs a failure
            if (!aside.empty())
                LogWarning("Notifications: the schedule file was damaged and was set aside as " + aside);
        }
    }

    std::string ToText() const {
        json channels = json::array();
        for (const auto& c : channels_)
            channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
        json notifications = json::array();
        for (const Entry& e : entries_) notifications.push_back(ToJson(e));
        const json j{{"version", 1}, {"nextId", nextId_}, {"channels", channels}, {"notifications", notifications}};
        return j.dump(1);
    }

    // Hands the schedule to the background writer; a launch changes it several times within
    // one frame, and only the newest text still waiting is written. A failure is logged once
    // per streak when the writer reports it (polled every frame).
    void Save() {
        std::string text = ToText();
        if (text == queuedText_) return;  // the file holds it already, or it is on its way
        queuedText_ = text;
        BackgroundWrites().Write(def_.storeFile, std::vector<std::uint8_t>(text.begin(), text.end()), {},
                                 [this, alive = std::weak_ptr<int>(alive_)](const BackgroundWriter::Outcome& outcome) {
                                     if (!alive.lock()) return;
                                     if (outcome.replaced) return;
                                     if (!outcome.ok) {
                                         queuedText_.clear();  // the next change writes again
                                         saveFailures_.Failed(outcome.why);
                                         return;
                                     }
                                     saveFailures_.Succeeded();
                                     SyncPersistentStorage();
                                 });
    }

    ScheduledNotificationsDef def_;
    FailureStreak saveFailures_{"Notifications: the schedule could not be saved",
                                "Notifications: the schedule is saved again"};
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    std::string queuedText_;  // the last text handed to the writer (or read, when unchanged)
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the writer's callbacks check it
};

}  // namespace

std::unique_ptr<LocalNotifications> CreateScheduledNotifications(ScheduledNotificationsDef def) {
    return std::make_unique<ScheduledNotifications>(std::move(def));
}

std::unique_ptr<LocalNotifications> CreateLocalNotifications() {
    const std::string folder = DataFolder();
    ScheduledNotificationsDef def;
    if (!folder.empty()) def.storeFile = folder + "/notifications.json";
    return CreateScheduledNotifications(std::move(def));
}

}  // namespace plat
