/*
 * Loads a control file into a receiver, comparing whole texts to notice a change; a file that
 * can't be opened leaves the rules as they are.
 */
#include "sim/SimControlFile.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/text/TextLines.h"
#include "sim/SimReceiver.h"

bool SimControlFile::Refresh(SimReceiver& receiver)
{
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // read_ lets an empty file count as new the first time, when applied_ is empty too.
    if (read_ && text == applied_) {
        return false;
    }
    read_ = true;
    // Stored before the lines run, so a bad line is reported once per text, not at each call.
    applied_ = std::move(text);

    SimFaults& faults = receiver.Faults();
    faults.Clear();
    TextLines lines(applied_);
    for (std::string_view entry; lines.Next(entry);) {
        const std::string line(entry);
        std::string error;
        if (!receiver.Control(line, &error)) {
            std::cerr << "rxsim: " << path_ << ": " << error << "\n";
            receiver.Log().Note(receiver.NowMs(), "control error: " + error);
        } else if (line.find_first_not_of(" \t") != std::string::npos) {
            receiver.Log().Note(receiver.NowMs(), "control: " + line);
        }
    }
    return true;
}
