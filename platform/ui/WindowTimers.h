#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <set>

// A window's timer table: SetTimer/KillTimer by the window's own ids, OnTimer(id) on each tick.
// Periods under 10 ms run at 10 ms; setting an id that runs restarts it with the new period. A
// tick is never queued twice: a tick that comes due while the handler of the same id still runs
// (a message box it shows), while a message pump runs or while a long operation holds the
// timers, is dropped rather than delivered late or nested. Other ids tick under a message box.
class WindowTimers : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int id)>;

    explicit WindowTimers(Handler onTimer, QObject* parent = nullptr);
    ~WindowTimers() override;

    void SetTimer(int id, int periodMs);
    bool KillTimer(int id);
    void KillAll();
    bool IsActive(int id) const { return byId_.count(id) != 0; }
    // The period the timer really runs at; 0 when the id does not run.
    int Period(int id) const;

    static int EffectivePeriod(int periodMs);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry
    {
        int qtId;
        int period;
    };
    Handler onTimer_;
    std::map<int, Entry> byId_;
    std::map<int, int> idByQtId_;
    std::set<int> running_; // ids whose handler has not returned yet
};
