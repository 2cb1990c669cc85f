#pragma once

#include <string>
#include <vector>

class RigCore;

// One entry of a frequency panel's popup menu.
struct PanelMenuItem
{
    unsigned id = 0; // 0 for a separator
    std::string text;
    bool grayed = false;
    bool checked = false;

    bool IsSeparator() const { return id == 0; }
};

using PanelMenu = std::vector<PanelMenuItem>;

// The popup menus of the frequency panels and the command ids their items produce.
class PanelMenus
{
public:
    static constexpr unsigned ID_MODE_AUTO = 1324;
    static constexpr unsigned ID_MODE_FIRST = 1325; // + index in the list of assignable modes
    static constexpr unsigned ID_MODE_LAST = 1348;
    static constexpr unsigned ID_ATTENUATOR_FIRST = 1354; // + attenuator setting
    static constexpr unsigned ID_ATTENUATOR_LAST = 1358;
    static constexpr unsigned ID_IF_BAND_FIRST = 1360; // + IF band index
    static constexpr unsigned ID_IF_BAND_LAST = 1369;
    static constexpr unsigned ID_STEP_FIRST = 1380; // + index in the step menu
    static constexpr unsigned ID_STEP_LAST = 1396;

    // checkedCode: the mode code to mark (the band's own).
    static PanelMenu Mode(const RigCore& rig, int checkedCode);
    static PanelMenu IfBand(const RigCore& rig, int checkedIndex);
    static PanelMenu Attenuator(const RigCore& rig, int checkedSetting);
    static PanelMenu Step(const RigCore& rig);

    // Carries out a menu command on the receiver; false for an id no menu produces.
    static bool Execute(RigCore& rig, unsigned id);
};
