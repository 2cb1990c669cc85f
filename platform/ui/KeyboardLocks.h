#pragma once

#include <optional>

// The lock keys' state, as the keyboard's indicators show it.
struct LockKeyState
{
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeyState&) const = default;
};

// Reads the lock keys from the window system where it tells them (X11); on others (Wayland, the
// offscreen platform) there is nothing to read.
class KeyboardLocks
{
public:
    static std::optional<LockKeyState> Query();
};
