#pragma once
// Quitting the application: the current engine's main loop ends cleanly after this frame,
// and the app shuts down normally (stored settings are already saved at every write).
namespace plat {

void QuitApplication();

}  // namespace plat
