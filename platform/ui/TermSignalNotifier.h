#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a call on the UI thread: the handler only writes a byte to a
// socket pair, and the event loop picks it up.
class TermSignalNotifier : public QObject
{
    Q_OBJECT
public:
    explicit TermSignalNotifier(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TermSignalNotifier() override;

private:
    static void Handler(int signal);
    void Drain();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    static inline int fds_[2] = {-1, -1};
};
