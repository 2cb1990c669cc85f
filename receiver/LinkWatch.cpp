#include "receiver/LinkWatch.h"

void LinkWatch::Begin()
{
    if (depth_++ == 0) {
        Reset();
    }
}

void LinkWatch::End()
{
    if (depth_ > 0) {
        --depth_;
    }
}

void LinkWatch::Reset()
{
    commandOpen_ = false;
    silentCommands_ = 0;
    silentMs_ = 0;
}

void LinkWatch::CommandSent()
{
    if (!Watching()) {
        return;
    }
    // A direct exchange has no end of its own: the next command closes it.
    if (commandOpen_) {
        ++silentCommands_;
    }
    commandOpen_ = true;
}

void LinkWatch::Answered()
{
    Reset();
}

void LinkWatch::Waited(long long ms)
{
    if (Watching() && patientDepth_ == 0 && ms > 0) {
        silentMs_ += ms;
    }
}

void LinkWatch::ExchangeEnded()
{
    if (Watching() && commandOpen_) {
        ++silentCommands_;
        commandOpen_ = false;
    }
}

bool LinkWatch::Lost(bool hungUp) const
{
    return Watching() &&
           (hungUp || silentCommands_ >= kSilentCommandsLimit || silentMs_ >= kSilenceLimitMs);
}
