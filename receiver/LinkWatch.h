#pragma once

// Tells a receiver that is gone from one that is slow or refuses, while an operation runs. The
// link counts as lost when two commands in a row got no byte at all (each after its own
// retries), when the operation has waited kSilenceLimitMs for a byte in vain, or when the line
// hung up. Only time spent waiting for the receiver counts: a message box or a pause of the
// operation's own is not silence. Outside operations nothing is judged; the view's idle checks
// have rules of their own.
class LinkWatch
{
public:
    static constexpr int kSilentCommandsLimit = 2;
    // A receiver that is still there can cost two line waits of a second each (a reply cut
    // short, then the next line); the user must have control back within 3 s.
    static constexpr int kSilenceLimitMs = 2200;

    // Operations nest; the outermost one starts with a clean record.
    void Begin();
    void End();
    bool Watching() const { return depth_ > 0; }

    // A wait that is long by design (the SD card's outcome line): silence does not count, a
    // line that hangs up still does. Nests like the operations.
    void BeginPatientWait() { ++patientDepth_; }
    void EndPatientWait() { --patientDepth_; }

    // A command (not a retry of one) is about to go out.
    void CommandSent();
    // Bytes came from the receiver.
    void Answered();
    // A read or a pause of an exchange waited this long without a byte.
    void Waited(long long ms);
    // A command's exchange, retries included, is over.
    void ExchangeEnded();

    // Whether the link counts as lost now.
    bool Lost(bool hungUp) const;

    int SilentCommands() const { return silentCommands_; }
    long long SilentMs() const { return silentMs_; }

private:
    void Reset();

    int depth_ = 0;
    int patientDepth_ = 0;
    bool commandOpen_ = false; // a command went out and no byte came since
    int silentCommands_ = 0;
    long long silentMs_ = 0;
};
