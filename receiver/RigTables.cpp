/*
 * Fills the fixed name tables for modes, IF bands, tones, attenuators, antennas and steps, then
 * derives the lookups that turn a code into a name or list position and back. The constructor does
 * all the work in one pass: the initializer list sets the literal tables, and the body reads them
 * to build the maps. Callers reach the single object through Instance() as a const reference, so
 * nothing changes after construction and map lookups must use find() or at(), not operator[].
 */
#include "receiver/RigTables.h"

#include <cstdio>

namespace {

// Pads to at least two digits, so 5 gives "05" and 35 gives "35". The two-digit code texts used as
// map keys and values here come from it, so a lookup has to use the same padded form.
std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Tone texts of CTCSS codes 1 to 52; below 100 Hz they carry a leading blank.
const char* const kCtcssTones[] = {
    " 60.0", " 67.0", " 69.3", " 71.9", " 74.4", " 77.0", " 79.7", " 82.5", " 85.4",
    " 88.5", " 91.5", " 94.8", " 97.4", "100.0", "103.5", "107.2", "110.9", "114.8",
    "118.8", "120.0", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4",
    "156.7", "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9",
    "183.5", "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "209.5", "210.7",
    "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

// The position in this list is not the code itself: position 1 is "017". "OFF" comes first and
// "ALL" last, at position 107.
const char* const kDcsCodes[] = {
    "OFF", "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051",
    "053", "054", "065", "071", "072", "073", "074", "114", "115", "116", "122", "125",
    "131", "132", "134", "143", "145", "152", "155", "156", "162", "165", "172", "174",
    "205", "212", "223", "225", "226", "243", "244", "245", "246", "251", "252", "255",
    "261", "263", "265", "266", "271", "274", "306", "311", "315", "325", "331", "332",
    "343", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423", "431",
    "432", "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506",
    "516", "523", "526", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754", "ALL"};

} // namespace

// The object is built on the first call; the language makes that initialization happen once even
// if several threads arrive together.
const RigTables& RigTables::Instance()
{
    static const RigTables tables;
    return tables;
}

// Position carries meaning in these tables: a modeTable row sits at its mode code, and
// operatingStateNames follows the STATE_ values, which is why slot 5 is an empty text. Inserting
// or removing a row shifts the codes after it.
RigTables::RigTables()
    : modeTable{{
          {"FM", "-", "FM"},
          {"FMST", "-", "FM"},
          {"AM", "-", "AM"},
          {"SAM", "-", "AM"},
          {"USB", "-", "USB"},
          {"LSB", "-", "LSB"},
          {"CW", "-", "CW"},
          {"ISB", "-", "ISB"},
          {"AIQ", "-", "AM"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"-", "-", "-"},
          {"WFM1(IF100k)", "100k", "FM"},
          {"WFM2(IF200k)", "200k", "FM"},
          {"FMST(IF200k)", "200k", "FM"},
          {"NFM(IF15k)", "15k", "FM"},
          {"SFM(IF6k)", "6k", "FM"},
          {"WAM(IF15k)", "15k", "AM"},
          {"AM(IF6k)", "6k", "AM"},
          {"NAM(IF3k)", "3k", "AM"},
          {"SAM(IF6k)", "6k", "AM"},
          {"USB(IF3k)", "3k", "USB"},
          {"LSB(IF3k)", "3k", "LSB"},
          {"CW1(IF500)", "500", "CW"},
          {"CW2(IF200)", "200", "CW"},
          {"ISB(IF6k)", "6k", "ISB"},
          {"AIQ(IF15k)", "15k", "AM"},
          {"", "", ""},
          {"", "", ""},
          {"", "", ""},
          {"", "", ""},
      }},
      ifBandNames{"200", "500", "1k", "3k", "6k", "15k", "30k", "100k", "200k", "300k"},
      attenuatorNames{"RF Amp:ON Att:0dB",
                      "RF Amp:OFF Att:0dB",
                      "RF Amp:OFF Att:-10dB",
                      "RF Amp:OFF Att:-20dB",
                      "Auto",
                      "RF Amp:ON Att:0dB(Auto)",
                      "RF Amp:OFF Att:0dB(Auto)",
                      "RF Amp:OFF Att:-10dB(Auto)",
                      "RF Amp:OFF Att:-20dB(Auto)"},
      agcNames{"FAST", "MID", "SLOW", "MANUAL"}, operatingStateNames{"OFF",        "VFO",
                                                                     "SEARCH",     "MEMORY",
                                                                     "SCAN",       "",
                                                                     "RAPIX",      "S.SCAN",
                                                                     "VFO SEARCH", "RAPIX"},
      stepTableKhz{5, 6.25, 8.33, 9, 10, 12.5, 20, 25, 30, 50, 100},
      stepMenuKhz{0.001, 0.01, 0.05, 0.1, 0.5, 1, 5, 6.25, 9, 10, 12.5, 20, 25, 30, 50, 100, 500}
{
    // The assigned codes in list order: 0-8, then 21-35.
    for (int code = 0; code < kModeTableSize; ++code) {
        // Rows 9 to 20 and 36 to 39 are placeholders that keep later rows at their codes; they
        // must stay out of the lookups.
        const bool assigned = code <= 8 || (code >= 21 && code <= 35);
        if (!assigned) {
            continue;
        }
        // Taken before the append, so it is the position the new entry gets. The gap in the codes
        // closes here: code 8 has index 8, code 21 has index 9 and code 35 has index 23.
        const int index = static_cast<int>(modeNames.size());
        const std::string& name = modeTable[code].name;
        modeNames.emplace_back(code, name);
        modeCodeTextByName[name] = TwoDigits(code);
        modeIndexByName[name] = index;
        modeIndexByCode[code] = index;
    }

    for (int i = 0; i < kIfBandCount; ++i) {
        ifBandIndexByName[ifBandNames[i]] = i;
    }

    // Later codes win a shared tone text, so "-----" maps back to "59".
    for (int code = 0; code < kCtcssCodeCount; ++code) {
        std::string tone;
        if (code == 0) {
            tone = "OFF";
        } else if (code <= 52) {
            // Code 1 is the first tone, hence the offset: code 1 gives " 60.0" and code 52 gives
            // "254.1".
            tone = kCtcssTones[code - 1];
        } else if (code == 53) {
            // The trailing blanks are part of the key in ctcssCodeByTone, as is the leading blank
            // of tones below 100 Hz.
            tone = "ALL  ";
        } else {
            // Codes 54 to 59 all share this text.
            tone = "-----";
        }
        ctcssToneByCode[TwoDigits(code)] = tone;
        ctcssCodeByTone[tone] = TwoDigits(code);
    }

    dcsCodes.assign(std::begin(kDcsCodes), std::end(kDcsCodes));

    for (int i = 0; i < kAttenuatorCount; ++i) {
        attenuatorIndexByName[attenuatorNames[i]] = i;
    }

    const char* const antennaNames[kAntennaCount] = {"Ant Prg",    "Ant 1",      "Ant 2",
                                                     "Ant 3",      "Ant 4",      "Ant Prg(1)",
                                                     "Ant Prg(2)", "Ant Prg(3)", "Ant Prg(4)"};
    // The same position serves as code text, index and name, so "Ant Prg(1)" is "05" in one map
    // and 5 in the other.
    for (int i = 0; i < kAntennaCount; ++i) {
        antennaNameByCode[TwoDigits(i)] = antennaNames[i];
        antennaNameByIndex[i] = antennaNames[i];
        antennaIndexByName[antennaNames[i]] = i;
    }
}
