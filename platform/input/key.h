#pragma once
// The keys the game and the platform care about. Backends map their own codes onto these;
// anything else is Key::Unknown and ignored.
namespace plat {

enum class Key {
    Unknown,
    Escape,  // the back key: Escape on desktop, the browser's back gesture on the web
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    kCount
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

}  // namespace plat
