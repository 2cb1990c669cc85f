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
// Like Win32's, the timers are coarse: a tick may come up to a twentieth of its period early or
// late, so that timers due at about the same time wake the program once; none is lost or added.
// An id may hand its ticks over in batches: n ticks, one after the other, every n periods, so a
// fast timer whose ticks have little to do wakes the program n times less often.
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
    // Ticks per batch of the id (1 unless set), kept while the id is killed and set again; a
    // running timer restarts when its batch changes.
    void SetBatch(int id, int ticks);
    int Batch(int id) const;

    static int EffectivePeriod(int periodMs);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry
    {
        int qtId;
        int period;
        int batch;
    };
    Handler onTimer_;
    std::map<int, Entry> byId_;
    std::map<int, int> idByQtId_;
    std::map<int, int> batchById_; // only the ids with batches of more than one tick
    std::set<int> running_;        // ids whose handler has not returned yet
};
