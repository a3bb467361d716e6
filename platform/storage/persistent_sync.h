#pragma once
// The browser keeps the data folder in IndexedDB, and files written there reach it only when
// the page syncs. Call after writing to the data folder; natively files are already on disk
// and this does nothing.
namespace plat {

void SyncPersistentStorage();

}  // namespace plat
