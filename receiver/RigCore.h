#pragma once

#include "receiver/BandScopeCommands.h"
#include "receiver/GainCommands.h"
#include "receiver/ModelTable.h"
#include "receiver/OperatingStates.h"
#include "receiver/OptionCommands.h"
#include "receiver/RigError.h"
#include "receiver/RigHost.h"
#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"
#include "receiver/RigText.h"
#include "receiver/SdCardCommands.h"
#include "receiver/ServiceCommands.h"
#include "receiver/StatusPolls.h"
#include "receiver/StoredDataCommands.h"
#include "receiver/StoredDataReadBack.h"
#include "receiver/StoredRecords.h"
#include "receiver/TuningCommands.h"

class RigStatePreset;

// The receiver object: one receiver as the program sees it. It owns the link to it (RigLink),
// everything known about it (RigState, read through State()), and its commands in the groups of
// the receiver's own manual; the two polls of its state are here, where tests can replace them.
// One instance lives as long as the main view; it is used on the UI thread only.
class RigCore
{
public:
    // The host reaches the user and the clock; it must outlive this object. Without one, the
    // console host (real clock, messages on stderr) is used.
    explicit RigCore(RigHost* host = nullptr);
    virtual ~RigCore();
    RigCore(const RigCore&) = delete;
    RigCore& operator=(const RigCore&) = delete;

    RigHost& Host() const { return host_; }
    const ModelInfo& Model() const { return ModelTable::Row(state_.link.model); }

    // What the receiver reported and the program chose; it changes through the commands only.
    const RigState& State() const { return state_; }
    // The constant name tables (modes, IF bands, tones, attenuators, antennas, steps).
    const RigTables& Tables() const { return tables_; }

    // The serial link: exchanges, connection, the lost-link rule.
    RigLink& Link() { return link_; }
    const RigLink& Link() const { return link_; }

    // The command groups.
    TuningCommands& Tuning() { return tuning_; }
    const TuningCommands& Tuning() const { return tuning_; }
    GainCommands& Gains() { return gains_; }
    const GainCommands& Gains() const { return gains_; }
    OptionCommands& Options() { return options_; }
    const OptionCommands& Options() const { return options_; }
    BandScopeCommands& BandScope() { return bandScope_; }
    const BandScopeCommands& BandScope() const { return bandScope_; }
    ServiceCommands& Service() { return service_; }
    const ServiceCommands& Service() const { return service_; }
    StoredDataCommands& Stored() { return stored_; }
    const StoredDataCommands& Stored() const { return stored_; }
    StoredDataReadBack& ReadBack() { return readBack_; }
    SdCardCommands& SdCard() { return sdCard_; }
    OperatingStates& States() { return states_; }

    // Wakes the receiver if it is off, identifies it and reads back every setting.
    bool Connect();

    // The polls of the receiver's state (StatusPolls); every command that changes the tuning
    // or the squelch calls them through here.
    virtual bool PollStatus();
    virtual void PollLevel();

private:
    // Tests, benchmarks and fuzz targets put the state where their case starts.
    friend class RigStatePreset;

    RigHost& host_;
    RigState state_;
    const RigTables& tables_;
    RigLink link_;
    StatusPolls polls_;
    TuningCommands tuning_;
    GainCommands gains_;
    OptionCommands options_;
    BandScopeCommands bandScope_;
    ServiceCommands service_;
    StoredDataCommands stored_;
    StoredDataReadBack readBack_;
    SdCardCommands sdCard_;
    OperatingStates states_;
};
