// Channel data core: the database list at 100,000 rows (file, CSV import), a channel data file of
// 2,000 memory channels, and the derived-column fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "data/ChannelDocument.h"
#include "data/CsvTransfer.h"
#include "data/DatabaseFile.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"

namespace {

constexpr int kDatabaseRows = 100000;
constexpr int kMemoryChannels = 2000;

// A scratch folder that lives as long as the object: the constructor makes it and the destructor
// removes it with everything the benchmarks wrote there.
class Folder
{
public:
    Folder()
    {
        // mkdtemp overwrites the six X in place to get an unused name, so the pattern has to be a
        // writable string of our own. The pointer it returns points into that string, and path_
        // takes a copy.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rxdesk-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder()
    {
        // With an error_code, remove_all reports a folder it cannot remove instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The folder is made on the first call and removed when the program ends, so a file written for
// one benchmark is still there for the next.
Folder& BenchFolder()
{
    static Folder folder;
    return folder;
}

// Frequencies in random order, so that the sort has work to do.
void FillDatabase(DataTable& db, int rows)
{
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // The fixed seed gives the same order on every run, so timings can be compared and the .qxd
    // and .csv files hold the same rows.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // Row i gets 25 MHz plus i steps of 12.5 kHz: row 0 is 25.0 and row 99,999 is 1274.9875. Each
    // third row is AM, the others FM. Each tenth memo ends in "Tower", which makes 10,000 of
    // 100,000 rows for the memo filter to find.
    for (int i : order)
        db.RawAppendRow({NumberText::Frequency(25.0 + i * 0.0125), i % 3 ? "FM" : "AM",
                         "Station " + std::to_string(i) + (i % 10 == 0 ? " Tower" : " Relay")},
                        {DATABASE_FREQUENCY, DATABASE_MODE, DATABASE_MEMO});
}

// The static's initialiser runs once: the first call fills a list and saves it, and later calls
// only return the path.
const std::string& DatabasePath()
{
    static const std::string path = [] {
        ViewLists lists;
        lists.InitTableColumns();
        FillDatabase(lists.Table(LIST_DATABASE), kDatabaseRows);
        const std::string file = BenchFolder().File("database.qxd");
        DatabaseFile::Save(file, lists.Table(LIST_DATABASE));
        return file;
    }();
    return path;
}

void BM_DatabaseRead(benchmark::State& state)
{
    ViewLists lists;
    lists.InitTableColumns();
    for (auto _ : state) {
        DatabaseFile::Load(DatabasePath(), lists.Table(LIST_DATABASE));
        benchmark::DoNotOptimize(lists.Table(LIST_DATABASE).RowCount());
    }
}
BENCHMARK(BM_DatabaseRead)->Unit(benchmark::kMillisecond);

void BM_DatabaseFilterOnMemo(benchmark::State& state)
{
    ViewLists lists;
    lists.InitTableColumns();
    DatabaseFile::Load(DatabasePath(), lists.Table(LIST_DATABASE));
    // Each iteration writes its result into this same vector, the display's own row map.
    std::vector<int>& map = lists.display[LIST_DATABASE].rowIndexMap;
    for (auto _ : state) {
        lists.Table(LIST_DATABASE)
            .FilterRowIndexes({DATABASE_MODE, DATABASE_MEMO}, DATABASE_MEMO, "Tower", map);
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_DatabaseFilterOnMemo)->Unit(benchmark::kMillisecond);

void BM_DatabaseSortByFrequency(benchmark::State& state)
{
    ViewLists lists;
    lists.InitTableColumns();
    DatabaseFile::Load(DatabasePath(), lists.Table(LIST_DATABASE));
    // Kept outside the loop and overwritten before each sort. Sorting the result of the previous
    // iteration would time rows that are already in order.
    DataTable shuffled;
    for (auto _ : state) {
        state.PauseTiming(); // the copy back to the unsorted order is not part of the sort
        shuffled = lists.Table(LIST_DATABASE);
        state.ResumeTiming();
        shuffled.SortByColumn(DATABASE_FREQUENCY);
        benchmark::DoNotOptimize(shuffled.RowCount());
    }
}
BENCHMARK(BM_DatabaseSortByFrequency)->Unit(benchmark::kMillisecond);

void BM_DatabaseWrite(benchmark::State& state)
{
    ViewLists lists;
    lists.InitTableColumns();
    DatabaseFile::Load(DatabasePath(), lists.Table(LIST_DATABASE));
    // A name of its own, so that database.qxd, which the other benchmarks load, is not
    // overwritten.
    const std::string out = BenchFolder().File("written.qxd");
    for (auto _ : state)
        benchmark::DoNotOptimize(DatabaseFile::Save(out, lists.Table(LIST_DATABASE)));
}
BENCHMARK(BM_DatabaseWrite)->Unit(benchmark::kMillisecond);

// Exports the rows that DatabasePath saves, from the same fill and seed, so in the merge case each
// CSV row meets its own twin in the loaded list.
const std::string& DatabaseCsvPath()
{
    static const std::string path = [] {
        ViewLists lists;
        lists.InitTableColumns();
        FillDatabase(lists.Table(LIST_DATABASE), kDatabaseRows);
        const std::string file = BenchFolder().File("database.csv");
        CsvTransfer::Export(CsvTransfer::DATABASE, lists, file);
        return file;
    }();
    return path;
}

// 100,000 Database rows from a CSV file: into an empty list (every row appended), and into a
// list that already holds them (every row merged).
void BM_DatabaseImport(benchmark::State& state)
{
    ViewLists lists;
    lists.InitTableColumns();
    // Fetched before the loop, so that writing the CSV file is not timed.
    const std::string& csv = DatabaseCsvPath();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the second iteration would import into the rows of the first, and the
        // append case would turn into a merge.
        lists.Table(LIST_DATABASE).RawClear();
        if (state.range(0) == 1)
            DatabaseFile::Load(DatabasePath(), lists.Table(LIST_DATABASE));
        state.ResumeTiming();
        CsvTransfer::Import(CsvTransfer::DATABASE, lists, csv);
        benchmark::DoNotOptimize(lists.Table(LIST_DATABASE).RowCount());
    }
    // 100,000 is expected for both arguments; a larger count with merge 1 would mean that rows
    // were appended instead of merged.
    state.counters["rows"] = lists.Table(LIST_DATABASE).RowCount();
}
BENCHMARK(BM_DatabaseImport)->ArgName("merge")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const std::string& ChannelFilePath()
{
    static const std::string path = [] {
        ViewLists lists;
        lists.InitTableColumns();
        lists.ResetTables();
        DataTable::ColumnList cols;
        // Columns 0 to 16, one for each of the 17 cells in the row below. The two must stay equal
        // in number and order.
        for (int c = 0; c < 17; ++c)
            cols.push_back(c);
        // Fifty channels go into each bank, so 2,000 fill banks 00 to 39. Channel i = 123 becomes
        // bank 02, channel 023, at 118 + 123 * 0.025 = 121.075 MHz.
        for (int i = 0; i < kMemoryChannels; ++i)
            lists.Table(LIST_MEMORY)
                .RawAppendRow({NumberText::Frequency(118.0 + i * 0.025),
                               NumberText::ZeroPadded(i / 50, 2), NumberText::ZeroPadded(i % 50, 3),
                               "AM", "OFF", "ATT0", "ANT1", "OFF", "OFF", "OFF",
                               "Channel memo " + std::to_string(i), "", "", "OFF", "OFF", "OFF",
                               "2000"},
                              cols);
        ChannelDocument doc(lists);
        const std::string file = BenchFolder().File("channels.qxc");
        doc.SaveChannelFile(file);
        return file;
    }();
    return path;
}

// The load refills the derived columns from the Database list; range(0) is its size.
void BM_ChannelFileLoad(benchmark::State& state)
{
    ViewLists lists;
    lists.InitTableColumns();
    // The channels lie between 118 and 167.975 MHz. With 5,000 Database rows the list ends at
    // 87.4875 MHz and shares no frequency with them; with 100,000 it has a row for each channel.
    // Size 0 leaves the list empty.
    FillDatabase(lists.Table(LIST_DATABASE), static_cast<int>(state.range(0)));
    ChannelDocument doc(lists);
    for (auto _ : state) {
        doc.LoadChannelFile(ChannelFilePath());
        benchmark::DoNotOptimize(lists.Table(LIST_MEMORY).RowCount());
    }
}
BENCHMARK(BM_ChannelFileLoad)->Arg(0)->Arg(5000)->Arg(kDatabaseRows)->Unit(benchmark::kMillisecond);

void BM_ChannelFileSave(benchmark::State& state)
{
    ViewLists lists;
    lists.InitTableColumns();
    ChannelDocument doc(lists);
    // One load before the loop supplies the 2,000 channels that each iteration saves again.
    doc.LoadChannelFile(ChannelFilePath());
    const std::string out = BenchFolder().File("saved.qxc");
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveChannelFile(out));
}
BENCHMARK(BM_ChannelFileSave)->Unit(benchmark::kMillisecond);

// Memory rows against Database rows of the same number: linear, not quadratic.
void BM_FillColumnFrom(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ViewLists lists;
    lists.InitTableColumns();
    FillDatabase(lists.Table(LIST_DATABASE), n);
    // Each Database frequency is copied into a Memory row, so every Memory row has a Database row
    // to match.
    for (const DataTable::Row& row : lists.Table(LIST_DATABASE).Rows())
        lists.Table(LIST_MEMORY).RawAppendRow({row[DATABASE_FREQUENCY]}, {MEMORY_FREQUENCY});
    for (auto _ : state)
        lists.FillMemoryDatabaseColumn();
    // Complexity() fits its growth curve over this n, which is how a change from linear to
    // quadratic would show.
    state.SetComplexityN(n);
}
// The sizes are 1000, then the powers of four 1024, 4096 and 16384, then 64000.
BENCHMARK(BM_FillColumnFrom)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
