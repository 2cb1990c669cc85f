/*
 * Turns commands, replies and notes into single printable lines, keeps the newest in memory and,
 * while a file is open, appends each one there too. Command and Note build a stamped line with
 * Escape, then hand it to Append, the one place that stores lines.
 */
#include "sim/SimTrafficLog.h"

#include <cstdio>

namespace {

std::string Stamp(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%10.3f", ms);
    return text;
}

} // namespace

// Append mode keeps what the file already holds; lines logged before this call stay in memory
// only. Closing a stream with no open file sets its fail bit, hence the clear.
bool SimTrafficLog::OpenFile(const std::string& path)
{
    file_.close();
    file_.clear();
    file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    return file_.is_open();
}

void SimTrafficLog::Command(double ms, std::string_view command, std::string_view reply,
                            std::string_view notes)
{
    std::string line = Stamp(ms) + " > " + Escape(command) + "  < ";
    if (reply.empty()) {
        line += "none";
    } else {
        std::string shown = Escape(reply);
        // The limit counts escaped characters, the printed size raw bytes: 60 carriage returns
        // escape to 120 characters, are cut to 96 and show "(60 bytes)".
        if (shown.size() > kReplyShown) {
            shown.resize(kReplyShown);
            line += "\"" + shown + "...\" (" + std::to_string(reply.size()) + " bytes)";
        } else {
            line += "\"" + shown + "\"";
        }
    }
    if (!notes.empty()) {
        line += " ";
        line += notes;
    }
    Append(std::move(line));
}

void SimTrafficLog::Note(double ms, std::string_view text)
{
    Append(Stamp(ms) + " # " + Escape(text));
}

std::string SimTrafficLog::Text() const
{
    std::string all;
    for (const std::string& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

std::string SimTrafficLog::Escape(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, byte 0xE9 would be negative and print as FFFFFFE9, overrunning the
        // four-character form.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '"' || u < 0x20 || u >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

void SimTrafficLog::Append(std::string line)
{
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
    // The move empties the line, so the file write has to come first.
    lines_.push_back(std::move(line));
    if (lines_.size() > kKeepLines) {
        lines_.pop_front();
    }
}
