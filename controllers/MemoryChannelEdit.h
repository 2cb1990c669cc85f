#pragma once

#include <string>
#include <vector>

class DeskServices;
class RigCore;
class ViewLists;

// The rules of the memory channel dialog: its lists of entries, what it proposes for a new
// channel or loads from a Memory row, the next free channel of a bank, and its OK, which checks
// the entries and stores one Memory row. Nothing is sent to the receiver.
class MemoryChannelEdit
{
public:
    static constexpr int kBanks = 40;
    static constexpr int kAttenuatorEntries = 5;
    static constexpr int kHighestChannel = 500;

    static inline const char* const kChannelError = "Error Channel";
    static inline const char* const kAntennaError = "Antenna Error";
    static inline const char* const kModeError = "Illegal Mode";
    static inline const char* const kOverwriteQuestion = "Overwrite existing channel?";

    // The dialog's entries: list entries by index (-1: none chosen), edits as typed.
    struct Fields
    {
        std::string frequency;
        int bank = 0;
        std::string channel;
        int mode = -1;
        int antenna = 0;
        int attenuator = 0;
        std::string memo;
        bool operator==(const Fields&) const = default;
    };

    MemoryChannelEdit(RigCore& rig, ViewLists& lists, DeskServices& services);

    // "%d:%s" of the banks 0 to 39 and their titles (empty where the Bank Title list has no
    // such row).
    std::vector<std::string> BankEntries() const;
    std::vector<std::string> ModeEntries() const;
    // "Ant Prg", "Ant 1" and "Ant 2", and for the four-antenna models "Ant 3" and "Ant 4".
    std::vector<std::string> AntennaEntries() const;
    std::vector<std::string> AttenuatorEntries() const;

    // A new channel at initialFrequency (empty: the receiver's present frequency) with the
    // receiver's mode, antenna and attenuator; the model without an antenna in its status is
    // asked for it. Refills the Memory list's Database column.
    Fields NewChannel(const std::string& initialFrequency);
    Fields Load(int row) const;
    // One above the highest channel of the bank, "%03d"; "000" for an empty bank.
    std::string NextChannel(int bank) const;

    // row -1 stores a new channel. False, after one message, when an entry is refused or the
    // user did not want another channel overwritten; nothing is stored then.
    bool StoreChannel(int row, const Fields& fields);

private:
    bool Refuse(const char* message);
    std::vector<std::string> BuildRow(const Fields& fields) const;

    RigCore& rig_;
    ViewLists& lists_;
    DeskServices& services_;
};
