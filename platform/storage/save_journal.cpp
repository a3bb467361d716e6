/*
 * Holds one journal descriptor for the whole process and appends a line naming each settings text
 * by hash and length. Opening, closing and recording change the descriptor only under the mutex,
 * while the atomic lets a recorder return without locking when no journal is open.
 */
#include "platform/storage/save_journal.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace plat {
namespace {

std::atomic<int> journalFd{-1};
std::mutex journalLock;  // one line at a time, and no close while a line is written

}  // namespace

std::uint64_t SaveJournalHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool OpenSaveJournal(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open the save journal " + path + ": " + std::strerror(errno);
        return false;
    }
    // A failed open has already returned, so a journal that was open before stays in use.
    const std::lock_guard hold(journalLock);
    if (const int old = journalFd.exchange(fd); old >= 0) ::close(old);
    return true;
}

void CloseSaveJournal() {
    const std::lock_guard hold(journalLock);
    if (const int fd = journalFd.exchange(-1); fd >= 0) ::close(fd);
}

void RecordSettingsText(std::string_view text) {
    if (journalFd.load(std::memory_order_relaxed) < 0) return;
    const std::lock_guard hold(journalLock);
    // Read again under the lock, since the journal may have been closed or swapped after the first
    // check.
    const int fd = journalFd.load(std::memory_order_relaxed);
    if (fd < 0) return;
    // The longest line is 9 + 16 + 1 + 20 + 1 = 47 characters with a 64-bit size, so it is not
    // truncated.
    char line[64];
    const int length = std::snprintf(line, sizeof line, "settings %016llx %zu\n",
                                     static_cast<unsigned long long>(SaveJournalHash(text)), text.size());
    ssize_t written;
    do {
        written = ::write(fd, line, static_cast<std::size_t>(length));
    } while (written < 0 && errno == EINTR);
    if (written == length) return;
    LogError(std::string("Save journal: a line could not be written (") +
             (written < 0 ? std::strerror(errno) : "cut short") + "); the journal is off");
    // Cleared before the close, so no recorder picks up a number the system may hand out again.
    journalFd.store(-1);
    ::close(fd);
}

}  // namespace plat
