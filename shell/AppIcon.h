#pragma once

#include <QIcon>
#include <QImage>

// The program's icon, drawn here rather than kept as pictures: a receiver's display, dark blue
// with a green band scope trace and its strongest peak. The window icon and the files installed
// for the desktop's icon theme are drawn by the same code.
class AppIcon
{
public:
    // The sizes the icon theme gets (hicolor/<n>x<n>/apps).
    static constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

    static QImage Draw(int size);
    // Every theme size in one icon.
    static QIcon Icon();
};
