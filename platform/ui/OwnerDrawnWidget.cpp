#include "platform/ui/OwnerDrawnWidget.h"

#include <QPainter>

OwnerDrawnWidget::OwnerDrawnWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // Every pixel comes from the back buffer: no background erase, no flicker.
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

void OwnerDrawnWidget::paintEvent(QPaintEvent*)
{
    const QSize client = size().expandedTo(QSize(1, 1));
    if (backBuffer_.size() != client) {
        backBuffer_ = QImage(client, QImage::Format_RGB32);
    }
    backBuffer_.fill(Qt::black);
    {
        QPainter buffer(&backBuffer_);
        Draw(buffer, client);
    }
    QPainter window(this);
    window.drawImage(0, 0, backBuffer_);
}
