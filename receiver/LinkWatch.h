#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// Tells a receiver that is gone, or a line that mangles what it says, from one that is slow or
// refuses. Every exchange on the line is judged, whoever asked for it:
// - silent: the receiver sent nothing at all while the link waited kSilenceLimitMs for it, over
//   as many commands and operations as that took. Any byte, however late (also one read away
//   or dropped before the next command), ends the silence. Only time spent waiting for the
//   receiver counts: reads, and pauses while a command is still unanswered; a message box, the
//   time between two polls or a pause after the receiver has answered is not silence.
// - garbled: kBadReplyLimit replies in a row came bad: cut short or garbled (the line went quiet
//   before the reply was whole), late (a read went unanswered and its bytes turned up
//   afterwards; a usable reply after an unanswered ping, which a receiver that is there answers
//   at once), or whole lines of a shape the answer never has. A usable reply between them
//   clears them only when it comes kRecoveryMs after the last: in a stream of late replies the
//   earlier ones keep arriving in time and look usable. Whole bytes that are not the reply as
//   the exchange takes it (another operating state's status line, a stream a late reply
//   shifted) are neither. A refusal ("?" and the line end) is a usable reply like any other.
// - hung up: the line itself is gone.
// A loss is met by the user when an exchange the user asked for (anything but the view's own
// polls) waited in vain or got a bad reply on the way to it.
class LinkWatch
{
public:
    // A receiver that is still there can cost two line waits of a second each (a reply cut
    // short, then the next line); the user must have control back within 3 s.
    static constexpr int kSilenceLimitMs = 2200;
    // A late or cut reply on a sound line counts once, however many reads of its exchange it
    // shifts; two can come close together on a busy line or machine, a third in a row is the
    // line's fault. Three line waits of a second also keep the verdict within about 3 s, as the
    // silence's.
    static constexpr int kBadReplyLimit = 3;
    // Bad replies come well within this of each other on a line that keeps spoiling them; a
    // sound line that had one answers on time long before it is over.
    static constexpr int kRecoveryMs = 1000;

    enum class Verdict
    {
        None,
        Silent,
        HungUp,
        Garbled,
    };

    // clock: the monotonic time in milliseconds.
    explicit LinkWatch(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}

    // A new line: nothing from the old one holds for it.
    void Reset();

    // The view's polls: what they meet is not met by the user. Nests.
    void BeginPoll() { ++pollDepth_; }
    void EndPoll() { --pollDepth_; }
    bool Polling() const { return pollDepth_ > 0; }

    // A wait that is long by design (the SD card's outcome line): silence does not count, a
    // line that hangs up still does. Nests.
    void BeginPatientWait() { ++patientDepth_; }
    void EndPatientWait() { --patientDepth_; }

    // A command, or a retry of one, went out: its reply is awaited. A ping is answered by any
    // receiver that is there.
    void CommandSent(bool ping)
    {
        awaiting_ = true;
        lastWasPing_ = ping;
        unansweredCounted_ = false;
    }
    bool Awaiting() const { return awaiting_; }
    // Bytes came to a read.
    void BytesRead();
    // Bytes were found waiting on the line, outside a read: late, when a read went unanswered
    // before them.
    void BytesFound();
    // A read came back empty: its reply, if one comes, is late.
    void NothingRead();
    // Bytes a caller takes as they come, without judging them: they settle what was owed.
    void ReplyTaken() { Settle(); }
    // A read or a pause of an exchange waited this long without a byte.
    void Waited(long long ms);

    // What an exchange made of the bytes it read: its reply, or a refusal; whole bytes, but not
    // its reply as it takes it; a whole line of a shape the answer never has; or a reply the
    // line cut or garbled.
    void ReplyUsable();
    void ReplyMisplaced();
    void ReplyStray();
    void ReplyBroken();

    Verdict Judge(bool hungUp) const;
    // Whether the user met the trouble behind this verdict.
    bool MetByUser(Verdict verdict) const;

private:
    // A late reply, if one was owed, counted once: true when it was.
    bool CountLate();
    void Settle()
    {
        owed_ = false;
        pingUnanswered_ = false;
    }

    std::function<std::int64_t()> clock_;
    int pollDepth_ = 0;
    int patientDepth_ = 0;
    long long silentMs_ = 0;
    bool userWaited_ = false;
    int badReplies_ = 0;
    std::int64_t lastBadMs_ = 0;
    bool shifted_ = false; // a late reply came since the bad ones were cleared: the stream lags
    bool userGotBadReply_ = false;
    bool awaiting_ = false; // a command went out and no byte came since
    // A command's read went unanswered, with no byte since: its reply is owed.
    bool owed_ = false;
    bool unansweredCounted_ = false; // the last command's read went unanswered already
    bool pingUnanswered_ = false;    // a ping's reply is among those owed
    bool lastWasPing_ = false;
};
