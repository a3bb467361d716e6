#pragma once
// The game's stored settings: one process-wide store over plat::Settings in the data folder.
// Writes change memory only; the caller saves right after each write (Save), as every stored
// value of the game is followed at once by a save of the store. A save is written by the
// background writer, in order, off the frame; the app loop flushes it before the game ends.
#include <string>
#include <string_view>

#include "platform/storage/settings_store.h"

struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    // The stored integer read into [minValue, maxValue]: a value outside (the file can be edited
    // by hand) is clamped to the nearer end and a warning names the key, the value and the
    // range. The store itself is not changed by reading.
    static int GetIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();

    // The store of the current data folder (opened again when the folder changes).
    static plat::Settings& Store();
    // Forgets the store in memory; the next access reads the file again (a fresh launch).
    static void Reload();
};
