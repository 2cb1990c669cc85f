#pragma once

#include <cstdint>

// Window-message numbers and message-box values the program keeps from its original design, so
// that private messages stay WM_USER + n and command ids stay as the menus and panes post them.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

inline constexpr unsigned WM_USER = 0x0400;
inline constexpr unsigned WM_COMMAND = 0x0111;

// Message-box kinds and answers.
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_OKCANCEL = 0x1;
inline constexpr int MB_YESNOCANCEL = 0x3;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_TYPEMASK = 0xF;
// Icons, or'ed into the kind; without one the kind chooses its usual icon.
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int MB_ICONMASK = 0xF0;
// The second button is the default one (a question whose safe answer is No); or'ed in too.
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int MB_DEFMASK = 0xF00;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Windows' own timer minimum: shorter periods run at this one.
inline constexpr int kMinTimerPeriodMs = 10;
