#pragma once
// Every vibration of the game goes through here, to the haptics service of the current engine
// (which does nothing while the player has switched vibration off).
struct Vibration {
    static void Vibrate(int milliseconds);
};
