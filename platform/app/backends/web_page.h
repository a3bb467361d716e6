#pragma once
// What the browser backend tells the page it runs in.
namespace plat {

// The game's loop has ended with `code` (0: the player chose Exit). A page cannot close itself,
// so it shows its own end screen with a way back into the game instead of a frozen last frame.
void TellPageTheGameEnded(int code);

}  // namespace plat
