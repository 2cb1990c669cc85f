#pragma once

#include <QRect>
#include <QSize>

// Dialog templates are laid out in dialog units; at 96 dpi a unit is 1.5 pixels across and
// 1.625 pixels down.
namespace DialogUnits {

inline int X(int du)
{
    return static_cast<int>(du * 1.5);
}
inline int Y(int du)
{
    return static_cast<int>(du * 1.625);
}
inline QRect Rect(int x, int y, int w, int h)
{
    return QRect(X(x), Y(y), X(w), Y(h));
}
inline QSize Size(int w, int h)
{
    return QSize(X(w), Y(h));
}

} // namespace DialogUnits
