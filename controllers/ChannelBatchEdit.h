#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/DataTable.h"

class ViewLists;

// The rules of "Memory Channel Edit": Log or Database rows become new memory channels numbered
// on from the next free channel of one bank, shown ten to a page, edited line by line or all at
// once, and stored in the Memory list on OK (without checks: the lines are taken as typed).
// Nothing is sent to the receiver.
class ChannelBatchEdit
{
public:
    using Row = std::vector<std::string>;

    static constexpr int kLines = 10;
    static constexpr int kBanks = 40;
    static constexpr std::size_t kMemoLimit = 12;
    static constexpr std::size_t kSetAllMemoLimit = 128;

    // What one page line shows.
    struct Line
    {
        bool exists = false; // false: an empty, read-only line
        int bank = 0;
        std::string channel;
        std::string frequency;
        std::string memo;
        std::string database;
        bool operator==(const Line&) const = default;
    };
    // What one page line's controls hold.
    struct Entry
    {
        int bank = 0;
        std::string channel;
        std::string frequency;
        std::string memo;
    };

    explicit ChannelBatchEdit(ViewLists& lists);

    // Memory rows (all columns) made from Log or Database rows (their own columns).
    std::vector<Row> RowsFromLog(const std::vector<Row>& logRows) const;
    std::vector<Row> RowsFromDatabase(const std::vector<Row>& databaseRows) const;

    // The rows selected in the list currentTab (the Log or the Database; any other list gives
    // no rows), completed from the lists by frequency and numbered in bank 00; the first page.
    void LoadSelection(int currentTab, const std::vector<Row>& selected);

    // "%2d:%s" of the banks 0 to 39 and their titles.
    std::vector<std::string> BankEntries() const;
    // How many channels the Memory list holds, then one line per bank.
    const std::string& Report() const { return report_; }

    const DataTable& Rows() const { return rows_; }
    int Page() const { return page_; }
    Line LineAt(int line) const;

    // The shown page's lines as typed go into their rows.
    void StorePage(const std::vector<Entry>& lines);
    // ">" and "<" after StorePage: true when the page changed.
    bool NextPage();
    bool PrevPage();
    // Every row into one bank, numbered from its next free channel; back to the first page.
    void SetAllBank(int bank);
    // Every row's memo (up to 128 characters); false, nothing changed, for a text holding the
    // field separator.
    bool SetAllMemo(const std::string& memo);
    // Every row into the Memory list, replacing a channel of the same bank and channel.
    void Ok();

private:
    Row NewRow() const;
    // New rows, each with the chosen cells (Memory column, source column) of a source row.
    std::vector<Row> RowsFrom(const std::vector<Row>& source,
                              const std::vector<std::pair<int, int>>& cells) const;
    // One above the highest channel of the bank in the Memory list; 0 for an empty bank.
    int NextChannelNumber(int bank) const;
    void Number();
    void MakeReport();

    ViewLists& lists_;
    DataTable rows_;
    std::string report_;
    int page_ = 0;
    int bank_ = 0;
    int nextChannel_ = 0;
};
