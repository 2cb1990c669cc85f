#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

// A window drawn entirely by the program: each paint draws the whole client area into an
// off-screen image of the client size and copies it to the window in one drawImage, so the
// window never shows a half-drawn state. Drawing lives in Draw, which tests call on any image.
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

private:
    QImage backBuffer_;
};
