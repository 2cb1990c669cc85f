#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

// A window drawn entirely by the program. Qt's backing store already holds the window's picture
// off screen and hands it to the window system only once a paint is complete, so a paint draws
// straight into the widget: black first, then Draw, clipped to what needs repainting. Drawing
// lives in Draw, which tests call on any image.
class OwnerDrawnWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OwnerDrawnWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Draws the client area of the given size.
    virtual void Draw(QPainter& painter, const QSize& size) = 0;
    // Renders the client area as it would be painted now.
    QImage Render();
    QImage Render(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
};
