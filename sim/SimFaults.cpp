/*
 * Keeps a list of fault rules and works out which of them strike a command. Apply parses one text
 * line into a rule and stores it through Add; Take later compares a command with each stored rule,
 * merges the effects of those that match and uses up one turn of those with a limit. Take
 * therefore changes the list: calling it twice for one command makes counted rules run out early.
 * A line that fails to parse leaves the rules unchanged.
 */
#include "sim/SimFaults.h"

#include <charconv>
#include <sstream>

namespace {

// The whole word must be a number from 0 up: "12x" and "-1" fail, as does a number too large for
// int.
bool ParseCount(const std::string& word, int& value)
{
    const char* end = word.data() + word.size();
    const auto [p, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && p == end && value >= 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A space in junk bytes has to be written \x20, because Apply splits its line at white space. On
// failure out may hold the part decoded so far.
bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case '\\':
            out += '\\';
            break;
        case 'x': {
            // For \x41, hi is 4 and lo is 1, which gives 65, an 'A'. Where the text ends too soon
            // the bounds test gives -1, and the escape fails.
            const int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

bool Fail(std::string* error, std::string why)
{
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

} // namespace

void SimFaults::Add(SimFaultKind kind, std::string target, int amount, int times, std::string bytes)
{
    // A zero must not be stored: Take erases a rule only when its count falls from above zero to
    // zero, so a stored 0 would act without limit.
    if (times == 0) {
        return;
    }
    rules_.push_back({kind, std::move(target), amount, times < 0 ? -1 : times, std::move(bytes)});
}

bool SimFaults::Apply(std::string_view line, std::string* error)
{
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    if (words.empty() || words[0][0] == '#') {
        return true;
    }

    std::size_t at = 0;
    // -1 means no limit. For "next 2 short MA 3", times becomes 2, the last word gives the amount
    // 3, and "MA" between them is the target.
    int times = -1;
    if (words[0] == "next") {
        if (words.size() < 3 || !ParseCount(words[1], times) || times < 1) {
            return Fail(error, "expected: next N <fault>");
        }
        at = 2;
    }
    const std::string& kindWord = words[at++];
    // Only a bare "clear" empties the list; "next 2 clear" falls through and is reported as an
    // unknown fault.
    if (kindWord == "clear" && times < 0 && at == words.size()) {
        Clear();
        return true;
    }

    SimFaultKind kind;
    bool needsAmount = false;
    bool needsBytes = false;
    if (kindWord == "silent") {
        kind = SimFaultKind::Silent;
    } else if (kindWord == "refuse") {
        kind = SimFaultKind::Refuse;
    } else if (kindWord == "drop") {
        kind = SimFaultKind::Drop;
    } else if (kindWord == "mute") {
        kind = SimFaultKind::Mute;
    } else if (kindWord == "short") {
        kind = SimFaultKind::Short;
        needsAmount = true;
    } else if (kindWord == "delay") {
        kind = SimFaultKind::Delay;
        needsAmount = true;
    } else if (kindWord == "junk") {
        kind = SimFaultKind::Junk;
        needsBytes = true;
    } else {
        return Fail(error, "unknown fault \"" + kindWord + "\"");
    }

    // The number or the bytes are taken off the end first, because the target before them may be
    // several words, such as "SD MMR".
    std::size_t end = words.size();
    int amount = 0;
    if (needsAmount) {
        if (at == end || !ParseCount(words[end - 1], amount)) {
            return Fail(error, kindWord + " needs a number at the end");
        }
        --end;
    }
    std::string bytes;
    if (needsBytes) {
        if (at == end || !Unescape(words[end - 1], bytes)) {
            return Fail(error, kindWord + " needs its bytes at the end");
        }
        --end;
    }
    std::string joined;
    for (std::size_t i = at; i < end; ++i) {
        joined += (i > at ? " " : "") + words[i];
    }
    std::string target;
    // The star is tested before unescaping, so \x2A still names a literal '*'. A star or a missing
    // target leaves target empty, and every command starts with the empty text.
    if (joined != "*" && !Unescape(joined, target)) {
        return Fail(error, "bad escape in \"" + joined + "\"");
    }
    Add(kind, std::move(target), amount, times, std::move(bytes));
    return true;
}

SimFaultEffect SimFaults::Take(std::string_view command)
{
    SimFaultEffect effect;
    for (auto it = rules_.begin(); it != rules_.end();) {
        if (!command.starts_with(it->target)) {
            ++it;
            continue;
        }
        switch (it->kind) {
        case SimFaultKind::Silent:
            effect.silent = true;
            effect.notes += "[silent]";
            break;
        case SimFaultKind::Refuse:
            effect.refuse = true;
            effect.notes += "[refuse]";
            break;
        case SimFaultKind::Drop:
            effect.drop = true;
            effect.notes += "[drop]";
            break;
        case SimFaultKind::Mute:
            effect.mute = true;
            effect.notes += "[mute]";
            break;
        case SimFaultKind::Short:
            // Cuts and delays from several matching rules add up, while among junk rules the last
            // one added wins.
            effect.cutBytes += static_cast<std::size_t>(it->amount);
            effect.notes += "[short " + std::to_string(it->amount) + "]";
            break;
        case SimFaultKind::Delay:
            effect.delayMs += it->amount;
            effect.notes += "[delay " + std::to_string(it->amount) + "]";
            break;
        case SimFaultKind::Junk:
            effect.junk = it->bytes;
            effect.notes += "[junk]";
            break;
        }
        // A count of 2 falls to 1, then to 0, and the rule is erased; -1 is never counted down.
        // erase already returns the next rule, so stepping on as well would skip one.
        if (it->remaining > 0 && --it->remaining == 0) {
            it = rules_.erase(it);
        } else {
            ++it;
        }
    }
    return effect;
}
