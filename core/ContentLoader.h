#pragma once
// Reads the content files of assets/content and checks them: every field present and of the
// right type, and the relations the level logic relies on (enough diamond kinds and shelf items
// for the first level, hand templates matching their pictures, the two colour lists alike, an
// item for every customer). The first problem found is reported as one line naming the file and
// the field; nothing is half-loaded.
#include <optional>
#include <string>

#include "core/ContentRecords.h"

struct ContentLoadResult {
    std::optional<GameContent> content;  // set when every file was good
    std::string error;                   // otherwise the one line that says what is wrong
};

// The folder the content files are read from: FACETTA_CONTENT_DIR when set, else the assets'
// content folder.
std::string ContentFolder();

ContentLoadResult LoadGameContent(const std::string& folder);

// The content of the running game, loaded once by the scene's registration (GameContentStore).
struct GameContentStore {
    // Loads from ContentFolder() on first use; on failure logs the error line once and keeps
    // returning nullptr.
    static const GameContent* Get();
    // Replaces the content (tests, tools); nullptr forgets it so that the next Get loads again.
    static void Set(std::optional<GameContent> content);
    static const std::string& lastError();
};
