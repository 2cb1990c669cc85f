/*
 * Answers the "SD" commands from the SimSdCard held in memory, and applies the "sd" control lines
 * that set that card up. Handlers that change the card first check the argument against its
 * presence, state or file list, so a refused command leaves it as it was. Recording and playing
 * share `state` and `current`: both need an idle card, fill the two in, and are ended by "/",
 * which clears them. Memory data transfers answer in timed pieces instead of a single line.
 */
#include "sim/SimSdCommands.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "sim/SimCommandTable.h"
#include "sim/SimReceiver.h"

namespace {

constexpr std::size_t kListFieldWidth = 12;

// Every SD answer ends in " \r\n"; a refusal carries a "?" before it.
SimReply Answer(const std::string& letters, const std::string& text)
{
    return SimReply::Bytes(letters + " " + text + " \r\n");
}

SimReply Refused(const std::string& letters)
{
    return Answer(letters, "?");
}

std::string Trimmed(std::string_view text)
{
    // Arguments still begin with the blank that follows the letters, so names are trimmed before
    // they are compared. Text of blanks alone gives an empty name.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool ValidName(const std::string& name)
{
    // Lets through '!' to '~', except the quote that encloses names in the memory commands and the
    // "/" that means stop. Bytes from 0x80 up fail whether char is signed or not: they are either
    // negative or above 0x7F.
    return !name.empty() && name.size() <= SimSdCard::kNameMax &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return c > ' ' && c < 0x7F && c != '"' && c != '/'; });
}

std::vector<SimSdCard::File>::iterator FindFile(SimSdCard& card, const std::string& name)
{
    return std::find_if(card.files.begin(), card.files.end(),
                        [&](const SimSdCard::File& f) { return f.name == name; });
}

std::string Padded(std::string text, std::size_t width)
{
    // resize cuts as well as pads, so an overlong text cannot shift the columns after it.
    text.resize(width, ' ');
    return text;
}

SimReply Status(SimReceiver& rx, const SimCommand& cmd)
{
    const SimSdCard& card = rx.State().sdCard;
    if (!cmd.args.empty()) {
        return Refused("SD PST");
    }
    if (!card.inserted) {
        return Answer("SD PST", "error ?");
    }
    // A single character is sent, which is a digit only while state is a one-digit number.
    return Answer("SD PST", std::string(1, static_cast<char>('0' + card.state)));
}

SimReply Information(SimReceiver& rx, const SimCommand& cmd)
{
    const SimSdCard& card = rx.State().sdCard;
    if (!cmd.args.empty() || !card.inserted) {
        return Refused("SD INF");
    }
    return Answer("SD INF", card.info);
}

SimReply Directory(SimReceiver& rx, const SimCommand& cmd)
{
    const SimSdCard& card = rx.State().sdCard;
    if (!cmd.args.empty() || !card.inserted) {
        return SimReply::Bytes("SD DIR ?    0 File(s) \r\n");
    }
    std::string bytes;
    char number[16];
    int n = 0;
    for (const SimSdCard::File& file : card.files) {
        // Each line is 33 bytes: a number of 5, two blanks, two columns of 12 and the line end.
        // Afterwards n is the total for the closing line, 0 for an empty card.
        std::snprintf(number, sizeof number, "%5d  ", ++n);
        bytes += number + Padded(file.name, kListFieldWidth) + Padded(file.info, kListFieldWidth) +
                 "\r\n";
    }
    std::snprintf(number, sizeof number, "%5d", n);
    bytes += std::string(number) + " File(s) \r\n";
    return SimReply::Bytes(std::move(bytes));
}

SimReply Record(SimReceiver& rx, const SimCommand& cmd)
{
    SimSdCard& card = rx.State().sdCard;
    const std::string name = Trimmed(cmd.args);
    const bool recording = card.state == 1 || card.state == 3;
    // Stop is handled ahead of the card check, so a recording can still be ended once the card has
    // been removed.
    if (name == "/") {
        if (!recording) {
            return Refused("SD REC");
        }
        card.state = 0;
        card.current.clear();
        return Answer("SD REC", "stop");
    }
    if (!card.inserted || card.state != 0 || !ValidName(name) ||
        FindFile(card, name) != card.files.end()) {
        return Refused("SD REC");
    }
    card.files.push_back({name, "00:00:00"});
    card.current = name;
    // The squelch setting is read only at the start; "SD RSQ" sent during a recording takes effect
    // with the next one.
    card.state = card.squelchSkip ? 3 : 1;
    return Answer("SD REC", "start");
}

SimReply Play(SimReceiver& rx, const SimCommand& cmd)
{
    SimSdCard& card = rx.State().sdCard;
    const std::string name = Trimmed(cmd.args);
    if (name == "/") {
        if (card.state != 2) {
            return Refused("SD PLY");
        }
        card.state = 0;
        card.current.clear();
        return Answer("SD PLY", "stop");
    }
    // The name has to be in the list already, the reverse of recording, so an empty or unknown one
    // is refused here without ValidName.
    if (!card.inserted || card.state != 0 || FindFile(card, name) == card.files.end()) {
        return Refused("SD PLY");
    }
    card.current = name;
    card.state = 2;
    return Answer("SD PLY", "start");
}

SimReply Delete(SimReceiver& rx, const SimCommand& cmd)
{
    SimSdCard& card = rx.State().sdCard;
    const std::string name = Trimmed(cmd.args);
    const auto file = FindFile(card, name);
    // On a busy card only the file in use is protected; the others can still be deleted.
    if (!card.inserted || file == card.files.end() || (card.state != 0 && card.current == name)) {
        return Refused("SD DEL");
    }
    card.files.erase(file);
    return Answer("SD DEL", "OK");
}

SimReply SquelchSkip(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args != " 0" && cmd.args != " 1") {
        return Refused("SD RSQ");
    }
    rx.State().sdCard.squelchSkip = cmd.args == " 1";
    return Answer("SD RSQ", "OK");
}

// The name between the quotes of ` "NAME"` (blanks after it as the other SD commands take
// them), or empty.
std::string QuotedName(std::string_view args)
{
    while (!args.empty() && args.back() == ' ') {
        args.remove_suffix(1);
    }
    // The shortest valid form is ` "A"`, 4 characters. The 3 taken off are the blank and both
    // quotes: ` "DATA"` has 7 and yields the 4 of DATA.
    if (args.size() < 4 || args[0] != ' ' || args[1] != '"' || args.back() != '"') {
        return {};
    }
    return std::string(args.substr(2, args.size() - 3));
}

// Memory data to or from the card: "start" at once, the outcome when the card is done.
SimReply MemoryFile(SimReceiver& rx, const SimCommand& cmd, bool save)
{
    SimSdCard& card = rx.State().sdCard;
    const std::string letters(cmd.letters);
    std::string name = QuotedName(cmd.args);
    // The extension is added before ValidName, so it counts towards the 12 characters: a name
    // without a dot may have 8, and 9 would make 13 and be refused. Loading needs the full name as
    // listed.
    if (save && !name.empty() && name.find('.') == std::string::npos) {
        name += ".MEM"; // the card names memory data files by that extension
    }
    if (!card.inserted || card.state != 0 || !ValidName(name)) {
        // Refuses with the bare "?" line, without the letters that the other SD commands put in
        // front.
        return SimReply::Refuse();
    }
    SimReply reply = SimReply::Bytes(letters + " start\r\n");
    const auto file = FindFile(card, name);
    const bool unloadable =
        std::find(card.unloadable.begin(), card.unloadable.end(), name) != card.unloadable.end();
    // Tested before the file list, so a name marked unloadable gives "Load Error" whether or not
    // it is listed. Saving under that name is not affected.
    if (!save && unloadable) {
        // The card starts but never says it finished.
        reply.Then("Load Error\r\n", card.memoryFileMs).Then(" \r\n", 0.0);
    } else if (save) {
        // Saving over an existing name keeps its entry and info. push_back can invalidate `file`,
        // so the iterator must not be used after it. The new entry is listed at once, before
        // "Completed" is due.
        if (file == card.files.end()) {
            card.files.push_back({name, "MEMORY"});
        }
        reply.Then("Completed\r\n", card.memoryFileMs);
    } else if (file == card.files.end()) {
        reply.Then("File Error\r\n", card.memoryFileMs).Then(" \r\n", 0.0);
    } else {
        reply.Then("Completed\r\n", card.memoryFileMs);
    }
    return reply;
}

} // namespace

bool IsSdControl(std::string_view line)
{
    // The blank keeps words that merely begin with "sd" out. A bare "sd" is claimed too, and
    // ApplySdControl then reports it as unknown.
    return line.starts_with("sd ") || line == "sd";
}

bool ApplySdControl(SimSdCard& card, std::string_view line, std::string* error)
{
    std::istringstream words{std::string(line)};
    std::string sd;
    std::string what;
    words >> sd >> what;
    const auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why + ": " + std::string(line);
        }
        return false;
    };
    if (what == "inserted" || what == "removed") {
        card.inserted = what == "inserted";
        return true;
    }
    if (what == "state") {
        int state = -1;
        if (!(words >> state) || state < 0 || state > 3) {
            return fail("sd state takes 0 to 3");
        }
        card.state = state;
        return true;
    }
    if (what == "files") {
        // Collected apart and swapped in at the end, so one bad name leaves the card's list
        // untouched. "sd files" with no names empties it.
        std::vector<SimSdCard::File> files;
        for (std::string word; words >> word;) {
            // Splits at the first colon only, as the info may hold more: "A.WAV:00:01:05" gives
            // the name "A.WAV" and the info "00:01:05".
            const auto colon = word.find(':');
            SimSdCard::File file{word.substr(0, colon),
                                 colon == std::string::npos ? "00:00:00" : word.substr(colon + 1)};
            if (file.name.empty() || file.name.size() > SimSdCard::kNameMax) {
                return fail("bad file name");
            }
            files.push_back(std::move(file));
        }
        card.files = std::move(files);
        return true;
    }
    if (what == "unloadable") {
        std::string name;
        if (!(words >> name)) {
            return fail("sd unloadable takes a name");
        }
        card.unloadable.push_back(name);
        return true;
    }
    return fail("unknown sd control");
}

void RegisterSdCommands(SimCommandTable& table)
{
    // The letters include the inner blank, so what is left for "SD REC A.WAV" is " A.WAV" and for
    // "SD RSQ 1" is " 1".
    table.Add("SD PST", Status);
    table.Add("SD INF", Information);
    table.Add("SD DIR", Directory);
    table.Add("SD REC", Record);
    table.Add("SD PLY", Play);
    table.Add("SD DEL", Delete);
    table.Add("SD RSQ", SquelchSkip);
    // One function serves both directions: false loads from the card, true saves to it.
    table.Add("SD MMR",
              [](SimReceiver& rx, const SimCommand& cmd) { return MemoryFile(rx, cmd, false); });
    table.Add("SD MMW",
              [](SimReceiver& rx, const SimCommand& cmd) { return MemoryFile(rx, cmd, true); });
}
