#pragma once

#include <string>

class DeskServices;
class RigCore;
class ViewLists;

// The rules of the antenna program dialog: the antenna it preselects, and its OK, which checks
// the range against the limits, the other items and ten items per antenna, stores the item and
// writes the whole program into the receiver.
class AntennaProgramEdit
{
public:
    static constexpr int kItemsPerAntenna = 10;
    static inline const char* const kLowerError = "Error: 25MHz <= Lower Freq  <= 3150MHz";
    static inline const char* const kUpperError = "Error: 25MHz <= Upper Freq  <= 3150MHz";
    static inline const char* const kOrderError = "Error: Lower Freq < Upper Freq";
    static inline const char* const kOverlap = "Error: Overlap";
    static inline const char* const kLimit = "Error: Limit 10items";

    AntennaProgramEdit(RigCore& rig, ViewLists& lists, DeskServices& services);

    // "Antenna 1" and "Antenna 2", and "Antenna 3" and "Antenna 4" on models 1 and 2.
    int AntennaEntries() const;
    // The entry for the item at row (-1: a new item, from the receiver's present antenna).
    int InitialEntry(int row);
    // row -1 adds an item. False, after one message, when the item is refused.
    bool Ok(int row, const std::string& lower, const std::string& upper, int entry);

private:
    bool Refuse(const char* message);

    RigCore& rig_;
    ViewLists& lists_;
    DeskServices& services_;
};
