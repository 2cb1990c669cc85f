#pragma once

#include <string>
#include <vector>

// The receiver's records as rows of text cells: which cell holds what. The receiver object's
// builders and writers take stored data in these layouts, and it hands out rows in them (the saved
// VFO settings, the FFT search bank, a search or scan hit). The view's lists keep their rows in the
// same cell order, so a list row goes to the receiver as it stands and back.

// A stored-data record: its cells in the order of its layout below (a short row reads the rest
// as empty).
using StoredRow = std::vector<std::string>;

namespace MemoryRecord {
enum Cell : int
{
    Frequency = 0,
    Bank = 1,
    Channel = 2,
    Mode = 3,
    Tone = 4,
    Attenuator = 5,
    Antenna = 6,
    Priority = 7,
    Select = 8,
    Recording = 9,
    Memo = 10,
    Database = 11,
    BankTitle = 12,
    Pass = 13,
    VoiceSquelch = 14,
    ScrambleEnable = 15,
    ScrambleFrequency = 16,
    Cells = 17,
};
} // namespace MemoryRecord

// A memory (scan) group.
namespace ScanGroupRecord {
enum Cell : int
{
    No = 0,
    DelayTime = 1,
    FreeTime = 2,
    Enable = 3,
    Link = 4,
    Cells = 5,
};
} // namespace ScanGroupRecord

namespace BankTitleRecord {
enum Cell : int
{
    Bank = 0,
    Title = 1,
    BankNumber = 2,
    Cells = 3,
};
} // namespace BankTitleRecord

namespace SearchBankRecord {
enum Cell : int
{
    No = 0,
    LowFrequency = 1,
    HighFrequency = 2,
    Step = 3,
    AutoMode = 4,
    Mode = 5,
    Attenuator = 6,
    Antenna = 7,
    Text = 8,
    PassMemo = 9,
    Cells = 10,
};
} // namespace SearchBankRecord

namespace SearchPassRecord {
enum Cell : int
{
    BankNo = 0,
    PassNo = 1,
    Frequency = 2,
    FrequencyBand = 3,
    Enable = 4,
    Cells = 5,
};
} // namespace SearchPassRecord

namespace SearchGroupRecord {
enum Cell : int
{
    No = 0,
    DelayTime = 1,
    FreeTime = 2,
    AutoStore = 3,
    Enable = 4,
    Link = 5,
    Cells = 6,
};
} // namespace SearchGroupRecord

// One entry of the antenna program.
namespace AntennaProgramRecord {
enum Cell : int
{
    LowerFrequency = 0,
    UpperFrequency = 1,
    Antenna = 2,
    Cells = 3,
};
} // namespace AntennaProgramRecord

// A search or scan hit: the first cells of a Log row.
namespace LogRecord {
enum Cell : int
{
    Frequency = 0,
    Mode = 1,
    Attenuator = 2,
    Antenna = 3,
    Level = 4,
    LastHeard = 5,
    Cells = 6,
};
} // namespace LogRecord
