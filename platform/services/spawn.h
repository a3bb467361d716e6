#pragma once
// Starts a helper program (xdg-open, notify-send) with an argument vector: no shell ever sees
// the arguments, so nothing in them is interpreted. The child is reaped in the background.
#include <string>
#include <vector>

namespace plat {

// Searches PATH for argv[0]. True when the program was started.
bool SpawnDetached(const std::vector<std::string>& argv);
// Whether a program of that name is on PATH and executable.
bool ProgramOnPath(const std::string& name);

}  // namespace plat
