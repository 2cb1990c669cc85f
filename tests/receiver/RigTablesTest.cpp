#include <gtest/gtest.h>

#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"
#include "receiver/RigTables.h"
#include "tests/common/FakeRigHost.h"

namespace {

const RigTables& T()
{
    return RigTables::Instance();
}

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
    for (const auto& [code, tone] : T().ctcssToneByCode) {
        if (code != "00") {
            EXPECT_EQ(tone.size(), 5u) << code;
        }
    }
    EXPECT_EQ(T().ctcssCodeByTone.at("-----"), "59");
    EXPECT_EQ(T().ctcssCodeByTone.at(" 88.5"), "10");
    EXPECT_EQ(T().ctcssCodeByTone.at("ALL  "), "53");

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
    EXPECT_EQ(T().operatingStateNames[5], "");
    EXPECT_EQ(T().operatingStateNames[7], "S.SCAN");
    EXPECT_EQ(T().operatingStateNames[9], "RAPIX");
    EXPECT_DOUBLE_EQ(T().stepTableKhz[5], 12.5);
    EXPECT_DOUBLE_EQ(T().stepTableKhz.back(), 100.0);
    EXPECT_DOUBLE_EQ(T().stepMenuKhz.front(), 0.001);
    EXPECT_DOUBLE_EQ(T().stepMenuKhz.back(), 500.0);
}

TEST(ModelTableTest, RowsAndIdentification)
{
    struct Case
    {
        const char* reply;
        int model;
        double lower;
        double upper;
        const char* extra;
        int levelLength;
    };
    const Case cases[] = {
        {"VR C7150 Ver1.00 \r\n", QX7150, 0.04, 3150.0, "", 11},
        {"VR C8250E Ver2.10 \r\n", QX8250E, 0.04, 3150.0, "@21\r", 12},
        {"VR C9350 \r\n", QX9350, 0.009, 6000.0, "@21\r", 12},
    };
    for (const Case& c : cases) {
        const ModelInfo* row = ModelTable::FindByIdentification(c.reply);
        ASSERT_NE(row, nullptr) << c.reply;
        EXPECT_EQ(row->model, c.model);
        EXPECT_DOUBLE_EQ(row->lowerLimitMhz, c.lower);
        EXPECT_DOUBLE_EQ(row->upperLimitMhz, c.upper);
        EXPECT_STREQ(row->extraCommand, c.extra);
        EXPECT_EQ(row->levelReplyLength, c.levelLength);
        EXPECT_EQ(&ModelTable::Row(c.model), row);
    }
    EXPECT_EQ(ModelTable::FindByIdentification("VR C8250 \r\n"), nullptr);
    EXPECT_EQ(ModelTable::FindByIdentification(""), nullptr);
    EXPECT_EQ(ModelTable::Row(7).model, QX7150);
    EXPECT_STREQ(ModelTable::Row(QX9350).restoreFileModel, "QX7150");
    EXPECT_STREQ(ModelTable::Row(QX8250E).restoreFileModel, "QX8250E");
}

TEST(RigCoreStateTest, FreshObjectDefaults)
{
    FakeRigHost host;
    RigCore rig(&host);
    EXPECT_EQ(rig.State().status.operatingState, STATE_VFO);
    EXPECT_EQ(rig.State().status.vfoLetter, 'A');
    EXPECT_TRUE(rig.State().status.mainSideSelected);
    EXPECT_EQ(rig.State().mainBand.modeCode, 24);
    EXPECT_EQ(rig.State().mainBand.modeName, "NFM(IF15k)");
    EXPECT_EQ(rig.Tables().modeTable[rig.State().mainBand.modeCode].name,
              rig.State().mainBand.modeName);
    EXPECT_EQ(rig.State().mainBand.stepText, "009.000");
    EXPECT_EQ(rig.State().mainBand.frequencyText, "0145.000000");
    EXPECT_EQ(rig.State().hfBand.frequencyText, "0145.000000");
    EXPECT_EQ(rig.State().status.offsetFrequencyText, "+0000.000000");
    EXPECT_EQ(rig.State().level.sLevel, 120);
    EXPECT_EQ(rig.State().settings.afGain, 10);
    EXPECT_EQ(rig.State().settings.rfGain, 110);
    EXPECT_EQ(rig.State().settings.scrambleHz, 2000);
    EXPECT_EQ(rig.State().settings.priorityBank, 39);
    EXPECT_EQ(rig.State().settings.priorityIntervalSec, 10);
    EXPECT_EQ(rig.State().settings.squelchHysteresis, 6);
    EXPECT_EQ(rig.State().settings.bandPlanArea, 1);
    EXPECT_EQ(rig.State().spectrum.peakMarkerPixel, 320);
    for (int pixel : rig.State().spectrum.peakPixels) {
        EXPECT_EQ(pixel, -1);
    }
    EXPECT_DOUBLE_EQ(rig.Model().lowerLimitMhz, 0.04);
    EXPECT_DOUBLE_EQ(rig.Model().upperLimitMhz, 3150.0);
    EXPECT_EQ(rig.State().link.readTimeoutMs, 80);
    EXPECT_FALSE(rig.State().link.interactive);
    EXPECT_FALSE(rig.State().link.connected);
    EXPECT_EQ(rig.State().link.failureCount, 0);
    EXPECT_EQ(rig.State().banks.channelCount[0], 50);
    EXPECT_EQ(rig.State().banks.channelCount[39], 50);
    EXPECT_EQ(rig.State().banks.scanEnabled[39], 0);
    EXPECT_EQ(rig.State().rapix.chain[0], -1);
    EXPECT_TRUE(rig.State().sd.listStale);
    EXPECT_DOUBLE_EQ(rig.State().fftSearch.stepMhz, 4.921875);
    EXPECT_DOUBLE_EQ(rig.State().fftSearch.table[2].offsetMhz, 2 * 4.921875);
    EXPECT_EQ(rig.State().fftSearch.table[639].level, -115);
    EXPECT_EQ(rig.State().fftSearch.table[0].timeStamp, host.calendarTime);
    EXPECT_EQ(&rig.Tables().modeNames, &RigTables::Instance().modeNames);
    // Nothing was opened, so going away costs no pause.
    EXPECT_TRUE(host.sleeps.empty());
}

} // namespace
