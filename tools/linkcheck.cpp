// The console stand-in for rxdesk until the window exists: opens COM1, pings the receiver,
// reads its version text and names the model. Exit status 0 when all of that worked.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/paths/ProgramPaths.h"
#include "receiver/IOPort.h"
#include "receiver/ModelTable.h"

namespace {

constexpr int kPort = 1;
constexpr int kQueueBytes = 512;
// The ping's wait is kept short, since a silent receiver is a normal finding here.
constexpr int kReadTimeoutMs = 80;
constexpr int kVersionWaitMs = 1000;
constexpr int kPollMs = 20;

std::string Printable(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            char hex[8];
            // Without the cast a byte such as 0xFF could be a negative char and print as eight hex
            // digits instead of two.
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Collects whatever arrives until the acknowledgement ends it or the wait runs out.
std::string ReadUntilAck(IOPort& io)
{
    std::string reply;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kVersionWaitMs);
    // Searches the whole text collected so far, because the ending may arrive split over two
    // chunks.
    while (reply.find(" \r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        const int pending = io.BytesAvailable(kPort);
        if (pending > 0) {
            std::string chunk(static_cast<std::size_t>(pending), '\0');
            // Cuts the chunk to what was really read, so no zero bytes end up in the reply.
            chunk.resize(io.Read(kPort, chunk.data(), chunk.size()));
            reply += chunk;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
    }
    return reply;
}

// Goes step by step and returns 1 at the first failure, after printing the reason. The port is
// left open for the caller to close.
int Check(IOPort& io)
{
    const int opened = io.Open(kPort, kQueueBytes, kQueueBytes);
    if (opened != 0) {
        std::printf("COM%d: cannot open (result %d)\n", kPort, opened);
        return 1;
    }
    if (io.SetConfig(kPort, kConfigReceiver) != 0) {
        std::printf("COM%d: settings refused\n", kPort);
        return 1;
    }
    io.SetReadTimeouts(kPort, kReadTimeoutMs);
    io.SetWriteTimeouts(kPort);
    // Throws away old input, which could otherwise be taken for the answer to the ping.
    io.PurgeRx(kPort);

    char ping[3] = {};
    io.Write(kPort, "\r", 1);
    const std::string pingReply(ping, io.Read(kPort, ping, sizeof ping));
    std::printf("ping: \"%s\"\n", Printable(pingReply).c_str());
    // The question mark alone decides, so a reply that lost its line end still counts.
    if (pingReply.find('?') == std::string::npos) {
        std::printf("COM%d: the receiver does not answer\n", kPort);
        return 1;
    }

    io.Write(kPort, "VR\r", 3);
    // May come back incomplete after about a second; the model search then works with what
    // arrived.
    const std::string version = ReadUntilAck(io);
    std::printf("version: \"%s\"\n", Printable(version).c_str());
    const ModelInfo* model = ModelTable::FindByIdentification(version);
    if (model == nullptr) {
        std::printf("COM%d: no known receiver model in the version text\n", kPort);
        return 1;
    }
    std::printf("model: %s\n", model->name);
    return 0;
}

} // namespace

int main()
{
    ProgramPaths::EnterProgramFolder();
    IOPort io;
    const int status = Check(io);
    // Reached after success and failure alike, which is why Check() can return early without
    // closing anything.
    io.CloseAll();
    return status;
}
