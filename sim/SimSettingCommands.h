#pragma once

class SimCommandTable;

// The setting commands: tuning (RF, ZK, ZJ, ST, SH, MD, AU, IF, IS, VW, WR, WF), gains and
// squelch (AG, RG, HQ, QH, CN, DS, VQ, VL, VT, CP), options (NB, NR, LS, AF, HN, VS, TV, VD, EN,
// DT, DX, SC, SCW, VH, WV) and the front end and service ones (AT, AN, AC, AZ, PP, TI, PO, PW,
// MP, RC), with the receiver's own 25 MHz and model rules.
void RegisterSettingCommands(SimCommandTable& table);
