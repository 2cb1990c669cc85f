/*
 * Counts paint events in a shared file mapping that another process can read live.
 * InstallFromEnvironment sizes and maps the file, then hands the mapping to an application-wide
 * event filter, which increments the counters as events pass. The application object must exist
 * before the call, as it becomes the filter's parent and so deletes it, which unmaps the file.
 */
#include "platform/ui/PaintCounters.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBytes = PaintCounters::kCounters * sizeof(std::uint64_t);

} // namespace

void PaintCounters::InstallFromEnvironment(const char* namedWidget)
{
    const char* path = std::getenv(kVariable);
    if (path == nullptr || *path == '\0') {
        return;
    }
    const int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    void* mapped = MAP_FAILED;
    // O_TRUNC left the file empty, and touching mapped pages beyond its end would raise SIGBUS.
    // Extending it also fills it with zeros, so counting starts at 0.
    if (::ftruncate(fd, static_cast<off_t>(kBytes)) == 0) {
        mapped = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    ::close(fd);
    if (mapped == MAP_FAILED) {
        return;
    }
    auto* counters =
        new PaintCounters(static_cast<std::uint64_t*>(mapped), QString::fromLatin1(namedWidget));
    counters->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(counters);
}

PaintCounters::PaintCounters(std::uint64_t* counters, QString name)
    : counters_(counters), name_(std::move(name))
{
}

PaintCounters::~PaintCounters()
{
    ::munmap(counters_, kBytes);
}

bool PaintCounters::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType()) {
        return false;
    }
    if (event->type() == QEvent::Paint) {
        ++counters_[kWidgetPaints];
        // A paint of the named widget counts in both counters.
        if (watched->objectName() == name_) {
            ++counters_[kNamedPaints];
        }
    } else if (event->type() == QEvent::UpdateRequest &&
               static_cast<QWidget*>(watched)->isWindow()) {
        ++counters_[kWindowUpdates];
    }
    // Returning false lets the event go on to its widget.
    return false;
}
