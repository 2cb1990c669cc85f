/*
 * Turns bytes from the line into commands and commands into timed replies. Receive gathers bytes
 * until a command is complete, Process applies power state and faults, Dispatch finds and runs the
 * handler, and Queue sets when the reply falls due. TakeOutput then hands out what is due. Input,
 * power, mute and drop state last from one call to the next, so commands must arrive in order.
 */
#include "sim/SimReceiver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <sstream>
#include <vector>

#include "sim/SimCommandFamilies.h"
#include "sim/SimSdCommands.h"

namespace {

SimReceiver::Clock SteadyClock()
{
    const auto origin = std::chrono::steady_clock::now();
    // The origin is copied into the function, so the clock counts from when it was made.
    return [origin] {
        const auto elapsed = std::chrono::steady_clock::now() - origin;
        return std::chrono::duration<double, std::milli>(elapsed).count();
    };
}

constexpr std::string_view kWakeCommand = "ZP00";

} // namespace

SimReceiver::SimReceiver(int model, bool powered, Clock clock)
    : clock_(clock ? std::move(clock) : SteadyClock())
{
    SimModel::Get(model); // refuses a model that does not exist
    state_.model = model;
    state_.powered = powered;
    RegisterAllSimCommands(commands_);
}

// Tries the card's lines first, then the receiver's own two words; everything else, blank lines
// included, goes to the fault rules.
bool SimReceiver::Control(std::string_view line, std::string* error)
{
    if (IsSdControl(line)) {
        return ApplySdControl(state_.sdCard, line, error);
    }
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    const auto fail = [error](const char* why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (!words.empty() && words[0] == "adjust") {
        if (words.size() != 2 || (words[1] != "off" && words[1] != "on" && words[1] != "after")) {
            return fail("expected: adjust off|on|after");
        }
        // "after" sets both flags, "on" the first alone, and "off" neither.
        state_.status.adjust = words[1] != "off";
        state_.status.adjustAfterReply = words[1] == "after";
        return true;
    }
    if (!words.empty() && words[0] == "card-delay") {
        int ms = -1;
        if (words.size() == 2) {
            const std::string& value = words[1];
            const char* end = value.data() + value.size();
            // The whole word must be a number: "12ms" stops at the "m" and is refused. A value too
            // large for an int leaves ms at -1 and is refused as well.
            if (std::from_chars(value.data(), end, ms).ptr != end) {
                ms = -1;
            }
        }
        if (ms < 0) {
            return fail("expected: card-delay MS");
        }
        state_.sdCard.memoryFileMs = ms;
        return true;
    }
    return faults_.Apply(line, error);
}

// A command may come in pieces over several calls, as input_ keeps the unfinished part.
void SimReceiver::Receive(std::string_view bytes)
{
    for (const char c : bytes) {
        // Tested for each byte, since a command earlier in the same batch can drop the line.
        if (dropped_) {
            return;
        }
        if (c == '\r') {
            input_ += c;
            Process(input_, true);
            input_.clear();
            overflow_ = false;
        } else if (input_.size() < kMaxCommand) {
            input_ += c;
            // Tried after each added byte, as these commands have no "\r" to mark their end.
            if (!overflow_ && commands_.FindUnterminated(input_) != nullptr) {
                Process(input_, false);
                input_.clear();
            }
        } else {
            // Bytes past the limit are thrown away, but the command still runs to its "\r" and is
            // then refused as a whole.
            overflow_ = true;
        }
    }
}

void SimReceiver::Process(const std::string& command, bool terminated)
{
    const double now = NowMs();
    const std::string_view text =
        std::string_view(command).substr(0, command.size() - (terminated ? 1 : 0));

    // Stands before the fault rules, so a command lost while off does not use up a "next N" rule.
    // The same holds for the mute check below.
    if (!state_.powered && text != kWakeCommand) {
        log_.Command(now, command, {}, "[off]");
        return;
    }

    if (muted_) {
        log_.Command(now, command, {}, "[mute]");
        return;
    }
    SimFaultEffect fault = faults_.Take(command);
    std::string notes = fault.notes;
    if (fault.mute) {
        muted_ = true;
        // Replies that were waiting for their time are lost too.
        queue_.clear();
        log_.Command(now, command, {}, notes);
        return;
    }
    if (fault.drop) {
        DropLine();
        log_.Command(now, command, {}, notes);
        return;
    }
    if (fault.silent) {
        log_.Command(now, command, {}, notes);
        return;
    }

    SimReply reply;
    // Refuse and junk come before the wake, so a "ZP00" hit by either leaves the receiver off.
    if (fault.refuse) {
        reply = SimReply::Refuse();
    } else if (fault.junk) {
        reply = SimReply::Bytes(*fault.junk);
    } else if (!state_.powered) {
        // While off, only the wake command gets this far.
        reply = SimReply::Bytes(std::string(Model().wakeBanner));
        state_.powered = true;
    } else if (overflow_) {
        notes += "[too long]";
        reply = SimReply::Refuse();
    } else {
        reply = Dispatch(text, terminated, notes);
        // Power goes off after the handler has built its reply, which is still sent.
        if (reply.PowersOff()) {
            state_.powered = false;
        }
    }
    // Cut and delay also apply to refused and junk replies. The log gets the text after the cut,
    // as the line will carry it.
    reply.CutTail(fault.cutBytes);
    reply.DelayBy(fault.delayMs);
    log_.Command(now, command, reply.Joined(), notes);
    Queue(reply, now);
}

SimReply SimReceiver::Dispatch(std::string_view text, bool terminated, std::string& notes)
{
    commands_.RunTickers(*this);
    if (text.empty()) {
        return SimReply::Refuse(); // the ping
    }
    SimCommandTable::Match match;
    if (terminated) {
        match = commands_.Find(text);
    } else {
        // An unterminated command is all letters, so its args are empty.
        match = {text, commands_.FindUnterminated(text)};
    }
    if (!match) {
        return SimReply::Refuse();
    }
    // The views point into input_, which Receive clears afterwards; a handler that needs the text
    // later must copy it.
    const SimCommand cmd{text, match.letters, text.substr(match.letters.size())};
    try {
        return (*match.handler)(*this, cmd);
    } catch (const std::exception& e) {
        notes += "[handler error: ";
        notes += e.what();
        notes += "]";
        return SimReply::Refuse();
    }
}

void SimReceiver::Queue(const SimReply& reply, double nowMs)
{
    // The line is a queue: a reply never overtakes one sent before it.
    double due = queue_.empty() ? nowMs : std::max(nowMs, queue_.back().dueMs);
    for (const SimReply::Segment& segment : reply.Segments()) {
        // Delays add up: with now at 50 and the last queued reply due at 100, segments delayed by
        // 20 and 5 fall due at 120 and 125. An empty segment still adds its delay.
        due += segment.delayMs;
        if (!segment.bytes.empty()) {
            queue_.push_back({due, segment.bytes});
        }
    }
}

std::string SimReceiver::TakeOutput()
{
    std::string out;
    // The time is read once, so one call works against a single moment.
    const double now = NowMs();
    while (!queue_.empty() && queue_.front().dueMs <= now) {
        out += queue_.front().bytes;
        queue_.pop_front();
    }
    return out;
}

std::optional<double> SimReceiver::NextOutputAt() const
{
    if (queue_.empty()) {
        return std::nullopt;
    }
    return queue_.front().dueMs;
}

void SimReceiver::DropLine()
{
    dropped_ = true;
    queue_.clear();
}

// Also returns what earlier calls left in the queue, and leaves it empty.
std::string SimReceiver::Exchange(std::string_view bytes)
{
    Receive(bytes);
    std::string out;
    for (const Pending& p : queue_) {
        out += p.bytes;
    }
    queue_.clear();
    return out;
}
