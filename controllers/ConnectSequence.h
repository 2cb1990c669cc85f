#pragma once

#include <optional>
#include <string>
#include <vector>

class ConnectHost;
class ConnectWindows;
class DeskServices;
class RigCore;
struct ViewState;

// Connecting to the receiver and ending the connection, in their fixed order. Connect finds
// the COM port (the environment file's, a probe of the FTDI ports, or the one chosen in Select
// Device), lets the receiver object wake and identify the receiver, and on success loads the
// lists, backs up the receiver's memory, writes the search data, shows the panes and opens the
// remote tuning. CloseSession sends the restore file back, saves the environment and the database,
// stops the IQ pane and remote tuning and switches the receiver off.
class ConnectSequence
{
public:
    static constexpr int kAnyPort = -1;
    static inline const char* const kNotFound = "Reciver not found.";
    static inline const char* const kNoDriver = "Cannot Find Driver.";
    static inline const char* const kTrySelectDevice = " Try Menu[File] -> [Select Device]";

    ConnectSequence(RigCore& rig, ViewState& state, DeskServices& services, ConnectHost& host,
                    ConnectWindows& windows);

    // port kAnyPort: the environment file's port or a probe; any other: exactly that port.
    // Success is the receiver's connected flag afterwards.
    void Connect(int port);
    // Tries the first port of the list that opens, and no other; true when connected.
    bool ProbePorts(const std::vector<int>& ports);
    void CloseSession();

    // "Reciver not found." and, after a blank line, what was found at each port tried.
    static std::string NotFoundText(const std::vector<std::string>& problems);
    // "ERROR splitstr" and the rest, followed by the Select Device hint.
    static std::string ErrorText(int code);
    // The older driver's question with its version text.
    static std::string LowerVersionQuestion(const std::string& version);
    // "QX7150 Rxdesk COM:%d [%s]" and its model variants with the channel data file's name;
    // nothing for an unknown model.
    static std::optional<std::string> Title(int model, int comPort, const std::string& path);

private:
    // The driver check and the choice of port. firstRun is set when there is no
    // environment file; area gets the band-plan area of its first line.
    void FindReceiver(int port, bool& firstRun, int& area);
    void TryPort(int port);
    void ConnectOn(int port);
    // After a good connect: the lists, the backup, the writes, the panes, remote tuning.
    void FinishConnect();
    // Keeps what the host says about a port that gave no receiver, once per text.
    void NoteProblem(const std::string& text);

    // What stood in the way at each port tried by this connect.
    std::vector<std::string> problems_;

    RigCore& rig_;
    ViewState& state_;
    DeskServices& services_;
    ConnectHost& host_;
    ConnectWindows& windows_;
};
