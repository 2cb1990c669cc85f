/*
 * Checks one item of the antenna program and, if it passes, stores it in the antenna table and
 * sends the whole table to the receiver. Ok makes its tests one after another and leaves through
 * Refuse at the first that fails, before the table is touched, so a refused item changes neither
 * table nor receiver. The dialog counts its entries from 0 and antennas count from 1; InitialEntry
 * and Ok convert between the two, both within AntennaEntries.
 */
#include "controllers/AntennaProgramEdit.h"
#include "controllers/DeskServices.h"

#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

AntennaProgramEdit::AntennaProgramEdit(RigCore& rig, ViewLists& lists, DeskServices& services)
    : rig_(rig), lists_(lists), services_(services)
{
}

int AntennaProgramEdit::AntennaEntries() const
{
    return rig_.State().link.model == QX7150 ? 2 : 4;
}

int AntennaProgramEdit::InitialEntry(int row)
{
    if (row < 0) {
        return (rig_.Service().GetAntenna() - 1) & 1;
    }
    const auto it = rig_.Tables().antennaIndexByName.find(
        lists_.Table(LIST_ANTENNA).GetCell(row, ANTENNA_NUMBER));
    // Only "Ant 1" to "Ant 4" have an entry; anything else starts on the first.
    if (it == rig_.Tables().antennaIndexByName.end() || it->second < 1 ||
        it->second > AntennaEntries()) {
        return 0;
    }
    return it->second - 1;
}

// Returns false so that Ok can show the message and leave in one statement.
bool AntennaProgramEdit::Refuse(const char* message)
{
    services_.MessageBox(message, MB_OK);
    return false;
}

bool AntennaProgramEdit::Ok(int row, const std::string& lowerText, const std::string& upperText,
                            int entry)
{
    const double lower = Mhz(lowerText);
    if (lower > kWideAntennaOnlyAboveMhz || lower < kMainBandLowerMhz) {
        return Refuse(kLowerError);
    }
    const double upper = Mhz(upperText);
    if (upper > rig_.Model().upperLimitMhz || upper < kMainBandLowerMhz) {
        return Refuse(kUpperError);
    }
    if (lower > upper) {
        return Refuse(kOrderError);
    }
    // Entry 2 is antenna 3 on a model with four entries. An entry outside the model's range falls
    // back to antenna 1.
    const int antenna = entry >= 0 && entry < AntennaEntries() ? entry + 1 : 1;
    const std::vector<std::string> item = {
        NumberText::Frequency(lower), NumberText::Frequency(upper),
        rig_.Tables().antennaNameByCode.at(NumberText::ZeroPadded(antenna, 2))};
    DataTable& program = lists_.Table(LIST_ANTENNA);
    for (int r = 0; r < program.RowCount(); ++r) {
        // An edited item would otherwise overlap with its own old range.
        if (r == row) {
            continue;
        }
        const double a = Mhz(program.GetCell(r, ANTENNA_LOWER_FREQ));
        const double b = Mhz(program.GetCell(r, ANTENNA_UPPER_FREQ));
        // The ends belong to the range: with 25 to 100 MHz stored, a new 100 to 200 MHz is
        // refused, because both contain 100.
        if (!(lower > b || upper < a)) {
            return Refuse(kOverlap);
        }
    }
    if (row < 0) {
        int same = 0;
        for (int r = 0; r < program.RowCount(); ++r) {
            same += program.GetCell(r, ANTENNA_NUMBER) == item[2] ? 1 : 0;
        }
        // With nine items on the antenna a tenth is accepted; with ten the new one is refused.
        if (same >= kItemsPerAntenna) {
            return Refuse(kLimit);
        }
    }
    const DataTable::ColumnList columns = {ANTENNA_LOWER_FREQ, ANTENNA_UPPER_FREQ, ANTENNA_NUMBER};
    if (row < 0) {
        program.AppendRow(item, columns);
    } else {
        // item and columns run in parallel, so cell n of the one belongs to column n of the other.
        for (std::size_t cell = 0; cell < columns.size(); ++cell) {
            program.SetCell(row, columns[cell], item[cell]);
        }
    }
    std::vector<StoredRow> rows;
    for (int r = 0; r < program.RowCount(); ++r) {
        rows.push_back(program.GetRow(r));
    }
    rig_.Stored().WriteAntennaProgram(rows);
    return true;
}
