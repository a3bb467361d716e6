#pragma once
// The scene tags the game compares objects against. "diamond" and "stone" tell the pieces of a
// cut apart.
struct GameTags {
    static constexpr const char* player = "Player";
    static constexpr const char* mainCam = "MainCamera";
    static constexpr const char* diamond = "diamond";
    static constexpr const char* stone = "stone";
};
