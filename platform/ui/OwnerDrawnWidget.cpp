#include "platform/ui/OwnerDrawnWidget.h"

#include <QPaintEvent>
#include <QPainter>

OwnerDrawnWidget::OwnerDrawnWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // Every pixel comes from Draw: no background erase, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

QImage OwnerDrawnWidget::Render()
{
    return Render(size());
}

QImage OwnerDrawnWidget::Render(const QSize& size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    Draw(painter, size);
    return image;
}

void OwnerDrawnWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Qt clips the painter to the region being repainted; only that needs its black.
    for (const QRect& rect : event->region()) {
        painter.fillRect(rect, Qt::black);
    }
    Draw(painter, size());
}
