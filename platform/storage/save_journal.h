#pragma once
// A record of the stored-settings texts the game commits, for the crash campaign: with a journal
// open, every settings save appends one line to it *before* the new file takes the place of the
// old, naming the exact text by its hash and length:
//   settings <16 hex digits of FNV-1a 64> <length in bytes>\n
// After a kill at any moment the settings file (and its kept copy) must then be one of the texts
// the journal names; a file it does not name is a state the game never wrote. Each line is one
// write(2) on a file opened for appending, so a kill cannot lose a line it has returned from nor
// tear one. Off unless opened (the game's --save-journal option): then a save costs one load of a
// flag. Any thread may record.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Opens (creates, or appends to) the journal at `path`. False, with `error` set, when it cannot.
bool OpenSaveJournal(const std::string& path, std::string* error);
void CloseSaveJournal();

// Appends the line for `text`, about to be committed as the stored settings; nothing when no
// journal is open. A line that cannot be written is logged (once) and turns the journal off:
// a journal with a gap would fail the campaign's check for no fault of the store.
void RecordSettingsText(std::string_view text);

// The hash the journal names a text by (FNV-1a, 64 bits).
std::uint64_t SaveJournalHash(std::string_view text);

}  // namespace plat
