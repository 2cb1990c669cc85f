// rxsim: the stand-in receiver on a pseudo-terminal, linked where rxdesk looks for a COM port.

#include <csignal>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimControlFile.h"
#include "sim/SimPtyServer.h"

namespace {

constexpr const char* kUsage =
    "usage: rxsim --model 0|1|2 --link PATH [--log FILE] [--control FILE] [--off]\n"
    "             [--fault LINE]...\n"
    "  --model    0 QX7150, 1 QX8250E, 2 QX9350 (default 0)\n"
    "  --link     where to link the terminal, e.g. $RXDESK_HOME/ports/COM1\n"
    "  --log      append every command received, with its reply, to FILE\n"
    "  --off      start switched off (\"ZP00\\r\" wakes it)\n"
    "  --fault    a fault line, as in the control file\n"
    "  --control  FILE is read again whenever its text changes; its lines then replace every\n"
    "             fault rule. Write it whole (a temporary file and a rename). Lines:\n"
    "               silent [CMD]   refuse [CMD]   short [CMD] K   delay [CMD] MS\n"
    "               drop [CMD]     mute [CMD]     clear          next N <one of these>\n"
    "             CMD is the start of a command (\"RX\", \"SD PST\", \"\\r\" the ping); none or\n"
    "             \"*\" means every command. Also the receiver's own conditions:\n"
    "               adjust off|on|after   the status reply's adjust mark \"+\": none, in the\n"
    "                                     reply, or after it\n"
    "               card-delay MS         how long the SD card saves or loads memory data\n"
    "Runs until SIGTERM or SIGINT, then removes the link.\n";

struct Options
{
    int model = 0;
    bool powered = true;
    std::string link;
    std::string log;
    std::string control;
    std::vector<std::string> faults;
};

// Gives nullopt for an unknown option, a missing value, a bad model or no link. An option that
// needs a value but stands last fails its hasValue test and falls through to the final else. A
// repeated option overwrites the earlier value, except --fault, which collects its lines in order.
std::optional<Options> ParseArgs(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--off") {
            o.powered = false;
        } else if (arg == "--model" && hasValue) {
            const std::string v = argv[++i];
            // Exactly one character from 0 to 2 passes, so "01" and "3" are both refused and the
            // subtraction below can only give 0, 1 or 2.
            if (v.size() != 1 || v[0] < '0' || v[0] > '2') {
                return std::nullopt;
            }
            o.model = v[0] - '0';
        } else if (arg == "--link" && hasValue) {
            o.link = argv[++i];
        } else if (arg == "--log" && hasValue) {
            o.log = argv[++i];
        } else if (arg == "--control" && hasValue) {
            o.control = argv[++i];
        } else if (arg == "--fault" && hasValue) {
            o.faults.push_back(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    // Also catches --link given with an empty value.
    if (o.link.empty()) {
        return std::nullopt;
    }
    return o;
}

} // namespace

// Exit status is 2 for bad arguments or a refused fault line, 1 when the log can't be opened or an
// exception arrives, and 0 after a stop signal.
int main(int argc, char** argv)
{
    const std::optional<Options> options = ParseArgs(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }

    // Blocked before the worker starts, so only sigtimedwait below ever sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A new thread inherits the mask of its creator. One started before this call could still take
    // SIGTERM with its default action, which ends the process without running the server's
    // destructor.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        SimPtyServer server(options->link, options->model, options->powered);
        if (!options->log.empty() && !server.OpenLog(options->log)) {
            std::cerr << "rxsim: cannot write " << options->log << "\n";
            return 1;
        }
        // Applied in command-line order, stopping at the first refused line. This runs before the
        // control file is first read, whose lines, by the usage text, then replace these rules.
        for (const std::string& line : options->faults) {
            std::string error;
            if (!server.Control(line, &error)) {
                std::cerr << "rxsim: --fault \"" << line << "\": " << error << "\n";
                return 2;
            }
        }
        std::cerr << "rxsim: " << SimModel::Get(options->model).name << " "
                  << (options->powered ? "on" : "off") << " at " << server.LinkPath() << " -> "
                  << server.SlavePath() << "\n";

        // Stays empty without --control, and the loop then only waits for signals. Declared after
        // the server, so it is destroyed first.
        std::optional<SimControlFile> control;
        if (!options->control.empty()) {
            control.emplace(options->control);
        }
        // Seconds and nanoseconds: 50,000,000 ns is 50 ms, the longest wait between two looks at
        // the control file.
        const timespec tick{0, 50 * 1000 * 1000};
        for (;;) {
            if (control) {
                server.WithReceiver([&](SimReceiver& rx) { control->Refresh(rx); });
            }
            // Serves as both the loop's sleep and its stop check. A timeout returns -1, which
            // matches neither signal, so the loop goes round again; a pending signal returns at
            // once instead of waiting out the tick.
            const int sig = sigtimedwait(&stopSignals, nullptr, &tick);
            if (sig == SIGTERM || sig == SIGINT) {
                // Leaving the loop normally lets the try block end and destroy the server before
                // main returns.
                break;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "rxsim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
