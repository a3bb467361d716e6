/*
 * Schedules the launch's reminder and keeps its id on disk, so that the next launch can cancel it.
 * Awake settles which component survives; Start then registers the channel, cancels the kept id,
 * sends the new reminder and corrects the outcome by the status the service reports. ReadKeptId
 * and Keep are the two ends of a one-number file, and both treat 0 as "no reminder".
 */
#include "services/AndroidNotifications.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/date_time.h"
#include "platform/services/platform_services.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/background_writes.h"
#include "platform/storage/file_io.h"

plat::InstanceSlot<AndroidNotifications> AndroidNotifications::instance;

namespace {

constexpr const char* kChannel = "0";

// The result is a reference, so an empty list answers with a static string that outlives the call.
// The index is valid because Range is expected to leave out its upper bound.
const std::string& Pick(const std::vector<std::string>& list) {
    static const std::string none;
    if (list.empty()) return none;
    return list[size_t(plat::Random::Range(0, int(list.size())))];
}

// The kept id, or 0 when there is none or the file holds anything but a positive number.
int ReadKeptId(const std::string& path) {
    if (path.empty() || !plat::FileExists(path)) return 0;
    auto text = plat::ReadTextFile(path);
    // Text longer than 32 characters is dropped before parsing and, unlike a bad number, without a
    // log line.
    if (!text || text->size() > 32) return 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (end > begin && (end[-1] == '\n' || end[-1] == ' ' || end[-1] == '\r')) --end;
    int id = 0;
    // The whole trimmed text must be one number: "12" plus the newline Keep adds gives 12, while
    // "12x" stops early, empty text and an overflowing number set an error, and "0" or "-5" fail
    // the sign test.
    auto [stop, error] = std::from_chars(begin, end, id);
    if (error != std::errc() || stop != end || id <= 0) {
        plat::LogWarning("Reminder: the kept reminder id is not readable; it is replaced");
        return 0;
    }
    return id;
}

// Written by the background writer after the schedule's own save (the frame does not wait for
// the disk); a failure is one log line when the writer reports it.
void Keep(const std::string& path, int id) {
    if (path.empty()) return;
    if (id > 0) {
        const std::string text = std::to_string(id) + "\n";
        plat::BackgroundWrites().Write(path, std::vector<std::uint8_t>(text.begin(), text.end()), {},
                                       [](const plat::BackgroundWriter::Outcome& outcome) {
                                           // An outcome marked as replaced is not reported as a
                                           // failure.
                                           if (!outcome.ok && !outcome.replaced)
                                               plat::LogWarning("Reminder: could not keep its id (" + outcome.why + ")");
                                       });
        return;
    }
    // No write of the id still on its way may bring the file back.
    plat::FlushBackgroundWrites();
    if (plat::FileExists(path)) plat::RemoveFile(path);
}

}  // namespace

std::string AndroidNotifications::KeptIdFile() {
    const std::string folder = plat::DataFolder();
    return folder.empty() ? std::string() : folder + "/reminder_id.txt";
}

plat::NotificationChannel AndroidNotifications::Channel() { return {kChannel, "Lets Play", "Lets Play again", 3}; }

plat::Notification AndroidNotifications::BuildReminder() const {
    plat::Notification n;
    n.title = Pick(titleVariations);
    n.text = Pick(textVariations);
    n.fireTime = plat::LocalNow().AddDays(1);
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.intentData = R"({"title": "Notification 1", "data": "200"})";
    // A negative repeatDays becomes a zero interval: -1 gives 0 days, 2 gives 2 days.
    n.repeatInterval = plat::TimeSpan::FromDays(std::max(0, repeatDays));
    n.autoCancel = true;
    return n;
}

void AndroidNotifications::Awake() {
    // A second copy, such as one from a reloaded scene, removes its whole object and returns
    // before it can be made persistent.
    if (!instance.Claim(this)) {
        engine().Destroy(&gameObject());
        return;
    }
    // The root is kept, so the parents above this object survive the scene change along with it.
    engine().DontDestroyOnLoad(gameObject().root());
}

void AndroidNotifications::Start() {
    plat::LocalNotifications& service = engine().Service<plat::PlatformServices>().notifications();
    service.RegisterChannel(Channel());

    // The reminder of the previous launch gives way to this launch's.
    const std::string keptFile = KeptIdFile();
    if (int previous = ReadKeptId(keptFile)) service.Cancel(previous);

    const plat::Notification reminder = BuildReminder();
    int id = service.Send(reminder, kChannel);
    // The status decides which id is kept. Unknown sends once more and keeps the second id;
    // Delivered cancels the reminder and sets 0, which makes Keep delete the file; Scheduled
    // clears what is on display and updates under the same id; Unavailable returns early and
    // leaves the file as it was.
    switch (service.Status(id)) {
        case plat::NotificationStatus::Unknown:
            id = service.Send(reminder, kChannel);
            break;
        case plat::NotificationStatus::Delivered:
            service.Cancel(id);
            id = 0;
            break;
        case plat::NotificationStatus::Scheduled:
            service.CancelAllDisplayed();
            service.Update(id, reminder, kChannel);
            break;
        case plat::NotificationStatus::Unavailable:
            return;
    }
    Keep(keptFile, id);
}

void AndroidNotifications::Fields(plat::FieldVisitor& f) {
    f("repeatDays", repeatDays)("titleVariations", titleVariations)("textVariations", textVariations);
}
