/*
 * Moves a search bank between its forms: a row of texts in the list, the entries of the dialog and
 * the bank sent to the receiver. Proposal and Load fill the entries, turning names and codes into
 * list indexes through the tables of RigCore, and Ok turns them back into a row. Ok stores the row
 * first and keeps it whatever the receiver answers. WriteOrPutBack serves a row already edited in
 * the list, so it sends first and undoes the edit on refusal.
 */
#include "controllers/SearchBankEdit.h"
#include "controllers/DeskServices.h"

#include "data/DataTable.h"
#include "data/FieldText.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"

namespace {

// Both ends are allowed values. The same numbers stand in the text of kStepError, so the two
// change together.
constexpr double kSearchStepMin = 0.001;
constexpr double kSearchStepMax = 999.999;
constexpr double kLowestProposalBelow = 10.04;
constexpr int kModeIsb6k = 34;

std::string Plain(double mhz)
{
    return NumberText::Fixed(mhz, 0, 6, false); // "%lf"
}

// Six decimals make at least eight characters, as in "0.000000", so the width of 5 never pads.
std::string Limit(double mhz)
{
    return NumberText::Fixed(mhz, 5, 6, false); // "%5f"
}

// A missing key gives 0, the first list entry, so the result can't be told from a real match on
// entry 0.
template <class Map, class Key> int IndexIn(const Map& map, const Key& key)
{
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

} // namespace

SearchBankEdit::SearchBankEdit(RigCore& rig, ViewLists& lists, DeskServices& services)
    : rig_(rig), lists_(lists), services_(services)
{
}

// The caller takes the row and the changed mark before the edit and passes them in, because banks
// already holds the edited row here.
std::string SearchBankEdit::WriteOrPutBack(RigCore& rig, DataTable& banks, int row,
                                           const DataTable::Row& before, bool wasModified)
{
    if (rig.Stored().WriteSearchBank(banks.GetRow(row))) {
        return {};
    }
    // The receiver keeps the bank it had, and so does the list.
    banks.RawPutRow(row, before);
    // Set after the row is back, so the mark ends as it was even if putting the row touches it.
    banks.SetModified(wasModified);
    // Read from the restored row, so the message names the bank as it was before the edit.
    return "Illegal Search Bank " + banks.GetCell(row, SEARCHBANK_NO);
}

// Compares each row's number with its position, which relies on rows in ascending bank order.
// Banks 00, 01, 03 give 2, and an empty list gives 0. With 00 to 38 all present the result is 39,
// which Ok refuses.
int SearchBankEdit::NewBankNumber(const DataTable& banks)
{
    int next = 0;
    for (int row = 0; row < banks.RowCount(); ++row) {
        if (NumberText::LeadingInt(banks.GetCell(row, SEARCHBANK_NO)) != next) {
            break;
        }
        ++next;
    }
    return next;
}

// A main frequency of 145.0 gives 144.0 to 146.0. One of 5.0 gives kCommonLowerMhz to 6.0, and
// 10.04 itself still gives 9.04.
void SearchBankEdit::ProposedRange(double mainMhz, double& lower, double& upper)
{
    upper = mainMhz + 1.0;
    lower = mainMhz < kLowestProposalBelow ? kCommonLowerMhz : mainMhz - 1.0;
}

int SearchBankEdit::AntennaEntries() const
{
    return rig_.State().link.model == QX7150 ? 3 : 5;
}

// Starts from the main band's present settings. The text stays empty, and nothing is stored until
// Ok.
SearchBankEdit::Fields SearchBankEdit::Proposal() const
{
    Fields fields;
    fields.bank = NumberText::ZeroPadded(NewBankNumber(lists_.Table(LIST_SEARCH_BANK)), 2);
    double lower = 0.0;
    double upper = 0.0;
    ProposedRange(Mhz(rig_.State().mainBand.frequencyText), lower, upper);
    fields.lower = Plain(lower);
    fields.upper = Plain(upper);
    fields.step = rig_.State().mainBand.stepText;
    fields.autoMode = true;
    // An index outside the list becomes entry 0, so the dialog starts with an entry selected.
    fields.attenuator = rig_.State().mainBand.attenuator >= 0 &&
                                rig_.State().mainBand.attenuator < kAttenuatorEntries
                            ? rig_.State().mainBand.attenuator
                            : 0;
    fields.antenna =
        rig_.State().mainBand.antenna >= 0 && rig_.State().mainBand.antenna < AntennaEntries()
            ? rig_.State().mainBand.antenna
            : 0;
    // "Auto" is chosen, so the band plan's mode stands in the mode list.
    fields.mode = BandPlanModeEntry(fields.lower);
    return fields;
}

SearchBankEdit::Fields SearchBankEdit::Load(int row) const
{
    const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    Fields fields;
    // Going through the number gives the two-digit form that Ok looks up, so "7" is shown as "07".
    fields.bank =
        NumberText::ZeroPadded(NumberText::LeadingInt(banks.GetCell(row, SEARCHBANK_NO)), 2);
    fields.lower = Plain(Mhz(banks.GetCell(row, SEARCHBANK_LOW_FREQ)));
    fields.upper = Plain(Mhz(banks.GetCell(row, SEARCHBANK_HIGH_FREQ)));
    fields.step = banks.GetCell(row, SEARCHBANK_STEP);
    // Any text other than exactly "ON" counts as off; Ok writes "ON" or "OFF".
    fields.autoMode = banks.GetCell(row, SEARCHBANK_AUTO_MODE) == "ON";
    fields.mode = IndexIn(rig_.Tables().modeIndexByName, banks.GetCell(row, SEARCHBANK_MODE));
    fields.attenuator =
        IndexIn(rig_.Tables().attenuatorIndexByName, banks.GetCell(row, SEARCHBANK_ATTENUATOR));
    const int antenna =
        IndexIn(rig_.Tables().antennaIndexByName, banks.GetCell(row, SEARCHBANK_ANTENNA));
    // The name table can know antennas this model lacks; those fall back to entry 0.
    fields.antenna = antenna < AntennaEntries() ? antenna : 0;
    fields.text = banks.GetCell(row, SEARCHBANK_TEXT);
    return fields;
}

// The band plan gives a mode code, not a list position, so it is looked up by code. A code outside
// the table gives entry 0.
int SearchBankEdit::BandPlanModeEntry(const std::string& lower) const
{
    return IndexIn(rig_.Tables().modeIndexByCode, rig_.Stored().GetBandPlanMode(Mhz(lower)));
}

// Returns false so that a check in Ok can tell the user and leave in one statement.
bool SearchBankEdit::Refuse(const std::string& message)
{
    services_.MessageBox(message, MB_OK);
    return false;
}

// Nothing is stored or sent until every check has passed. The overwrite question comes before the
// frequency checks, so a confirmed overwrite can still be refused with the list unchanged.
bool SearchBankEdit::Ok(const Fields& fields)
{
    const int bank = NumberText::LeadingInt(fields.bank);
    if (fields.bank.empty() || bank < 0 || bank > kBankMax) {
        return Refuse(kBankError);
    }
    DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    // The search compares texts, so the number is padded first: an entry of "7" finds the row
    // "07".
    const std::string no = NumberText::ZeroPadded(bank, 2);
    for (int row = 0; row < banks.RowCount(); ++row) {
        if (banks.GetCell(row, SEARCHBANK_NO) == no) {
            if (services_.MessageBox(kOverwrite, MB_OKCANCEL) != IDOK) {
                return false;
            }
            break;
        }
    }
    const double lower = Mhz(fields.lower);
    if (lower < rig_.Model().lowerLimitMhz || lower > rig_.Model().upperLimitMhz) {
        return Refuse("(f<" + Limit(rig_.Model().lowerLimitMhz) + ")||(f>" +
                      Limit(rig_.Model().upperLimitMhz) + ")");
    }
    const double upper = Mhz(fields.upper);
    // Equal edges pass; only an upper edge below the lower one is refused.
    if (upper < rig_.Model().lowerLimitMhz || upper > rig_.Model().upperLimitMhz || upper < lower) {
        return Refuse("(f<" + Limit(rig_.Model().lowerLimitMhz) + ")||(f>" +
                      Limit(rig_.Model().upperLimitMhz) + ")||(fu<fl)");
    }
    const double step = NumberText::LeadingDecimal(fields.step);
    if (step < kSearchStepMin || step > kSearchStepMax) {
        return Refuse(kStepError);
    }
    const std::size_t mode =
        fields.mode >= 0 && static_cast<std::size_t>(fields.mode) < rig_.Tables().modeNames.size()
            ? static_cast<std::size_t>(fields.mode)
            : 0;
    const int modeCode = rig_.Tables().modeNames[mode].first;
    // With auto mode on, the chosen mode is not checked at all, though its name is still stored.
    // Otherwise it is checked at the lower edge only.
    if (!fields.autoMode &&
        (modeCode == kModeIsb6k || !rig_.Tuning().IsModeValid(modeCode, lower))) {
        return Refuse(kModeError);
    }
    const std::size_t attenuator = fields.attenuator >= 0 && fields.attenuator < kAttenuatorEntries
                                       ? static_cast<std::size_t>(fields.attenuator)
                                       : 0;
    const int antenna =
        fields.antenna >= 0 && fields.antenna < AntennaEntries() ? fields.antenna : 0;
    // The antenna has to cover both edges, as the search runs from one to the other.
    if (!rig_.Service().IsAntennaValid(antenna, lower) ||
        !rig_.Service().IsAntennaValid(antenna, upper)) {
        return Refuse(kAntennaError);
    }
    // Text that can't be stored is refused with a beep alone, unlike the other entries.
    if (!FieldText::Storable(fields.text)) {
        services_.Beep();
        return false;
    }
    // The cells stand in the same order as the column list given to PutRowByKey below; a change to
    // one needs the same change in the other.
    const std::vector<std::string> row = {no,
                                          NumberText::Frequency(lower),
                                          NumberText::Frequency(upper),
                                          NumberText::Fixed(step, 7, 3, true),
                                          fields.autoMode ? "ON" : "OFF",
                                          rig_.Tables().modeNames[mode].second,
                                          rig_.Tables().attenuatorNames[attenuator],
                                          rig_.Tables().antennaNameByIndex.at(antenna),
                                          fields.text};
    banks.PutRowByKey(SEARCHBANK_NO, 0, row,
                      {SEARCHBANK_NO, SEARCHBANK_LOW_FREQ, SEARCHBANK_HIGH_FREQ, SEARCHBANK_STEP,
                       SEARCHBANK_AUTO_MODE, SEARCHBANK_MODE, SEARCHBANK_ATTENUATOR,
                       SEARCHBANK_ANTENNA, SEARCHBANK_TEXT});
    // The receiver's answer changes nothing: the row is kept either way.
    rig_.Stored().WriteSearchBank(row);
    return true;
}
