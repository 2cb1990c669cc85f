/*
 * Turns the lists into the text of a channel data file and back, and tracks which file the lists
 * belong to. One table of sections drives both directions: saving formats each section in turn and
 * writes the result as a whole, loading empties and refills one list per section. Both call
 * HoldFile on success, which sets the state that the save and replace questions look at. Neither
 * sets channelFilePath: Open does so before loading and SaveAs after writing, so a direct caller
 * of LoadChannelFile has to keep it in step.
 */
#include "data/ChannelDocument.h"

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "data/AtomicFile.h"
#include "data/LineReader.h"
#include "data/ListColumns.h"
#include "data/ScheduleWords.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"

namespace {

// cols gives the order of the fields in a line: field i is read into, and written from, column
// cols[i]. Inserting or moving an entry would therefore misread files already saved; one added at
// the end only stays empty for older lines. A row whose cells after the first entry are all empty
// is not written.
struct Section
{
    const char* tag;
    int list;
    DataTable::ColumnList cols;
};

// In the order the writer puts them.
const std::array<Section, 10>& Sections()
{
    static const std::array<Section, 10> sections = {{
        {"<MEMORY>",
         LIST_MEMORY,
         {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE, MEMORY_TONE,
          MEMORY_ATTENUATOR, MEMORY_ANTENNA, MEMORY_PRIORITY, MEMORY_SELECT, MEMORY_RECORDING,
          MEMORY_MEMO, MEMORY_PASS, MEMORY_VOICE_SQL, MEMORY_SCRAMBLE_ENABLE,
          MEMORY_SCRAMBLE_FREQ}},
        {"<LOG>",
         LIST_LOG,
         {LOG_FREQUENCY, LOG_MODE, LOG_ATTENUATOR, LOG_ANTENNA, LOG_LEVEL, LOG_LAST_HEARD,
          LOG_HIT_COUNT}},
        {"<SCHEDULE>",
         LIST_SCHEDULE,
         {SCHEDULE_NO, SCHEDULE_TIME_ZONE, SCHEDULE_DATE_TIME, SCHEDULE_MONTH, SCHEDULE_DAY,
          SCHEDULE_WEEK, SCHEDULE_HOUR, SCHEDULE_MINUTE, SCHEDULE_ACTION, SCHEDULE_FREQUENCY_BANK,
          SCHEDULE_AUTO_RECORDING, SCHEDULE_ACTIVATE_PERIOD, SCHEDULE_DURATION, SCHEDULE_MEMO,
          SCHEDULE_RUN}},
        {"<REC>",
         LIST_RECORDING,
         {RECORDING_DATE, RECORDING_FREQUENCY, RECORDING_LEVEL, RECORDING_TIME, RECORDING_PROTECT,
          RECORDING_WAV_FILE}},
        {"<BANKTITLE>", LIST_BANK_TITLE, {BANKTITLE_BANK, BANKTITLE_TITLE}},
        {"<MGROUP>",
         LIST_MEMORY_GROUP,
         {MGROUP_NO, MGROUP_DELAY_TIME, MGROUP_FREE_TIME, MGROUP_ENABLE, MGROUP_LINK}},
        {"<SEARCHPASS>",
         LIST_SEARCH_PASS,
         {SEARCHPASS_BANK_NO, SEARCHPASS_PASS_NO, SEARCHPASS_FREQUENCY, SEARCHPASS_FREQUENCY_BAND,
          SEARCHPASS_ENABLE}},
        {"<SEARCHBANK>",
         LIST_SEARCH_BANK,
         {SEARCHBANK_NO, SEARCHBANK_LOW_FREQ, SEARCHBANK_HIGH_FREQ, SEARCHBANK_STEP,
          SEARCHBANK_AUTO_MODE, SEARCHBANK_MODE, SEARCHBANK_ATTENUATOR, SEARCHBANK_ANTENNA,
          SEARCHBANK_TEXT}},
        {"<SEARCHGROUP>",
         LIST_SEARCH_GROUP,
         {SGROUP_NO, SGROUP_DELAY_TIME, SGROUP_FREE_TIME, SGROUP_AUTO_STORE, SGROUP_ENABLE,
          SGROUP_LINK}},
        {"<ANTPRG>", LIST_ANTENNA, {ANTENNA_LOWER_FREQ, ANTENNA_UPPER_FREQ, ANTENNA_NUMBER}},
    }};
    return sections;
}

// A list without a section gets the Memory section, so callers pass only lists that the table
// names.
const Section& SectionOf(int list)
{
    for (const Section& section : Sections())
        if (section.list == list)
            return section;
    return Sections()[0];
}

// The Schedule list as the file gets it. A file must never hold a state that does not come
// back by itself: an entry under edit is written with the Run it had before the edit, and a
// running entry as its run's end leaves it (a repeating one "Ready", one that runs once gone).
DataTable ScheduleAsSaved(const DataTable& schedule, const std::optional<std::string>& beforeEdit)
{
    // Works on a copy, so DeleteRow and the Run changes leave the live list and its modified flag
    // alone.
    DataTable saved = schedule;
    // From the bottom up: deleting row 3 moves row 4 to 3, and that row has been handled already.
    for (int r = saved.RowCount() - 1; r >= 0; --r) {
        const std::string run = saved.GetCell(r, SCHEDULE_RUN);
        if (run == ScheduleWords::kEditing) {
            saved.RawSetCell(r, SCHEDULE_RUN, beforeEdit.value_or(ScheduleWords::kReady));
        } else if (run == ScheduleWords::kRunning) {
            if (saved.GetCell(r, SCHEDULE_ACTIVATE_PERIOD) == ScheduleWords::kOneTime)
                saved.DeleteRow(r);
            else
                saved.RawSetCell(r, SCHEDULE_RUN, ScheduleWords::kReady);
        }
    }
    return saved;
}

// A Memory row as a load leaves it: the frequency as "%011.6f", the scramble cells filled.
void NormaliseChannel(DataTable& memory, int r)
{
    // Channels are compared as text, so "145.5" and "0145.500000" must become the same string.
    memory.RawSetCell(r, MEMORY_FREQUENCY,
                      NumberText::Frequency(memory.GetCell(r, MEMORY_FREQUENCY)));
    if (memory.GetCell(r, MEMORY_SCRAMBLE_ENABLE).empty())
        memory.RawSetCell(r, MEMORY_SCRAMBLE_ENABLE, "OFF");
    if (memory.GetCell(r, MEMORY_SCRAMBLE_FREQ).empty())
        memory.RawSetCell(r, MEMORY_SCRAMBLE_FREQ, "2000");
}

// The cells of a channel the file holds.
std::vector<std::string> WrittenCells(const DataTable& memory, int r)
{
    // Columns outside the section, such as the derived Bank Title, do not count when channels are
    // compared.
    std::vector<std::string> cells;
    for (int column : SectionOf(LIST_MEMORY).cols)
        cells.push_back(memory.GetCell(r, column));
    return cells;
}

// Some line holds the tag of a section the file has. Bytes without one (another encoding,
// another kind of file) would load as empty lists, which a save would then write over them.
bool HoldsASection(LineReader& file)
{
    file.Rewind();
    std::string_view line;
    while (file.Next(line))
        for (const Section& section : Sections())
            if (line.find(section.tag) != std::string_view::npos)
                return true;
    return false;
}

} // namespace

ChannelDocument::ChannelDocument(ViewLists& lists) : lists_(lists) {}

void ChannelDocument::SetProgramFolder(const std::string& folder)
{
    // InProgramFolder only joins two strings, so the folder must end in a slash: "/opt/radio"
    // gives "/opt/radio/untitle.qxc". An empty folder stays empty and leaves the bare name, a
    // relative path.
    programFolder_ = folder;
    if (!programFolder_.empty() && programFolder_.back() != '/')
        programFolder_ += '/';
    channelFilePath = InProgramFolder(kUntitledName);
}

std::string ChannelDocument::InProgramFolder(std::string_view name) const
{
    return programFolder_ + std::string(name);
}

std::string ChannelDocument::FormatChannelFile() const
{
    // Every section gets its tag and closing "." even when its list is empty, so a saved file has
    // the "<LOG>" that Open looks for.
    std::string text;
    for (const Section& section : Sections()) {
        if (section.list == LIST_SCHEDULE)
            ScheduleAsSaved(lists_.Table(LIST_SCHEDULE), lists_.scheduleRunBeforeEdit)
                .FormatSection(text, section.tag, section.cols);
        else
            lists_.Table(section.list).FormatSection(text, section.tag, section.cols);
    }
    return text;
}

bool ChannelDocument::SaveChannelFile(const std::string& path, std::string* message)
{
    std::string reason;
    if (!AtomicFile::Write(path, FormatChannelFile(), &reason)) {
        if (message)
            *message = "Save Error: " + path + " (" + reason + ")";
        return false;
    }
    // Only after the write succeeded: on a failure the flags stay set and the document still
    // counts as modified. The Database list has no section here, so its flag stays as it is.
    for (const Section& section : Sections())
        lists_.Table(section.list).SetModified(false);
    HoldFile(path);
    return true;
}

void ChannelDocument::HoldFile(const std::string& path)
{
    untitled = false;
    holdsFile = true;
    if (path == refusedPath)
        refusedPath.clear();
}

bool ChannelDocument::FileListsModified() const
{
    for (const Section& section : Sections())
        if (lists_.Table(section.list).IsModified())
            return true;
    return false;
}

bool ChannelDocument::LoadChannelFile(const std::string& path, std::string* message)
{
    LineReader file(path);
    // An empty file is not unknown: it loads as ten empty lists, since it holds nothing that a
    // later save could destroy.
    const bool unknown = file.IsOpen() && !file.Text().empty() && !HoldsASection(file);
    if (!file.IsOpen() || unknown) {
        if (message)
            *message = unknown ? "Read Error: " + path +
                                     " (it holds no section of a channel data file and is kept "
                                     "as it is)"
                               : "Create File " + path + ".";
        lists_.ResetTables();
        untitled = true;
        holdsFile = false;
        if (unknown)
            refusedPath = path;
        lists_.ClearModified();
        return false;
    }
    HoldFile(path);

    // Every list the file fills starts empty, so a load never adds to rows already there.
    auto read = [&](int list) {
        DataTable& table = lists_.Table(list);
        const Section& section = SectionOf(list);
        table.RawClear();
        table.ReadSection(file, section.tag, section.cols);
    };

    // The order of these reads need not match the file, as ReadSection searches from the top for
    // each tag. What matters is that a list is read before a column derived from it is filled: the
    // bank titles must be in before FillMemoryBankTitleColumn runs.
    read(LIST_LOG);
    lists_.FillLogDatabaseColumn();
    read(LIST_SCHEDULE);
    // Saves of older versions wrote these states, which nothing ends once the file is read.
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    for (int r = 0; r < schedule.RowCount(); ++r) {
        const std::string run = schedule.GetCell(r, SCHEDULE_RUN);
        if (run == ScheduleWords::kEditing || run == ScheduleWords::kRunning)
            schedule.RawSetCell(r, SCHEDULE_RUN, ScheduleWords::kReady);
    }
    read(LIST_RECORDING);
    read(LIST_MEMORY);

    DataTable& memory = lists_.Table(LIST_MEMORY);
    // The callback is optional. The reader inside ChannelsNotKept has none, so counting the
    // channels of another file does not report that file's priorities to anyone.
    if (setPriority) {
        setPriority(0);
        for (const DataTable::Row& row : memory.Rows())
            if (row.size() > MEMORY_PRIORITY && row[MEMORY_PRIORITY] == "ON")
                setPriority(1);
    }
    for (int r = 0; r < memory.RowCount(); ++r)
        NormaliseChannel(memory, r);

    read(LIST_BANK_TITLE);
    read(LIST_MEMORY_GROUP);
    lists_.FillMemoryDatabaseColumn();
    lists_.FillMemoryBankTitleColumn();

    read(LIST_SEARCH_PASS);
    read(LIST_SEARCH_BANK);
    read(LIST_SEARCH_GROUP);
    read(LIST_ANTENNA);

    lists_.ClearModified();
    return true;
}

bool ChannelDocument::ChannelFileHasLog(const std::string& path)
{
    LineReader file(path);
    std::string_view line;
    while (file.Next(line))
        if (line.find("<LOG>") != std::string_view::npos)
            return true;
    return false;
}

int ChannelDocument::ChannelsNotKept(const std::string& path) const
{
    // The file is read into lists of its own, so lists_ stays as it is. The columns must be set up
    // before the load: rows are made as wide as the column count, and cells beyond that are
    // dropped.
    ViewLists file;
    file.InitTableColumns();
    ChannelDocument reader(file);
    if (!reader.LoadChannelFile(path))
        return 0;
    DataTable ours = lists_.Table(LIST_MEMORY);
    // A multiset, since equal channels count separately and each match uses up one copy. If the
    // file holds a channel three times and the lists hold it twice, two are matched and erased,
    // and the third makes lost 1.
    std::multiset<std::vector<std::string>> kept;
    for (int r = 0; r < ours.RowCount(); ++r) {
        NormaliseChannel(ours, r);
        kept.insert(WrittenCells(ours, r));
    }
    int lost = 0;
    const DataTable& theirs = file.Table(LIST_MEMORY);
    for (int r = 0; r < theirs.RowCount(); ++r) {
        const auto same = kept.find(WrittenCells(theirs, r));
        if (same == kept.end())
            ++lost;
        else
            kept.erase(same);
    }
    return lost;
}

std::string ChannelDocument::ReplaceQuestion(const std::string& path) const
{
    const std::size_t slash = path.rfind('/');
    std::string question =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + " already exists.\n";
    // The file the lists were read from loses only what the user removed from them.
    const int lost = holdsFile && path == channelFilePath ? 0 : ChannelsNotKept(path);
    if (lost == 1)
        question += "It holds 1 channel that the lists do not have; it will be lost.\n";
    else if (lost > 1)
        question += "It holds " + std::to_string(lost) +
                    " channels that the lists do not have; they will be lost.\n";
    return question + "Do you want to replace it?";
}

bool ChannelDocument::IsModified() const
{
    // An untitled document counts as modified even without an edit, so SaveModified still asks
    // right after New.
    return untitled || lists_.AnyModified();
}

// Returns 1 when the caller may go on: nothing to save, saved, or changes given up with No. A save
// that fails or is cancelled gives -1 like Cancel, so the close or open that would follow does not
// throw the changes away.
int ChannelDocument::SaveModified(const std::function<Answer(const std::string&)>& ask,
                                  const std::function<bool()>& save)
{
    if (!IsModified())
        return 1;
    switch (ask("Save changes to " + channelFilePath + " ?")) {
    case Answer::Yes:
        return save() ? 1 : -1;
    case Answer::No:
        return 1;
    case Answer::Cancel:
        break;
    }
    return -1;
}

void ChannelDocument::New()
{
    lists_.ResetTables();
    channelFilePath = InProgramFolder(kUntitledName);
    untitled = true;
    // The default lists were not read from the default path, so a file already there has its
    // channels counted before it is replaced.
    holdsFile = false;
}

bool ChannelDocument::Open(const std::string& path, std::string* message)
{
    if (message)
        message->clear();
    // Checked before ResetTables, so a refused file costs the user nothing that is in the lists.
    if (!ChannelFileHasLog(path)) {
        if (message)
            *message = "Open Error: " + path;
        return false;
    }
    lists_.ResetTables();
    channelFilePath = path;
    LoadChannelFile(path, message);
    return true;
}

bool ChannelDocument::Save(std::string* message)
{
    return SaveChannelFile(channelFilePath, message);
}

bool ChannelDocument::SaveAs(const std::string& path, std::string* message)
{
    if (!SaveChannelFile(path, message))
        return false;
    channelFilePath = path;
    return true;
}
