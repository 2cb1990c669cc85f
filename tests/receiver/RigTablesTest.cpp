/*
 * Checks the fixed tables that translate the receiver's codes into names and back, by reading
 * single entries at their edges. All tests read the one shared table object through T(), which
 * hands it out as const, so they need neither a receiver nor a particular order. The mode tests
 * also tie the tables to each other: one code must lead to matching entries in the list, the row
 * table and the by-name maps.
 */
#include <gtest/gtest.h>

#include "receiver/RigTables.h"

namespace {

const RigTables& T()
{
    return RigTables::Instance();
}

// Codes 0 to 8 and 21 to 35 are assigned, 9 + 15 = 24 in all. The list has no rows for the gap, so
// code 21 follows code 8 directly at index 9.
TEST(RigTablesTest, ModeListCoversTheAssignedCodesInOrder)
{
    ASSERT_EQ(T().modeNames.size(), 24u);
    EXPECT_EQ(T().modeNames.front(), (std::pair<int, std::string>{0, "FM"}));
    EXPECT_EQ(T().modeNames[8], (std::pair<int, std::string>{8, "AIQ"}));
    EXPECT_EQ(T().modeNames[9], (std::pair<int, std::string>{21, "WFM1(IF100k)"}));
    EXPECT_EQ(T().modeNames.back(), (std::pair<int, std::string>{35, "AIQ(IF15k)"}));
    for (int code = 0; code < kModeTableSize; ++code) {
        const bool assigned = code <= 8 || (code >= 21 && code <= 35);
        EXPECT_EQ(T().modeIndexByCode.count(code), assigned ? 1u : 0u) << code;
    }
}

// The index equals the code up to 8 and is the code less 12 from 21 on: 24 gives 12 and 35 gives
// 23. The code text always has two digits.
TEST(RigTablesTest, ModeLookupsAtTheEdges)
{
    struct Case
    {
        int code;
        int index;
        const char* name;
        const char* codeText;
    };
    const Case cases[] = {
        {0, 0, "FM", "00"},
        {8, 8, "AIQ", "08"},
        {21, 9, "WFM1(IF100k)", "21"},
        {24, 12, "NFM(IF15k)", "24"},
        {35, 23, "AIQ(IF15k)", "35"},
        {1, 1, "FMST", "01"},
        {23, 11, "FMST(IF200k)", "23"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(T().modeIndexByCode.at(c.code), c.index) << c.code;
        EXPECT_EQ(T().modeTable[c.code].name, c.name);
        EXPECT_EQ(T().modeIndexByName.at(c.name), c.index);
        EXPECT_EQ(T().modeCodeTextByName.at(c.name), c.codeText);
    }
    // The placeholder rows are not modes one can choose.
    EXPECT_EQ(T().modeCodeTextByName.count("-"), 0u);
    EXPECT_EQ(T().modeCodeTextByName.count(""), 0u);
    EXPECT_EQ(T().modeTable[24].ifText, "15k");
    EXPECT_EQ(T().modeTable[3].ifText, "-");
    EXPECT_EQ(T().modeTable[35].family, "AM");
    EXPECT_EQ(T().modeTable[36].name, "");
}

TEST(RigTablesTest, ToneTables)
{
    ASSERT_EQ(T().ctcssToneByCode.size(), 60u);
    EXPECT_EQ(T().ctcssToneByCode.at("00"), "OFF");
    EXPECT_EQ(T().ctcssToneByCode.at("01"), " 60.0");
    EXPECT_EQ(T().ctcssToneByCode.at("14"), "100.0");
    EXPECT_EQ(T().ctcssToneByCode.at("52"), "254.1");
    EXPECT_EQ(T().ctcssToneByCode.at("53"), "ALL  ");
    EXPECT_EQ(T().ctcssToneByCode.at("54"), "-----");
    EXPECT_EQ(T().ctcssToneByCode.at("59"), "-----");
    // Apart from OFF, a tone is padded to five characters, so a lookup by tone needs the spaces
    // too: " 88.5", not "88.5".
    for (const auto& [code, tone] : T().ctcssToneByCode) {
        if (code != "00") {
            EXPECT_EQ(tone.size(), 5u) << code;
        }
    }
    // Codes 54 and 59 both read "-----", but the reverse map holds one code for each text; the
    // later one is expected to win.
    EXPECT_EQ(T().ctcssCodeByTone.at("-----"), "59");
    EXPECT_EQ(T().ctcssCodeByTone.at(" 88.5"), "10");
    EXPECT_EQ(T().ctcssCodeByTone.at("ALL  "), "53");

    // OFF, then 106 codes at indexes 1 to 106, then ALL make 108.
    ASSERT_EQ(T().dcsCodes.size(), 108u);
    EXPECT_EQ(T().dcsCodes.front(), "OFF");
    EXPECT_EQ(T().dcsCodes[1], "017");
    EXPECT_EQ(T().dcsCodes[106], "754");
    EXPECT_EQ(T().dcsCodes.back(), "ALL");
}

TEST(RigTablesTest, NameTables)
{
    EXPECT_EQ(T().ifBandIndexByName.at("200"), 0);
    EXPECT_EQ(T().ifBandIndexByName.at("300k"), 9);
    EXPECT_EQ(T().attenuatorIndexByName.at("Auto"), 4);
    EXPECT_EQ(T().attenuatorNames[8], "RF Amp:OFF Att:-20dB(Auto)");
    EXPECT_EQ(T().antennaNameByCode.at("00"), "Ant Prg");
    EXPECT_EQ(T().antennaNameByCode.at("08"), "Ant Prg(4)");
    EXPECT_EQ(T().antennaNameByIndex.at(4), "Ant 4");
    EXPECT_EQ(T().antennaIndexByName.at("Ant Prg(1)"), 5);
    EXPECT_EQ(T().antennaNameByCode.count("09"), 0u);
    EXPECT_EQ(T().agcNames[3], "MANUAL");
    // The empty name keeps its place so that the names after it stay at the index of their state.
    EXPECT_EQ(T().operatingStateNames[5], "");
    EXPECT_EQ(T().operatingStateNames[7], "S.SCAN");
    EXPECT_EQ(T().operatingStateNames[9], "RAPIX");
    EXPECT_DOUBLE_EQ(T().stepTableKhz[5], 12.5);
    EXPECT_DOUBLE_EQ(T().stepTableKhz.back(), 100.0);
    EXPECT_DOUBLE_EQ(T().stepMenuKhz.front(), 0.001);
    EXPECT_DOUBLE_EQ(T().stepMenuKhz.back(), 500.0);
}

} // namespace
