/*
 * Carries a termination signal out of the signal handler into the Qt event loop. The constructor
 * opens a static socket pair, watches its second end and installs the handler; a byte the handler
 * writes wakes Drain, which runs the callback.
 */
#include "platform/ui/TermSignalNotifier.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

TermSignalNotifier::TermSignalNotifier(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    // The descriptors belong to the whole process, so an instance created while another holds them
    // keeps notifier_ null and stays inert.
    if (fds_[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TermSignalNotifier::Drain);
    struct sigaction action = {};
    action.sa_handler = &TermSignalNotifier::Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

TermSignalNotifier::~TermSignalNotifier()
{
    if (notifier_ == nullptr) {
        return;
    }
    // The default actions return before the descriptors close, so a later signal does not write to
    // a closed number.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::close(fds_[0]);
    ::close(fds_[1]);
    fds_[0] = fds_[1] = -1;
}

void TermSignalNotifier::Handler(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(fds_[0], &byte, 1);
}

void TermSignalNotifier::Drain()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(fds_[1], &byte, 1);
    if (onSignal_) {
        onSignal_();
    }
}
