#pragma once

#include <string>

#include "platform/serial/SerialOpenError.h"

class ComPorts;

// Plain words for what keeps the program from a receiver on a COM port, for the connect's
// failure message and Select Device's report: which device the port is, and why it could not
// be opened or that nothing answered there.
class PortProblem
{
public:
    // The group that serial devices usually belong to on Linux.
    static constexpr const char* kSerialGroup = "dialout";

    // Why the device could not be opened, from the failed step and its errno. group owns the
    // device: a user outside it is told how to join it.
    static std::string Reason(const SerialOpenError& error, const std::string& group);
    // "COM1 (/dev/ttyUSB0): " and the reason; for a port that opened, that no receiver
    // answered there.
    static std::string Describe(int port, const ComPorts& ports, const SerialOpenError& error);
    // When there was no port to try at all.
    static std::string NoPort(const ComPorts& ports);
    // The name of the group that owns a file; empty when unknown.
    static std::string OwningGroup(const std::string& path);
};
