#include "shell/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace {

// The trace at a 0..1 scale: a noisy floor with a strong carrier right of the centre and a
// weaker one to the left.
constexpr QPointF kTrace[] = {
    {0.00, 0.80}, {0.08, 0.76}, {0.14, 0.82}, {0.20, 0.74}, {0.25, 0.50}, {0.29, 0.76},
    {0.36, 0.80}, {0.42, 0.75}, {0.48, 0.81}, {0.54, 0.72}, {0.60, 0.18}, {0.66, 0.74},
    {0.72, 0.80}, {0.80, 0.76}, {0.88, 0.82}, {0.94, 0.77}, {1.00, 0.80},
};

} // namespace

QImage AppIcon::Draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The display: a rounded square with a light rim.
    const double s = size;
    const double rim = std::max(1.0, s / 32.0);
    const QRectF face(rim / 2, rim / 2, s - rim, s - rim);
    p.setPen(QPen(QColor(150, 170, 210), rim));
    p.setBrush(QColor(16, 32, 80));
    p.drawRoundedRect(face, s / 7, s / 7);

    // A faint grid where there is room for it.
    const QRectF screen = face.adjusted(s / 10, s / 8, -s / 10, -s / 8);
    if (size >= 32) {
        p.setPen(QPen(QColor(60, 90, 150), std::max(1.0, s / 96)));
        for (int i = 1; i < 4; ++i) {
            const double x = screen.left() + screen.width() * i / 4;
            p.drawLine(QPointF(x, screen.top()), QPointF(x, screen.bottom()));
        }
    }

    // The trace.
    QPainterPath trace;
    for (std::size_t i = 0; i < std::size(kTrace); ++i) {
        const QPointF point(screen.left() + kTrace[i].x() * screen.width(),
                            screen.top() + kTrace[i].y() * screen.height());
        if (i == 0) {
            trace.moveTo(point);
        } else {
            trace.lineTo(point);
        }
    }
    p.setPen(QPen(QColor(90, 240, 110), std::max(1.0, s / 20), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);

    // The strongest peak's marker.
    if (size >= 22) {
        const QPointF peak(screen.left() + 0.60 * screen.width(),
                           screen.top() + 0.18 * screen.height());
        const double r = s / 14;
        p.setPen(QPen(QColor(255, 210, 60), std::max(1.0, s / 40)));
        p.drawRect(QRectF(peak.x() - r, peak.y() - r, 2 * r, 2 * r));
    }
    return image;
}

QIcon AppIcon::Icon()
{
    QIcon icon;
    for (const int size : kThemeSizes) {
        icon.addPixmap(QPixmap::fromImage(Draw(size)));
    }
    return icon;
}
