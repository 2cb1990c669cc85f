/*
 * Maps a window's own timer ids to Qt timers and passes their ticks to one handler. SetTimer
 * records each running timer in two tables, by own id and by Qt id, and the two must change
 * together. timerEvent goes from the Qt id back to the own id and calls the handler once per tick
 * of the batch.
 */
#include "platform/ui/WindowTimers.h"

#include <QTimerEvent>

#include <utility>

#include "platform/ui/MessagePump.h"
#include "platform/ui/UiConstants.h"

WindowTimers::WindowTimers(Handler onTimer, QObject* parent)
    : QObject(parent), onTimer_(std::move(onTimer))
{
}

WindowTimers::~WindowTimers()
{
    KillAll();
}

int WindowTimers::EffectivePeriod(int periodMs)
{
    return periodMs < kMinTimerPeriodMs ? kMinTimerPeriodMs : periodMs;
}

void WindowTimers::SetTimer(int id, int periodMs)
{
    KillTimer(id);
    const int period = EffectivePeriod(periodMs);
    const int batch = Batch(id);
    // Qt times the whole batch: a 20 ms period with a batch of 5 gives one event every 100 ms.
    const int qtId = startTimer(period * batch, Qt::CoarseTimer);
    // The old timer is already gone here, so a failed start leaves the id inactive.
    if (qtId == 0) {
        return;
    }
    byId_[id] = Entry{qtId, period, batch};
    idByQtId_[qtId] = id;
}

void WindowTimers::SetBatch(int id, int ticks)
{
    if (ticks > 1) {
        batchById_[id] = ticks;
    } else {
        batchById_.erase(id);
    }
    auto it = byId_.find(id);
    if (it != byId_.end() && it->second.batch != Batch(id)) {
        SetTimer(id, it->second.period);
    }
}

int WindowTimers::Batch(int id) const
{
    auto it = batchById_.find(id);
    return it == batchById_.end() ? 1 : it->second;
}

bool WindowTimers::KillTimer(int id)
{
    auto it = byId_.find(id);
    if (it == byId_.end()) {
        return false;
    }
    killTimer(it->second.qtId);
    idByQtId_.erase(it->second.qtId);
    byId_.erase(it);
    return true;
}

void WindowTimers::KillAll()
{
    for (const auto& [id, entry] : byId_) {
        killTimer(entry.qtId);
    }
    byId_.clear();
    idByQtId_.clear();
}

int WindowTimers::Period(int id) const
{
    auto it = byId_.find(id);
    return it == byId_.end() ? 0 : it->second.period;
}

void WindowTimers::timerEvent(QTimerEvent* event)
{
    auto it = idByQtId_.find(event->timerId());
    if (it == idByQtId_.end() || MessagePump::TimersHeld() || !onTimer_) {
        return;
    }
    // Copied because the handler may kill the timer and erase the entry that the iterator points
    // to.
    const int id = it->second;
    if (!running_.insert(id).second) {
        return;
    }
    // Releases the id however the function is left, an exception from the handler included;
    // otherwise the id would stay blocked for good.
    struct Done
    {
        std::set<int>& running;
        int id;
        ~Done() { running.erase(id); }
    } done{running_, id};
    const int qtId = event->timerId();
    const int batch = byId_.at(id).batch;
    for (int tick = 0; tick < batch; ++tick) {
        // A tick may kill or restart its own timer: the rest of the batch goes with it.
        auto entry = byId_.find(id);
        if (entry == byId_.end() || entry->second.qtId != qtId || MessagePump::TimersHeld()) {
            break;
        }
        onTimer_(id);
    }
}
