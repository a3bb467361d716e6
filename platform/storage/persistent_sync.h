#pragma once
// The browser keeps the data folder in IndexedDB, and files written there reach it only when
// the page syncs. Natively files are already on disk and both calls do nothing.
namespace plat {

// Starts carrying the data folder to IndexedDB (in the background). Calls made while a sync
// runs are folded into one more sync after it, so the last write always lands. A failure (a
// full or unavailable IndexedDB) is logged once until a sync succeeds again; the game goes on.
// Every stored-settings save calls this; call it after writing other files there (photos).
void SyncPersistentStorage();

// Syncs whenever the page is hidden or left (tab switch, app switch, closing the tab), so a
// phone that kills a background tab keeps what was written. Call once at start.
void SyncPersistentStorageWhenPageHides();

}  // namespace plat
