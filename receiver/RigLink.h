#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "receiver/IOPort.h"
#include "receiver/LinkWatch.h"
#include "receiver/RigHost.h"
#include "receiver/RigState.h"

// The serial link to one receiver: every exchange on the line with its retries and time-outs,
// bringing a receiver onto the line (open, wake, identify) and off it again, and the rule that
// takes a receiver that stopped answering for lost, or a line that garbles for unusable. It is the
// only one to touch the port. It keeps the link's part of the state (RigState::link) and the model
// it identified.
class RigLink
{
public:
    // The host must outlive the link.
    RigLink(RigState& state, RigHost& host);
    ~RigLink();
    RigLink(const RigLink&) = delete;
    RigLink& operator=(const RigLink&) = delete;

    // ---------------------------------------------------------------------------------------
    // Exchanges
    // ---------------------------------------------------------------------------------------
    static constexpr const char* kAck = " \r\n";
    static constexpr int kCommandAttempts = 20;
    static constexpr int kRetryPauseMs = 100;
    static constexpr int kQueryAttempts = 2;
    static constexpr int kWaitPollMs = 80;
    static constexpr int kWaitQuietPolls = 10; // above this, fewer than kWaitMinChars gives up
    static constexpr std::size_t kWaitMinChars = 4;
    static constexpr int kWaitMaxPolls = 400;
    static constexpr std::size_t kLineLimit = 1023;
    static constexpr std::size_t kUntilLimit = 254;
    static constexpr int kLineSilenceMs = 1000;
    static constexpr int kFlushLargePending = 512;
    static constexpr std::size_t kFlushChunk = 500;
    static constexpr std::size_t kFieldWidthMax = 1023;

    // Reads pending input away; true when there was none. The tag only labels the call.
    bool Flush(const std::string& tag);
    // "\r" alone: true when the receiver answered with a "?".
    bool Ping();
    // Sends a set command until the reply equals expected (which must not be empty); up to 20
    // attempts with a pause, flush and ping between them.
    bool SendCommand(const std::string& command, const std::string& expected = kAck);
    // One write, then the three bytes of the acknowledgement read and not looked at.
    void SendUnchecked(const std::string& command);
    // text holds the expected reply prefix on entry and, on success, the rest of the reply of
    // exactly length bytes (its line end included), which must end with ending. Two attempts,
    // no pause. Bytes that follow the reply are left pending.
    bool Query(std::string& text, std::size_t length, const std::string& command,
               const std::string& ending = {});
    // Collects the reply until it contains one of the terminators (tried in order). Gives up
    // after 12 polls while fewer than 4 bytes came, after 12 polls without a further byte, or
    // after maxPolls polls; reply is then unchanged.
    bool SendAndWaitFor(std::string& reply, const std::vector<std::string>& terminators,
                        const std::string& command, int maxPolls = kWaitMaxPolls);
    // Sends the command (unless empty) and reads byte by byte until the reply contains the
    // terminator, kLineLimit bytes came, or the line stayed silent for silenceMs. Returns the
    // count read; 0 without reading for an empty terminator.
    int SendAndReadLine(const std::string& command, std::string& reply,
                        const std::string& terminator, int silenceMs = kLineSilenceMs);
    // As SendAndReadLine, stopping at kUntilLimit bytes.
    int SendAndReadUntil(const std::string& command, std::string& reply,
                         const std::string& terminator, int silenceMs = kLineSilenceMs);
    // As SendAndReadUntil, for a reply that begins with head unless it is a refusal: a whole
    // line that does not is no answer to the command, and counts as garbled.
    int SendAndReadHeaded(const std::string& command, const std::string& head, std::string& reply,
                          const std::string& terminator);
    // Reads the three bytes of an acknowledgement or a refusal, and judges them as one.
    std::string ReadAcknowledgement();
    // The caller found that the line its last exchange took lacks what the answer holds (its
    // fields, their length): it counts as garbled.
    void RejectReply();
    // The at most width characters after the first occurrence of key; throws
    // RigError{RIGERR_SPLITSTR} when the key is missing. The width is clamped to 0..1023.
    static std::string ExtractField(const std::string& reply, const std::string& key, int width);

    // One write of the whole command to the receiver's port; the count accepted.
    std::size_t WriteCommand(const std::string& command);
    // One read of up to n bytes from the receiver's port (shorter on time-out), taken as it
    // comes.
    std::string ReadReply(std::size_t n);
    // Bytes waiting on the receiver's port; bytes found there after a read that went
    // unanswered are a late reply.
    int PendingBytes();
    // Drops the input waiting on the receiver's port.
    void PurgeInput();
    // A pause of an exchange; while a command is still unanswered it is time spent waiting for
    // the receiver.
    void Pause(int ms);

    // A read time-out of its own while one lives, for an exchange the receiver is slow to
    // answer; the usual one comes back also when the exchange is broken off.
    class LongerReadTimeout
    {
    public:
        LongerReadTimeout(RigLink& link, int ms);
        ~LongerReadTimeout();
        LongerReadTimeout(const LongerReadTimeout&) = delete;
        LongerReadTimeout& operator=(const LongerReadTimeout&) = delete;

    private:
        RigLink& link_;
    };

    // ---------------------------------------------------------------------------------------
    // A receiver that is gone, or a line that garbles
    // ---------------------------------------------------------------------------------------
    // Every exchange is judged (LinkWatch). Once the receiver is taken for lost, or the line for
    // unusable, nothing more is sent, the host hears of it once (RigHost::LinkLost) and
    // RigError{RIGERR_LINK_LOST} goes up through the operation, and through every exchange
    // after it, until a port is opened again.
    using Loss = LinkWatch::Verdict;
    // The view's polls: a loss they meet is not the user's. They nest.
    class PollScope
    {
    public:
        explicit PollScope(RigLink& link) : watch_(link.watch_) { watch_.BeginPoll(); }
        ~PollScope() { watch_.EndPoll(); }
        PollScope(const PollScope&) = delete;
        PollScope& operator=(const PollScope&) = delete;

    private:
        LinkWatch& watch_;
    };
    // A long operation the window must go on answering through: while one lives, the host
    // pumps messages between the exchanges (never inside one). They nest.
    class Responsive
    {
    public:
        explicit Responsive(RigLink& link) : link_(link) { ++link_.responsiveDepth_; }
        ~Responsive() { --link_.responsiveDepth_; }
        Responsive(const Responsive&) = delete;
        Responsive& operator=(const Responsive&) = delete;

    private:
        RigLink& link_;
    };
    // A wait that is long by design: silence is no sign of a lost link in it, a hang-up is.
    class PatientWait
    {
    public:
        explicit PatientWait(RigLink& link) : watch_(link.watch_) { watch_.BeginPatientWait(); }
        ~PatientWait() { watch_.EndPatientWait(); }
        PatientWait(const PatientWait&) = delete;
        PatientWait& operator=(const PatientWait&) = delete;

    private:
        LinkWatch& watch_;
    };
    bool LinkLost() const { return loss_ != Loss::None; }
    // Why the link was taken for lost; Loss::None while it is not.
    Loss LossKind() const { return loss_; }
    // Whether something the user asked for met the loss, or the trouble that led to it: the
    // user is then told in a message box, not only in the status bar.
    bool LossMetByUser() const { return lossMetByUser_; }

    // ---------------------------------------------------------------------------------------
    // Connection
    // ---------------------------------------------------------------------------------------
    static constexpr int kPowerOffAckWaitMs = 1000; // for the reply to "\r"
    static constexpr int kPowerOffByeWaitMs = 5000; // for the reply to "QP\r"
    static constexpr int kProbeAnswerWaitMs = 700;
    static constexpr int kProbeSwitchOffWaitMs = 3000;
    // Closes every port and opens this one with the receiver's line settings; sends nothing.
    bool OpenPort(int port);
    // A receiver that does not answer "\r" is off: "ZP00\r" wakes it and VFO A is selected.
    // woken tells whether it was off. False, with every port closed, when it did not start.
    bool WakeIfOff(bool& woken);
    // "VR\r": sets the model from the version reply (and the FFT search to its upper limit).
    bool Identify();
    // Renews the port after failed polls; true at once when not connected.
    bool Reopen();
    // Switches the receiver off and closes the port; always true.
    bool PowerOff();
    // Closes every port this link has open.
    void ClosePorts();
    // Whether the port can be opened now; every port is closed again afterwards.
    bool CanOpenPort(int port);
    // Select Device's probe of a port, while no receiver is connected: on the raw line (115200
    // 8N1, DTR and RTS off) wakes a receiver, identifies it and switches it off again. report
    // gets one line of what happened; false when no receiver answered there. Every port is
    // closed afterwards.
    bool ProbePort(int port, std::string& report);
    // The port itself, to look at (open devices, traffic histories); it is used only through
    // the operations above.
    const IOPort& Port() const { return port_; }
    // Where the link gets its devices when it opens a port: the port's tty unless tests or the
    // fuzz targets give a line in memory.
    void SetLineOpener(IOPort::LineOpener opener) { port_.SetLineOpener(std::move(opener)); }

    // The receiver is taken for gone (lost, or the link is being ended); the port stays as it is.
    void MarkDisconnected() { state_.link.connected = false; }
    // A poll or a handler met a reply it could not take apart; the view reopens the port when
    // this happens more than once in a row.
    void CountFailedPoll() { ++state_.link.failureCount; }

private:
    RigHost& Host() const { return host_; }
    // Raises RIGERR_LINK_LOST when the link is lost or counts as lost now.
    void CheckLink();
    // A read whose reply the exchange judges itself (Judge).
    std::string ReadToJudge(std::size_t n);
    // Bytes waiting on the port that answer the exchange's own command.
    int AnswerBytes();
    // What the exchange made of the reply it read. Nothing read is judged by the read.
    enum class Shape
    {
        Usable,    // its reply, or a refusal
        Misplaced, // whole bytes, but not its reply as it takes it (another state's status
                   // line, a stream a late reply shifted, a line still going)
        Stray,     // a whole line of a shape the answer never has
        Broken,    // the line stopped short of the reply's end
    };
    void Judge(const std::string& reply, Shape shape);
    // Usable, else misplaced when whole, else broken.
    void Judge(const std::string& reply, bool usable, bool whole);
    int ReadUntil(const std::string& command, std::string& reply, const std::string& terminator,
                  std::size_t limit, int silenceMs, const std::string& head = {});
    // Lets the window's messages through, when a long operation asked for it.
    void Breathe();

    RigState& state_;
    RigHost& host_;
    IOPort port_;
    LinkWatch watch_;
    Loss loss_ = Loss::None;
    bool lossMetByUser_ = false;
    int responsiveDepth_ = 0;
    std::int64_t lastPumpMs_ = 0;
};
