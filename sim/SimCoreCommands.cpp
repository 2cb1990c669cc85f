#include "sim/SimCoreCommands.h"

#include <string>

#include "sim/SimCommandTable.h"
#include "sim/SimReceiver.h"

namespace {

constexpr std::size_t kVersionReplyLength = 38;

SimReply Version(SimReceiver& rx, const SimCommand& cmd)
{
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    std::string value(rx.Model().version);
    value += ' ';
    return SimReply::Fixed("VR", value, kVersionReplyLength);
}

SimReply PowerOff(SimReceiver& rx, const SimCommand& cmd)
{
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    std::string bytes = " \r\n";
    bytes += rx.Model().name;
    bytes += " Power Off\r\n";
    return SimReply::Bytes(std::move(bytes)).PowerOffAfter();
}

} // namespace

void RegisterCoreCommands(SimCommandTable& table)
{
    table.Add("VR", Version);
    table.Add("QP", PowerOff);
    // The wake-up only means something while off (the engine answers it there); an awake
    // receiver refuses it.
    table.Add("ZP", [](SimReceiver&, const SimCommand&) { return SimReply::Refuse(); });
    // The reset acts on its last byte and answers nothing: every setting back to its default.
    table.AddUnterminated("RS!", [](SimReceiver& rx, const SimCommand&) {
        const int model = rx.State().model;
        rx.State() = SimState{};
        rx.State().model = model;
        return SimReply::None();
    });
}
