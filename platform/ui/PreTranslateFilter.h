#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/ui/UiMessage.h"

// What the pre-translation hands messages to; returns true for a message it consumed.
class PreTranslateHandler
{
public:
    virtual ~PreTranslateHandler() = default;
    virtual bool PreTranslateMessage(UiMessage& msg) = 0;
};

// An application event filter giving the handler every key, mouse-button, wheel and posted
// private message meant for the root window or one of its child controls, before delivery.
// A consumed message is not delivered; a key the handler rewrote is delivered as the new key.
// While a message pump runs the handler is bypassed.
class PreTranslateFilter : public QObject
{
    Q_OBJECT
public:
    PreTranslateFilter(QWidget* root, PreTranslateHandler* handler, QObject* parent = nullptr);
    ~PreTranslateFilter() override;

    // The filter is installed on the application while it exists.
    void Install();
    void Remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MeantForRoot(QObject* watched) const;
    bool FromKey(QObject* watched, QEvent* event, UiMessage& msg);
    bool FromMouse(QObject* watched, QEvent* event, UiMessage& msg);
    bool Deliver(QObject* watched, QEvent* event, UiMessage& msg);

    QPointer<QWidget> root_;
    PreTranslateHandler* handler_;
    bool installed_ = false;
    bool redelivering_ = false;
    // Qt offers an unhandled key to the parents too; only its first receiver translates it.
    const QEvent* lastKeyEvent_ = nullptr;
    int lastKey_ = 0;
    QPointer<QObject> lastKeyReceiver_;
    // Qt hands a mouse event up the parent chain as copies; only the first is translated.
    struct MouseSignature
    {
        int type = 0;
        quint64 timestamp = 0;
        QPoint globalPos;
        bool operator==(const MouseSignature&) const = default;
    } lastMouse_;
};
