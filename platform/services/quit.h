#pragma once
// Quitting the application: the current engine's main loop ends cleanly after this frame,
// and the app shuts down normally (the saves still on their way are written first).
namespace plat {

void QuitApplication();

}  // namespace plat
